#!/usr/bin/env bash
# Checks the hardening of a release build: libBrisvane.so exports only the two entries the activity
# looks up, and the library and brisvane-host have full RELRO, stack protector, fortified calls and
# position-independent code. Usage: check-hardening.sh BUILD_DIR. Exits 1 when any check fails.
# The binutils are chosen by the binaries' machine (aarch64-linux-gnu-* for a 64-bit Arm build);
# TOOL_PREFIX overrides that choice.
set -euo pipefail

if (($# != 1)) || [[ ! -d $1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1
failures=0

pass() { printf '  ok    %s\n' "$1"; }
fail() { printf '  FAIL  %s\n' "$1"; failures=$((failures + 1)); }

# The one built file of that name, outside CMake's own scratch folders.
find_built() {
  find "$build" -path '*/CMakeFiles' -prune -o -name "$1" -type f -print | head -n 1
}

# Binutils that read the given file's machine.
tools_for() {
  local machine
  machine=$(readelf -h "$1" | sed -n 's/^ *Machine: *//p')
  if [[ -n ${TOOL_PREFIX+set} ]]; then
    prefix=$TOOL_PREFIX
  elif [[ $machine == AArch64 && $(uname -m) != aarch64 ]]; then
    prefix=aarch64-linux-gnu-
  else
    prefix=
  fi
  nm=${prefix}nm
  readelf=${prefix}readelf
  command -v "$nm" >/dev/null && command -v "$readelf" >/dev/null || {
    echo "check-hardening: $nm or $readelf is missing (binutils for $machine)" >&2
    exit 2
  }
}

# kind is "library" or "program".
check_elf() {
  local file=$1 kind=$2 header dynamic undefined chk
  tools_for "$file"
  echo "$file ($($readelf -h "$file" | sed -n 's/^ *Machine: *//p'); $nm, $readelf):"
  header=$($readelf -hW "$file")
  dynamic=$($readelf -dW "$file")
  undefined=$($nm -D --undefined-only "$file" | awk '{print $NF}' | sed 's/@.*//')

  if $readelf -lW "$file" | grep -q GNU_RELRO && grep -Eq 'BIND_NOW|Flags:.* NOW' <<<"$dynamic"; then
    pass "full RELRO (GNU_RELRO and BIND_NOW)"
  else
    fail "full RELRO: needs a GNU_RELRO segment and BIND_NOW (link with -z relro -z now)"
  fi

  if grep -qx __stack_chk_fail <<<"$undefined"; then
    pass "stack protector (__stack_chk_fail referenced)"
  else
    fail "stack protector: __stack_chk_fail is not referenced (compile with -fstack-protector-strong)"
  fi

  chk=$(grep -E '^__.*_chk$' <<<"$undefined" | grep -vx __stack_chk_fail | sort -u | tr '\n' ' ' || true)
  if [[ -n $chk ]]; then
    pass "fortified sources (${chk% })"
  else
    fail "fortified sources: no __*_chk call (compile optimised with -D_FORTIFY_SOURCE=2)"
  fi

  if grep -q TEXTREL <<<"$dynamic"; then
    fail "position-independent code: the file has text relocations"
  elif [[ $kind == library ]]; then
    if grep -q 'Type: *DYN' <<<"$header"; then
      pass "position-independent code (shared object, no text relocations)"
    else
      fail "position-independent code: not a shared object"
    fi
  elif grep -q 'Type: *DYN' <<<"$header" && grep -q 'Flags:.*PIE' <<<"$dynamic"; then
    pass "position-independent executable (PIE)"
  else
    fail "position-independent executable: not built as PIE (link with -pie)"
  fi
}

check_exports() {
  local file=$1 exported expected unexpected missing
  expected=$'ANativeActivity_onCreate\n_NativeMain'
  exported=$($nm -D --defined-only "$file" | awk '{print $NF}' | sed 's/@.*//' | sort -u)
  unexpected=$(comm -23 <(echo "$exported") <(echo "$expected") | tr '\n' ' ')
  missing=$(comm -13 <(echo "$exported") <(echo "$expected") | tr '\n' ' ')
  if [[ -z ${unexpected// } && -z ${missing// } ]]; then
    pass "exports only ANativeActivity_onCreate and _NativeMain"
  else
    [[ -z ${unexpected// } ]] || fail "exports more than the two entries: ${unexpected% }"
    [[ -z ${missing// } ]] || fail "does not export: ${missing% }"
  fi
}

library=$(find_built libBrisvane.so)
if [[ -z $library ]]; then
  echo "check-hardening: no libBrisvane.so under $build" >&2
  exit 2
fi
check_elf "$library" library
check_exports "$library"

# The host is checked wherever the build defines it.
host=$(find_built brisvane-host)
if [[ -n $host ]]; then
  check_elf "$host" program
elif [[ -f $build/build.ninja ]] && grep -Eq '^build [^:]*brisvane-host:' "$build/build.ninja"; then
  echo "check-hardening: the build defines brisvane-host but it is not built under $build" >&2
  failures=$((failures + 1))
else
  echo "brisvane-host: not part of this build, not checked"
fi

if ((failures)); then
  echo "hardening: $failures check(s) failed in $build"
  exit 1
fi
echo "hardening: all checks passed in $build"
