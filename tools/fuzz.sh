#!/usr/bin/env bash
# Builds the whole game with clang into build-fuzz/ (every library, program
# and test program, so that clang sees all of it, and the libFuzzer targets
# of fuzz/) and runs each target for FUZZ_SECONDS (default 20) on a copy of
# its seed corpus, all at once. Fails when the build fails or any target
# finds a crash, a sanitizer report, a time-out or runs out of memory;
# findings land in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DGAME_FUZZ=ON -DGAME_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build_dir" -j "${FUZZ_JOBS:-$(nproc)}"

targets=${FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//' | grep -v '^fuzz_support$')}
findings="$build_dir/findings"
rm -rf "$findings"
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
export GAME_ASSETS=$PWD/assets

pids=()
for t in $targets; do
  mkdir -p "$work/$t/corpus" "$work/$t/tmp" "$findings/$t"
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$work/$t/corpus/"
  (
    cd "$findings/$t"
    TMPDIR="$work/$t/tmp" "$OLDPWD/$build_dir/fuzz/$t" "$work/$t/corpus" \
      -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
      > "../$t.log" 2>&1
  ) &
  pids+=("$!:$t")
done

failed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*} t=${entry#*:}
  if wait "$pid"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/$t.log" | grep -o '[0-9]*$' || true)
    edges=$(grep -o 'cov: [0-9]*' "$findings/$t.log" | tail -1 | grep -o '[0-9]*$' || true)
    echo "fuzz: $t passed (${runs:-?} runs, ${edges:-?} edges in ${seconds} s)"
    rmdir "$findings/$t" 2>/dev/null || true
  else
    echo "fuzz: $t FAILED; see $findings/$t.log"
    grep -E 'ERROR:|runtime error|SUMMARY' "$findings/$t.log" | head -5 || true
    failed=1
  fi
done
exit $failed
