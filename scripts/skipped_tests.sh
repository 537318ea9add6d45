#!/usr/bin/env bash
# Lists the tests of the last ctest run in a build folder that were skipped, each
# with the reason it gave, so that a skip is read where the run ends.
set -euo pipefail
log=${1:-build}/Testing/Temporary/LastTest.log
[[ -f $log ]] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $3 }
  /: Skipped$/ { if ((getline reason) > 0) skipped[++count] = name ": " reason }
  /^no display: / { skipped[++count] = name ": " $0 }
  END {
    if (count == 0) exit
    printf "Skipped, %d test(s):\n", count
    for (i = 1; i <= count; ++i) printf "  %s\n", skipped[i]
  }
' "$log"
