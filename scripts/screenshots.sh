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
