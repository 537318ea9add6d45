#!/usr/bin/env bash
# Takes the README's pictures of the real window: a small shop's year opened in a
# home folder of its own, on a virtual display of 1400 x 900, each screen chosen as
# a user would, with the keyboard and the mouse.
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages xdotool imagemagick

build=${1:-build}
out=${2:-docs/screenshots}
work=$(mktemp -d)
display=${SCREENSHOT_DISPLAY:-:97}  # another number lets two runs side by side
cleanup() {
    [[ -n ${app:-} ]] && kill "$app" 2>/dev/null || true
    [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

home=$work/home
mkdir -p "$home/vu_Data/Bak" "$home/.config/tovmira" "$work/run"
chmod 700 "$work/run"
python3 tools/gen_accounting_file.py 300 "$home/vu_Data/山田商店2024" --year 2024 >/dev/null
# The settings of an earlier day: the shop's books were open in a normal window of
# 1400 x 900 (the settings file counts in twips, 15 to a pixel).
printf '山田商店2024\r\n\r\n0\r\n0\r\n21000\r\n13500\r\n0\r\n0\r\n' |
    iconv -f UTF-8 -t CP932 >"$home/.config/tovmira/tovmira.ini"

Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$work/run
sleep 1
"$build/bin/tovmira" >/dev/null 2>&1 &
app=$!
sleep 3
shot() { sleep 1; import -window root "$out/$1.png"; }
# Without a window manager a closed message box hands the keyboard back to no
# window: a click on the empty part of the top strip gives it to the main window.
refocus() { xdotool mousemove 900 80 click 1; sleep 0.3; }

shot journal
# The completion list: part of an account's name typed into the debit field, in
# hiragana where the name is in katakana.
xdotool mousemove 530 832 click 1
xdotool key ctrl+a
xdotool type --delay 80 'りーす'
shot completion
xdotool key Escape Escape
# The screen selector of the top strip: the general ledger of cash, then the trial
# balance.
pick_next_screen() {
    xdotool mousemove 465 80 click 1
    sleep 0.5
    xdotool key Down Return
}
pick_next_screen
shot ledger
pick_next_screen
shot trial-balance
# The monthly table from its button right of the print button, then its charts
# on the second tab; Escape closes the window.
xdotool mousemove 264 40 click 1
sleep 1
shot monthly-table
xdotool key ctrl+Tab
shot monthly-charts
xdotool key Escape
# The imports: a bank statement read through the layout remembered for it, with
# its rules; the layout dialog first, then the preview of every line.
cat >"$home/.config/tovmira/import-settings.txt" <<'SETTINGS'
[レイアウト]
名前=みどり銀行
勘定科目=01普通預金
文字コード=自動
読み飛ばす行数=1
日付の列=1
摘要の列=2
出金の列=3
入金の列=4
金額の列=0
正の金額は出金=0

[規則]
含む文字=やちん
相手科目=61地代家賃
消費税区分=課仕10

[規則]
含む文字=きゅうよ
相手科目=60給料手当
消費税区分=

[規則]
含む文字=りそく
相手科目=80営業外収益
消費税区分=
SETTINGS
printf '%s\r\n' '日付,摘要,お引出し,お預入れ,残高' \
    '2024/12/02,電気代 12月分,8250,,3201750' \
    '2024/12/03,ｶ)ﾔﾏﾀﾞｼｮｳｼﾞ,,165000,3366750' \
    '2024/12/05,ﾔﾁﾝ 12ｶﾞﾂﾌﾞﾝ,"80,000",,3286750' \
    '2024/12/25,ｷｭｳﾖ,250000,,3036750' \
    '2024/12/31,ﾘｿｸ,,12,3036762' \
    '2024/12/32,ﾃｽｳﾘｮｳ,110,,3036652' >"$home/midori.csv"
refocus
xdotool key ctrl+i
sleep 0.5
xdotool key Down Down Down Return
sleep 1.5
xdotool type --delay 20 "$home/midori.csv"
xdotool key Return
shot import-layout
xdotool key alt+s
sleep 1
shot import-preview
xdotool key Escape
# The correction history: back on the journal, an entry posted, corrected and
# deleted, a row moved within its day, saved; the move undone with Ctrl+Z and
# saved again; then the history window (Ctrl+H).
xdotool mousemove 465 80 click 1
sleep 0.5
xdotool key Up Up Return
sleep 0.5
fill() {  # x y text: replaces a field's text
    xdotool mousemove "$1" "$2" click 1
    xdotool key ctrl+a
    xdotool type --delay 40 "$3"
}
fill 408 832 '2024/12/31'
fill 464 877 '追加売上'
fill 628 877 '5000'
xdotool mousemove 997 850 click 1
sleep 0.5
fill 628 877 '230000'
# The posting button's own menu: a correction of the selected row, confirmed.
xdotool mousemove 997 850 click 3
sleep 0.5
xdotool key Down Down Return
sleep 0.5
xdotool key Return
sleep 0.5
xdotool mousemove 869 832 click 1
sleep 0.5
xdotool key Return
sleep 0.5
xdotool mousemove 300 740 click 1
xdotool mousemove 821 877 click 1
sleep 0.5
xdotool key ctrl+s
sleep 0.5
xdotool key Return
sleep 0.5
refocus
xdotool key ctrl+z
sleep 0.3
xdotool key ctrl+s
sleep 0.5
xdotool key Return
sleep 0.5
refocus
xdotool key ctrl+h
shot history
xdotool key Escape
sleep 0.5
refocus
# Back to the trial balance for the tax windows.
xdotool mousemove 465 80 click 1
sleep 0.5
xdotool key Down Down Return
sleep 0.5
# The search by range, opened by its key over any screen: the second quarter's
# water and power bills of at least 1,000 yen, with their totals.
xdotool key ctrl+shift+f
sleep 1
xdotool type --delay 40 '2024/4/1'
xdotool key Tab
xdotool type --delay 40 '2024/6/30'
xdotool key Tab
xdotool type --delay 40 '1000'
xdotool key Tab Tab
xdotool type --delay 40 '62'
xdotool key Tab Return
sleep 1
search_window=$(xdotool search --name '範囲を指定して検索' | head -1)
import -window "$search_window" "$out/range-search.png"
xdotool key Escape
sleep 0.5
refocus
# The return worksheet: the trial balance scrolled down to its consumption-tax
# button, the tax window, and its button that opens the worksheet (bottom left).
xdotool mousemove 700 500
for _ in $(seq 1 15); do xdotool click 5; done
sleep 0.5
xdotool mousemove 522 677 click 1
sleep 1.5
tax_window=$(xdotool search --name '消費税 -ミルダ' | head -1)
eval "$(xdotool getwindowgeometry --shell "$tax_window")"
xdotool mousemove $((X + 50)) $((Y + HEIGHT - 22)) click 1
shot tax-return
xdotool key Escape
sleep 0.5
xdotool key Escape
sleep 0.5
refocus
# The fixed assets: a register of the shop's year written beside the books, the
# register window from the fixed-asset button's menu, then the schedule window.
mkdir -p "$home/vu_Data/付属/山田商店2024"
cat >"$home/vu_Data/付属/山田商店2024/assets.txt" <<'REGISTER'
# 固定資産台帳
format=1
year=2024
first_month=1
blue_return=yes

[asset]
id=1
name=乗用車
kind=車両
acquired=2024/04/01
in_use=2024/04/01
cost=2400000
method=定額法
life=6
business_percent=60

[asset]
id=2
name=配送用バン
kind=車両
acquired=2022/07/01
in_use=2022/07/01
cost=1800000
method=定率法
life=5
opening=720000

[asset]
id=3
name=店舗内装
kind=建物附属設備
acquired=2019/04/01
in_use=2019/04/01
cost=3000000
method=定額法
life=15
opening=2045250

[asset]
id=4
name=陳列棚
kind=器具備品
acquired=2024/06/10
in_use=2024/06/10
cost=180000
method=一括償却

[asset]
id=5
name=複合機
kind=器具備品
acquired=2024/09/01
in_use=2024/09/01
cost=280000
method=即時償却
REGISTER
assets_menu() {  # the fixed-asset button (right of the monthly table's), an item of its menu
    xdotool mousemove 360 40 click 1
    sleep 0.5
    for _ in $(seq 1 "$1"); do xdotool key Down; done
    xdotool key Return
    sleep 1.5
}
assets_menu 1
shot asset-register
xdotool key Escape
sleep 0.5
refocus
assets_menu 2
shot asset-schedule
xdotool key Escape
