#!/bin/sh
# Installs the build into a temporary prefix and runs the installed programs from
# there, with nothing of the build tree or the machine's data folders in reach:
# the report tool must find its chart files in the installed tree, and the window
# must start and take an entry handed over by that tool.
#   installed_programs.sh BUILD_DIR FIXTURES_DIR WITH_WINDOW(0|1)
set -eu
build=$1
fixtures=$2
with_window=$3

work=$(mktemp -d)
window_pid=
cleanup() {
    if [ -n "$window_pid" ]; then kill "$window_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "installed_programs: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

home=$work/home
mkdir -p "$home/vu_Data/Bak" "$work/run" "$work/data-home" "$work/data-dirs"
chmod 700 "$work/run"
cp "$fixtures/views_small.dat" "$home/vu_Data/無題"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/run"
export XDG_DATA_HOME="$work/data-home" XDG_DATA_DIRS="$work/data-dirs"
export QT_QPA_PLATFORM=offscreen

cli=$prefix/bin/tovmira-cli
[ -x "$cli" ] || fail "no $cli"
"$cli" trial "$home/vu_Data/無題" >"$work/trial.txt" 2>"$work/trial.err" ||
    fail "the installed tovmira-cli trial ended with $?: $(cat "$work/trial.err")"
grep -q '売上高' "$work/trial.txt" || fail "the trial balance names no account: $(cat "$work/trial.txt")"

[ "$with_window" = 1 ] || exit 0
window=$prefix/bin/tovmira
[ -x "$window" ] || fail "no $window"
"$window" >"$work/window.out" 2>"$work/window.err" &
window_pid=$!
# The channel opens once the books are loaded and the window is up.
tries=0
until [ -S "$work/run/tovmira-handoff" ]; do
    kill -0 "$window_pid" 2>/dev/null || fail "the installed window ended: $(cat "$work/window.err")"
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || fail "the installed window did not open its channel"
    sleep 0.1
done
"$cli" handoff --date 2024/5/3 --debit 61 --credit 1 --description 品代 --amount 1200 \
    >"$work/handoff.out" 2>&1 || fail "the running window took no entry: $(cat "$work/handoff.out")"
kill -0 "$window_pid" 2>/dev/null || fail "the installed window ended after the entry"
