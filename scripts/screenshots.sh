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
# Without a window manager a closed message box hands the keyboard back to no
# window: a click on the empty part of the top strip gives it to the main window.
refocus() { xdotool mousemove 900 80 click 1; sleep 0.3; }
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
