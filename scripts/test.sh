#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the ordinary build, the sanitizer build,
# the hardening checks, and the 64-bit Arm cross build under emulation.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRISVANE_SANITIZE=ON -DBRISVANE_BENCH=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
# The hardening of the release build, then the 64-bit Arm build with its tests under emulation.
./scripts/check-hardening.sh build
BRISVANE_CROSS=1 ./scripts/setup.sh
./scripts/cross-aarch64.sh
# The random-use run's counts from the sanitizer build, then the design-reader fuzzer (3 minutes).
awk '{seeds++; events += $3} END {printf "random use: %d seeds, %d events, no report\n", seeds, events}' \
  build-asan/tests/random-use/seed-*.txt
./scripts/fuzz.sh
