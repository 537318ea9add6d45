#!/usr/bin/env bash
# Installs what is missing, builds and starts the desktop application.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages

build=${TOVMIRA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target tovmira
exec "$build/bin/tovmira" "$@"
