#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz: clang, ASan + UBSan) and runs every one for a
# bounded time over its seed corpus and dictionary. Any finding fails the run: a crash, a
# sanitizer report, a leak, an input that takes more than a second, more than 2 GiB of memory or
# one allocation above 64 MiB, or a broken promise of a target (a decode whose heap outgrows 32
# times its input, an address that does not read back). Findings are kept in
# build/fuzz/findings/.
#
#   scripts/fuzz-smoke.sh [SECONDS]      each target runs SECONDS (default 30), VORNALT_JOBS at
#                                        a time (default: the number of processors)
#   scripts/fuzz-smoke.sh SECONDS NAME   one target (e.g. slots) only
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
only=${2:-}
jobs=${VORNALT_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

bin=build/fuzz/fuzz
work=build/fuzz/smoke
findings=build/fuzz/findings
rm -rf "$work"
mkdir -p "$work" "$findings"
fuzz/seed-corpora.sh "$work/seeds"

targets=()
for f in "$bin"/*_fuzz; do
  t=$(basename "$f" _fuzz)
  [ -z "$only" ] || [ "$t" = "$only" ] && targets+=("$t")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz-smoke: no target ${only}" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# run TARGET: fuzzes TARGET, new inputs in its own corpus folder, the log beside it, and prints
# its line as it ends. A failed target leaves TARGET.failed beside its log, so that a non-zero
# status is left to a run that could not start.
run() {
  local t=$1 verdict=ok runs
  mkdir -p "$work/corpus/$t"
  # libFuzzer keeps to its time itself; the outer limit is for a fuzzer that does not.
  if ! timeout -k 10 $((seconds + 60)) "$bin/${t}_fuzz" "$work/corpus/$t" "$work/seeds/$t" \
    -dict="$bin/$t.dict" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=64 \
    -print_final_stats=1 -artifact_prefix="$findings/$t-" >"$work/$t.log" 2>&1; then
    verdict=FAILED
    touch "$work/$t.failed"
  fi
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$work/$t.log")
  printf '%-12s %10s runs  %s\n' "$t" "${runs:-?}" "$verdict"
}
export -f run
export seconds bin work findings

start=$SECONDS
# VORNALT_JOBS targets at a time, the next one started as soon as any ends.
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run "$1"' run {}
failed=()
for t in "${targets[@]}"; do
  [ -f "$work/$t.failed" ] && failed+=("$t")
done

echo "fuzz-smoke: ${#targets[@]} targets, ${seconds}s each, $((SECONDS - start))s in all"
if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "== $t" >&2
    grep -E -A 30 'ERROR|broken promise|Timeout|out-of-memory|SUMMARY' "$work/$t.log" | head -60 >&2 || tail -30 "$work/$t.log" >&2
  done
  echo "fuzz-smoke: findings in ${failed[*]}; inputs in $findings" >&2
  exit 1
fi
