#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the ordinary build, the sanitizer build,
# the hardening checks, and the 64-bit Arm cross build under emulation.
# BRISVANE_SKIP_AARCH64=1 leaves out the 64-bit Arm step, the one that changes the machine beyond
# installing packages (the arm64 architecture in dpkg, native packages upgraded to the arm64 ones'
# versions, qemu registered with binfmt_misc).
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
if [[ "${BRISVANE_SKIP_AARCH64:-0}" == 1 ]]; then
  echo "aarch64: left out (BRISVANE_SKIP_AARCH64=1)"
else
  BRISVANE_CROSS=1 ./scripts/setup.sh
  ./scripts/cross-aarch64.sh
fi
# The random-use run's counts from the sanitizer build, then the design-reader fuzzer (3 minutes).
awk '{seeds++; events += $3} END {printf "random use: %d seeds, %d events, no report\n", seeds, events}' \
  build-asan/tests/random-use/seed-*.txt
./scripts/fuzz.sh
