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
# The monthly table from its button right of the print button, then its charts
# on the second tab; Escape closes the window.
xdotool mousemove 264 40 click 1
sleep 1
shot monthly-table
xdotool key ctrl+Tab
shot monthly-charts
xdotool key Escape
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
