#!/usr/bin/env bash
# Installs what is missing, builds, and runs the app in the device host; arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [[ " $* " != *" --headless "* && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no desktop display here (DISPLAY is not set)." >&2
  echo "Run headless instead, for example:" >&2
  echo "  echo 'screenshot main' | build/host/brisvane-host --headless --script - --out out" >&2
  exit 2
fi
exec build/host/brisvane-host "$@"
