#!/usr/bin/env bash
# The plugin's own overhead per check: one whole check of the demo system against the simulated
# StorCLI, next to the same six simulated StorCLI runs alone. Usage: bench/process_overhead.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
cmake --preset default >/dev/null
cmake --build --preset default --target vornalt storcli-sim >/dev/null
bin=$PWD/build/default/cmd/vornalt/vornalt
sim=$PWD/build/default/tools/storcli-sim/storcli-sim
export STORCLI_SIM_SCENARIO=$PWD/testdata/scenarios/demo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

now() { date +%s%N; }
start=$(now)
for ((i = 0; i < runs; i++)); do
  for target in /cALL /cALL/eALL /cALL/eALL/sALL /cALL/bbu /cALL/cv; do
    "$sim" "$target" show all nolog J >/dev/null || true
  done
  "$sim" show all nolog J >/dev/null || true
done
simOnly=$(( ($(now) - start) / runs / 1000 ))

start=$(now)
for ((i = 0; i < runs; i++)); do
  "$bin" -s"$sim" >/dev/null || true
done
check=$(( ($(now) - start) / runs / 1000 ))

echo "simulated StorCLI alone, six runs: ${simOnly} us per check"
echo "whole check against it:            ${check} us per check"
echo "plugin overhead:                   $((check - simOnly)) us per check"
