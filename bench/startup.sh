#!/usr/bin/env bash
# What a user waits for, as whole processes: the window opening a file up to its
# first paint, and tovmira-cli giving the trial balance and the journal's CSV file,
# each measured with hyperfine on generated files of the given row counts.
#
#   bench/startup.sh [ROWS...]          default: 5000 300000
#
# BIN names the folder of the built programs (default build/bin); HYPERFINE_ARGS
# is passed on to hyperfine (default: -w 3 -r 20). Every program runs in a home
# folder of its own under a temporary folder, so no real settings or books are
# touched. Each command is measured three ways:
#   default      as shipped: the program restarts itself with huge pages when the
#                file is large enough for them to pay
#   no-restart   TOVMIRA_NO_HUGE_PAGES=1: never restarts, ordinary pages
#   huge-pages   GLIBC_TUNABLES=glibc.malloc.hugetlb=1 set from outside: huge pages
#                without the cost of the restart
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${BIN:-$here/build/bin}" && pwd)
read -r -a hyperfine_args <<<"${HYPERFINE_ARGS:--w 3 -r 20}"
rows=("$@")
((${#rows[@]} > 0)) || rows=(5000 300000)

command -v hyperfine >/dev/null || { echo "startup.sh: hyperfine is not installed" >&2; exit 2; }
for program in tovmira tovmira-cli; do
  [[ -x $bin/$program ]] || { echo "startup.sh: $bin/$program is not built" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
# The window ends itself once the journal list is painted with its last row in
# view, without asking or saving anything: the benchmark aid of the desktop program.
export QT_QPA_PLATFORM=offscreen TOVMIRA_EXIT_AFTER_FIRST_PAINT=1
mkdir -p "$HOME/vu_Data" "$XDG_CONFIG_HOME/tovmira"
mkdir -m 700 "$XDG_RUNTIME_DIR"

variants=("default:" "no-restart:TOVMIRA_NO_HUGE_PAGES=1"
          "huge-pages:GLIBC_TUNABLES=glibc.malloc.hugetlb=1")

measure() {  # title, then the command line without its environment
  local title=$1
  shift
  local runs=()
  for variant in "${variants[@]}"; do
    local name=${variant%%:*} setting=${variant#*:}
    runs+=(-n "$title, $name" "env $setting $*")
  done
  hyperfine -N --output=null "${hyperfine_args[@]}" "${runs[@]}"
}

for count in "${rows[@]}"; do
  file=rows$count.dat
  python3 "$here/tools/gen_accounting_file.py" "$count" "$HOME/vu_Data/$file"
  # The window opens the file named on the first line of its settings file; the
  # argument only keeps it from restoring a remembered placement.
  printf '%s\r\n' "$file" >"$XDG_CONFIG_HOME/tovmira/tovmira.ini"
  measure "$count rows: window to first paint" "$bin/tovmira" start
  measure "$count rows: tovmira-cli trial" "$bin/tovmira-cli" trial "$HOME/vu_Data/$file"
  measure "$count rows: tovmira-cli journal --cp932" "$bin/tovmira-cli" journal \
    "$HOME/vu_Data/$file" --cp932
done
