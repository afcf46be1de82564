#!/usr/bin/env bash
# Cross-builds Brisvane for 64-bit Arm Linux (the library, the host, the tests and the benchmarks)
# and runs the test suite under qemu's user-mode emulator, then checks the hardening of the
# aarch64 binaries. Needs the tool chain of `BRISVANE_CROSS=1 scripts/setup.sh`.
# Usage: cross-aarch64.sh [BUILD_DIR]   (default build-aarch64)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-aarch64}
jobs=$(nproc)
# The root qemu gives the aarch64 loader: /, where libc6:arm64 keeps the loader and the C library of
# one build (the cross compiler's loader under /usr/aarch64-linux-gnu would meet the multiarch C
# library at run time, a mismatch that hangs threads).
prefix=/
sudo=""
[[ $(id -u) -eq 0 ]] || sudo=sudo

# The emulator is the static build: a dynamically linked one would add its own libraries to what
# a test sees of its process (LD_DEBUG traces).
for tool in aarch64-linux-gnu-g++ aarch64-linux-gnu-pkg-config qemu-aarch64-static; do
  command -v "$tool" >/dev/null || {
    echo "aarch64: $tool is missing; run BRISVANE_CROSS=1 scripts/setup.sh" >&2
    exit 2
  }
done

# Tests that start a program of the build themselves (the host as a child process) exec an
# aarch64 file directly; binfmt_misc hands it to qemu. ctest and test discovery use the emulator
# explicitly and need no registration.
binfmt=/proc/sys/fs/binfmt_misc
if [[ ! -e $binfmt/qemu-aarch64 ]]; then
  [[ -e $binfmt/register ]] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || true
  if [[ -e $binfmt/register && -r /usr/lib/binfmt.d/qemu-aarch64.conf ]]; then
    grep -v '^#' /usr/lib/binfmt.d/qemu-aarch64.conf | $sudo tee "$binfmt/register" >/dev/null || true
  fi
fi
if grep -qx enabled "$binfmt/qemu-aarch64" 2>/dev/null; then
  echo "aarch64: qemu-aarch64 registered with binfmt_misc"
else
  echo "aarch64: warning: binfmt_misc has no qemu-aarch64; tests that start aarch64 programs themselves will fail"
fi
# Children started through binfmt_misc get the same root as those ctest starts.
export QEMU_LD_PREFIX=$prefix

started=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVANE_TESTS=ON -DBRISVANE_BENCH=ON \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v qemu-aarch64-static);-L;$prefix" ||
  { echo "aarch64: configuring $build failed"; exit 1; }
cmake --build "$build" -j"$jobs" || { echo "aarch64: the cross build failed"; exit 1; }
built=$SECONDS

library=$(find "$build" -path '*/CMakeFiles' -prune -o -name libBrisvane.so -type f -print | head -n 1)
description=$(file -b "${library:-/dev/null}")
if [[ $description != *"ARM aarch64"* ]]; then
  echo "aarch64: libBrisvane.so is not an aarch64 library: ${library:-not built}: $description" >&2
  exit 1
fi
echo "aarch64: $library: $description"

# The tests that drive a real X desktop wait fixed times tuned to native speed (for the window,
# then between clicks); the emulated host is slower than those waits, so they are left out here
# and said so. BRISVANE_AARCH64_EXCLUDE= (empty) runs them too.
exclude=${BRISVANE_AARCH64_EXCLUDE-^host_desktop_window}
filter=()
if [[ -n $exclude ]]; then
  filter=(-E "$exclude")
  left_out=$(ctest --test-dir "$build" -N -R "$exclude" | sed -n 's/^ *Test *#[0-9]*: *//p' | tr '\n' ' ')
  echo "aarch64: not run under emulation (fixed waits tuned to native speed): ${left_out% }"
fi

status=0
log="$build/ctest-aarch64.log"
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900 "${filter[@]}" 2>&1 | tee "$log" || status=$?
tested=$SECONDS

# ctest's own closing line, "N% tests passed, F tests failed out of T".
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
if [[ $summary =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
  failed=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
else
  failed=0 total=0
fi
if ((total == 0)); then
  echo "aarch64: ctest ran no test in $build" >&2
  status=1
fi

# ctest counts a skipped test among the passed ones and lists it under "did not run".
skipped=$(sed -n '/^The following tests did not run:/,/^[^[:space:]]/p' "$log" | grep -c '(Skipped)' || true)

hardening=0
scripts/check-hardening.sh "$build" || hardening=$?

echo "aarch64: build $((built - started)) s, tests under qemu $((tested - built)) s"
echo "aarch64: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
if ((status != 0 || failed != 0 || hardening != 0)); then
  ((hardening == 0)) || echo "aarch64: hardening checks failed"
  exit 1
fi
