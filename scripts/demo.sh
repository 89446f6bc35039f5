#!/usr/bin/env bash
# Builds the check and runs it once against the bundled simulated StorCLI, which answers with
# the demo system of testdata/scenarios/demo, or with the scenario named as the first argument
# (further arguments go to the check). A scenario that comes with its own thresholds.toml is
# checked with those thresholds laid over the built-in ones. Prints the plugin output and the
# exit status.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh || exit 2
cmake --preset default >/dev/null && cmake --build --preset default --target vornalt storcli-sim >/dev/null || exit 2
scenario="$PWD/testdata/scenarios/${1:-demo}"
export STORCLI_SIM_SCENARIO="$scenario"
thresholds=()
if [[ -f "$scenario/thresholds.toml" ]]; then
  thresholds=(-D "-c$scenario/thresholds.toml")
fi
build/default/cmd/vornalt/vornalt -s"$PWD/build/default/tools/storcli-sim/storcli-sim" "${thresholds[@]}" "${@:2}"
status=$?
echo
echo "exit status: $status"
exit "$status"
