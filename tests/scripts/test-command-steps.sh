#!/usr/bin/env bash
# The steps the test command takes, with every step and tool it calls replaced by one that logs
# its call: BRISVANE_SKIP_AARCH64=1 leaves out both parts of the 64-bit Arm step and nothing else,
# and CI runs every step even when the variable is set.
# Usage: test-command-steps.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/scripts" "$work/tree/.ci" "$work/bin"
cp "$source_dir/scripts/test.sh" "$work/tree/scripts/"
cp "$source_dir/.ci/run" "$work/tree/.ci/"
log=$work/log
for step in setup.sh check-hardening.sh cross-aarch64.sh fuzz.sh; do
  printf '#!/usr/bin/env bash\necho "%s BRISVANE_CROSS=${BRISVANE_CROSS:-}" >> %q\n' "$step" "$log" \
    > "$work/tree/scripts/$step"
done
for tool in cmake ctest awk; do
  printf '#!/usr/bin/env bash\necho %s >> %q\n' "$tool" "$log" > "$work/bin/$tool"
done
chmod +x "$work/tree/scripts/"* "$work/tree/.ci/run" "$work/bin/"*

everything="setup.sh BRISVANE_CROSS=
cmake
cmake
ctest
cmake
cmake
ctest
check-hardening.sh BRISVANE_CROSS=
setup.sh BRISVANE_CROSS=1
cross-aarch64.sh BRISVANE_CROSS=
awk
fuzz.sh BRISVANE_CROSS="
without_arm=$(grep -v -e 'BRISVANE_CROSS=1' -e '^cross-aarch64' <<<"$everything")

failed=0
# Runs COMMAND with the environment entries before it; compares the steps with EXPECTED.
check() {
  local what=$1 expected=$2
  shift 2
  : > "$log"
  if ! env PATH="$work/bin:$PATH" "$@" > "$work/out" 2>&1; then
    echo "FAIL $what: exited non-zero"; cat "$work/out"; failed=1; return
  fi
  local got
  got=$(cat "$log")
  if [[ $got != "$expected" ]]; then
    echo "FAIL $what: the steps were"; echo "$got"; echo "expected"; echo "$expected"; failed=1
  else
    echo "ok   $what"
  fi
}

check "test.sh runs every step" "$everything" "$work/tree/scripts/test.sh"
check "test.sh with BRISVANE_SKIP_AARCH64=0" "$everything" BRISVANE_SKIP_AARCH64=0 "$work/tree/scripts/test.sh"
check "test.sh with BRISVANE_SKIP_AARCH64=1" "$without_arm" BRISVANE_SKIP_AARCH64=1 "$work/tree/scripts/test.sh"
check "CI with BRISVANE_SKIP_AARCH64=1 in its environment" "$everything" BRISVANE_SKIP_AARCH64=1 "$work/tree/.ci/run"
exit $failed
