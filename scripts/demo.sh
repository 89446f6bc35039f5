#!/usr/bin/env bash
# Builds the check and runs it once against the bundled simulated StorCLI, which answers with
# the demo system of testdata/scenarios/demo. Prints the plugin output and the exit status.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh || exit 2
cmake --preset default >/dev/null && cmake --build --preset default --target vornalt storcli-sim >/dev/null || exit 2
export STORCLI_SIM_SCENARIO="$PWD/testdata/scenarios/${1:-demo}"
build/default/cmd/vornalt/vornalt -s"$PWD/build/default/tools/storcli-sim/storcli-sim" "${@:2}"
status=$?
echo
echo "exit status: $status"
exit "$status"
