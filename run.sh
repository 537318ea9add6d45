#!/usr/bin/env bash
# Installs what is missing, builds and starts the desktop application.
set -euo pipefail
cd "$(dirname "$0")"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "tovmira: no display to open the window on; run it under Xvfb with: xvfb-run ./run.sh" >&2
  exit 1
fi
source scripts/packages.sh
ensure_packages

build=${TOVMIRA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target tovmira
exec "$build/bin/tovmira" "$@"
