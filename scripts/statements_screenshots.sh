#!/usr/bin/env bash
# Takes the README's pictures of the statements window, one per form: a small year
# of 300 rows opened as a corporation's, an individual's (the blue form, its
# entries tab and the white form) and a non-profit's books, each in a home folder
# of its own on a virtual display of 1400 x 900; the window is opened with its
# toolbar button as a user would.
#   scripts/statements_screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages xdotool imagemagick

build=${1:-build}
out=${2:-docs/screenshots}
work=$(mktemp -d)
display=${SCREENSHOT_DISPLAY:-:96}
cleanup() {
    [[ -n ${app:-} ]] && kill "$app" 2>/dev/null || true
    [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
shot() { sleep 1; DISPLAY=$display import -window root "$out/$1.png"; }

# Opens books of the business type (0 corporation, 1 individual, 2 non-profit) in
# a fresh home folder and the statements window over them.
open_statements() {
    local type=$1 name=$2
    local home=$work/home$type
    mkdir -p "$home/vu_Data/Bak" "$home/.config/tovmira" "$work/run$type"
    chmod 700 "$work/run$type"
    python3 tools/gen_accounting_file.py 300 "$home/vu_Data/$name" --year 2024 >/dev/null
    # The first line names the business type.
    sed -i "1s/Ver800/Ver80$type/" "$home/vu_Data/$name"
    printf '%s\r\n\r\n0\r\n0\r\n21000\r\n13500\r\n0\r\n0\r\n' "$name" |
        iconv -f UTF-8 -t CP932 >"$home/.config/tovmira/tovmira.ini"
    DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$work/run$type \
        "$build/bin/tovmira" >/dev/null 2>&1 &
    app=$!
    sleep 3
    # The statements button of the top strip.
    DISPLAY=$display xdotool mousemove 360 40 click 1
    sleep 1.5
}

close_program() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}

open_statements 0 株式会社見本2024
shot statements-corporate
close_program

open_statements 1 山田商店2024
shot statements-blue
# The entries tab after the four pages.
DISPLAY=$display xdotool mousemove 482 110 click 1
shot statements-entries
close_program

# The white form from the form box, which has the focus.
open_statements 1 山田商店2024
DISPLAY=$display xdotool key Down
shot statements-white
close_program

open_statements 2 みどり町内会2024
shot statements-nonprofit
close_program
