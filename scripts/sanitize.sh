#!/usr/bin/env bash
# Builds the core, the command-line tool and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests. The window's tests run in the
# ordinary build: Qt's widget libraries are not instrumented, and under the
# sanitizers they only slow the run down.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

build=build-asan
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTOVMIRA_BUILD_BENCH=OFF -DTOVMIRA_BUILD_GUI=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j"$(nproc)"
# Qt keeps a few one-time allocations until exit; leaks are not what this run looks for.
status=0
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?
scripts/skipped_tests.sh "$build"
exit "$status"
