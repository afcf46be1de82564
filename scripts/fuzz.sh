#!/usr/bin/env bash
# Builds the design-reader fuzzer with clang (its own build folder, build-fuzz) and runs it for a
# bounded time: FUZZ_SECONDS (180 unless set). Seeds: the four designs and the kept regression
# inputs. Stops with a failure when libFuzzer finds a crash, a leak or an input over a second; the
# input is then in build-fuzz/artifacts/ and belongs in tests/fuzz-corpus/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-180}
build=build-fuzz
mkdir -p "$build"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRISVANE_FUZZ=ON -DBRISVANE_TESTS=OFF -DBRISVANE_BENCH=OFF > "$build/configure.log"
cmake --build "$build" --target design_fuzzer
corpus=$build/corpus
mkdir -p "$corpus" "$build/artifacts"
cp screens/*.xml shell/multi1.xml tests/fuzz-corpus/* "$corpus"/
log=$build/fuzz.log
status=0
# -timeout: no input may take over a second; -rss_limit_mb: nor grow without bound. Inputs up to
# 8 KiB, three times the largest design: the form's teardown tells every component of each one
# removed, so a design of thousands of components is slow by nature (tests/fuzz-corpus keeps two).
"$build/fuzz/design_fuzzer" "$corpus" -dict=fuzz/design.dict -max_total_time="$seconds" -timeout=1 \
  -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/artifacts/" \
  > "$log" 2>&1 || status=$?
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
if ((status != 0)); then
  tail -n 60 "$log"
  echo "design fuzzer: FAILED after $runs executions (inputs in $build/artifacts/)"
  exit "$status"
fi
echo "design fuzzer: $runs executions in $seconds s, corpus $(ls "$corpus" | wc -l) inputs, no crash, no leak, no slow input"
