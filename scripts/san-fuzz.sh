#!/usr/bin/env bash
# The second build: clang with AddressSanitizer and UndefinedBehaviorSanitizer. It runs the unit
# and scenario tests, then each fuzz target for a bounded time from its seeds and the corpus
# earlier runs grew. Takes the asset store the normal build baked.
#   FUZZ_SECONDS  seconds per fuzz target (default 10; 0 skips fuzzing)
#   SAN_ONLY=build  only configure and build
set -euo pipefail
cd "$(dirname "$0")/.."
SAN_DIR=${SAN_DIR:-build-san}
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-10}
TARGETS=(settings save key_config script)

if [ ! -f build/Vel.dat ]; then
  echo "build/Vel.dat is missing: run scripts/build.sh first" >&2
  exit 1
fi
if [ ! -f "$SAN_DIR/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
  # -O1 and line tables only: quick to compile, still fast to run, stacks still name the lines.
  flags="-O1 -gline-tables-only -DNDEBUG"
  CC=clang CXX=clang++ cmake -S . -B "$SAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" \
    -DVEL_SANITIZE=ON -DVEL_FUZZ=ON -DVEL_STORE_FROM="$PWD/build/Vel.dat" "${launcher[@]}" >/dev/null
fi
cmake --build "$SAN_DIR" -j "$JOBS" --target velmortane-tests fuzz
[ "${SAN_ONLY:-}" = build ] && exit 0

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$SAN_DIR" && ctest -L unit --output-on-failure -j 2 --timeout 600)

[ "$FUZZ_SECONDS" -gt 0 ] || exit 0
# New inputs go to corpus/<target>; a crash leaves its input in crashes/ (turn it into a unit test).
fuzz_dir="$SAN_DIR/fuzz"
mkdir -p "$fuzz_dir/crashes"
for t in "${TARGETS[@]}"; do
  mkdir -p "$fuzz_dir/corpus/$t"
  echo "fuzzing $t for ${FUZZ_SECONDS}s"
  "$fuzz_dir/fuzz-$t" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=1024 -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$fuzz_dir/crashes/$t-" \
    "$fuzz_dir/corpus/$t" "$fuzz_dir/seeds/$t" 2>"$fuzz_dir/$t.log" || {
      tail -n 60 "$fuzz_dir/$t.log" >&2
      echo "fuzz target $t found a fault; its input is in $fuzz_dir/crashes/" >&2
      exit 1
    }
  grep -E '^stat::number_of_executed_units' "$fuzz_dir/$t.log" || true
done
