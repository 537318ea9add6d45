#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 60), starting from the test fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTOVMIRA_BUILD_FUZZ=ON -DTOVMIRA_BUILD_TESTS=OFF -DTOVMIRA_BUILD_BENCH=OFF -DTOVMIRA_BUILD_GUI=OFF
cmake --build "$build" -j"$(nproc)" --target accounting_file_fuzz

corpus="$build/corpus"
mkdir -p "$corpus"
cp tests/fixtures/* "$corpus/" 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=0 "$build/bin/accounting_file_fuzz" "$corpus" \
  -max_total_time="$seconds" -max_len=65536 -print_final_stats=1
echo "fuzz: accounting_file_fuzz ran ${seconds}s without a crash"
