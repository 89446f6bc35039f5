#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the simulator's scenarios written afresh and
# compared with the committed ones, the normal build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, plain Release builds with GCC and with Clang as users make them
# (no preset), every fuzz target for a short time, the normal build's check run by real Icinga 2
# daemons (one as an unprivileged account through sudo), the Debian package (lintian-clean) and
# the RPM built, installed, run and removed, the release program built a second time and
# compared byte for byte, then the Windows build (MinGW-w64 cross build) with its tests run
# under wine, its zip package, and its installer (MSI) installed, upgraded and removed under
# wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
jobs=$(nproc)

echo "== director basket"
# The Director basket and the CheckCommand give Icinga the same command lines.
scripts/director-basket-test.py

# all_built BUILD_DIR OTHER_PLATFORM: the build compiles every tracked source file (fuzz/ and
# bench/ have builds of their own), except the other platform's: each folder's CMakeLists.txt
# lists its files, and a file left out of the list would be left out silently.
all_built() {
  git ls-files '*.cpp' ':!:fuzz/' ':!:bench/' | python3 -c '
import json, os, re, sys
build, other = sys.argv[1], sys.argv[2]
built = {os.path.relpath(e["file"]) for e in json.load(open(build + "/compile_commands.json"))}
want = {f for f in sys.stdin.read().split() if not re.search(f"_{other}(_test)?\\.cpp$", f)}
if want - built:
    sys.exit(f"{build} does not build: {sorted(want - built)} (not in their CMakeLists.txt?)")
' "$@"
}

echo "== scenarios"
# The simulator's scenarios are written by their generators, never by hand: written afresh into
# an empty folder (with the two files the generators do not write), they must come out as
# committed, no folder or file more or less.
scenarios=$(mktemp -d)
python3 -B tools/storcli-sim/make_scenarios.py "$scenarios"
cp testdata/scenarios/README.md testdata/scenarios/LICENSE-Apache-2.0 "$scenarios"
if ! diff -r testdata/scenarios "$scenarios" >"$scenarios.diff"; then
  head -n 100 "$scenarios.diff" >&2
  rm -rf "$scenarios" "$scenarios.diff"
  echo "testdata/scenarios differs from what tools/storcli-sim/make_scenarios.py writes" >&2
  exit 1
fi
rm -rf "$scenarios" "$scenarios.diff"
echo "testdata/scenarios: as its generators write it"

# simdjson as a static library, so that the presets link the program as it ships.
VORNALT_JOBS=$jobs scripts/build-static-deps.sh
for preset in default asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  all_built "build/$preset" win
  ctest --preset "$preset" -j "$jobs"
done

# As users build it: no preset, so no -Werror; a compiler's new warning must not break it.
for cxx in g++ clang++; do
  echo "== plain Release build, $cxx"
  dir=build/plain-${cxx%++}
  rm -rf "$dir"
  CXX=$cxx cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
done

echo "== fuzz"
# Every fuzz target for 30 s over its seeds: any crash, sanitizer report, leak, slow input or
# memory out of proportion fails.
VORNALT_JOBS=$jobs scripts/fuzz-smoke.sh 30

echo "== icinga"
# A real Icinga 2 daemon runs the built check (icinga2-bin is installed when missing).
timeout -k 10 300 scripts/icinga-test.py
# A master schedules it on an agent, which gets the CheckCommand from a global zone.
timeout -k 10 150 scripts/icinga-distributed-test.py
# A daemon as an unprivileged account runs StorCLI through sudo with the shipped sudoers example.
timeout -k 10 150 scripts/icinga-sudo-test.py

echo "== package"
VORNALT_JOBS=$jobs scripts/package-test.sh

echo "== reproducible"
# The release program built again from the same commit in another folder must be the same, byte
# for byte: the build information takes the commit's time, and no build folder is written in.
again=build/release-again
rm -rf "$again"
cmake --preset release -B "$again" >/dev/null
cmake --build "$again" -j "$jobs" --target vornalt
if ! cmp build/release/cmd/vornalt/vornalt "$again/cmd/vornalt/vornalt"; then
  echo "two release builds of one commit differ" >&2
  exit 1
fi
rm -rf "$again"
echo "two release builds of one commit: identical"

echo "== mingw"
VORNALT_JOBS=$jobs scripts/build-mingw-deps.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"
all_built build/mingw posix
# The program must run on a bare Windows: nothing but system DLLs may be imported.
imports=$(x86_64-w64-mingw32-objdump -p build/mingw/cmd/vornalt/vornalt.exe | awk '/DLL Name:/ {print $3}')
if grep -viqE '^(kernel32|msvcrt|advapi32|shell32|userenv|ole32)\.dll$' <<<"$imports"; then
  echo "vornalt.exe imports a DLL that Windows does not ship:" $imports >&2
  exit 1
fi
# Sets up the wine prefix once (Windows 10), outside the time limits of the tests. Every wine
# call here has a time limit of its own, so a wine that hangs cannot hold CI.
timeout -k 10 600 scripts/wine-run cmd /c exit
ctest --preset mingw -j "$jobs"

# The Windows zip: the program, the CheckCommand, the threshold samples and the README.
rm -f build/mingw/vornalt-*-win64.zip
(cd build/mingw && cpack -G ZIP >/dev/null)
python3 - build/mingw/vornalt-*-win64.zip <<'EOF'
import sys, zipfile
names = {n.partition("/")[2] for n in zipfile.ZipFile(sys.argv[1]).namelist()}
want = {"vornalt.exe", "README.md", "icinga2/vornalt.conf", "icinga2/director-basket.json"}
want |= {f"thresholds/thresholds.{ext}" for ext in ("json", "xml", "yaml", "toml")}
if not want <= names:
    sys.exit(f"{sys.argv[1]} lacks {sorted(want - names)}")
print(f"{sys.argv[1]}: {len(names)} entries, the expected ones among them")
EOF

# A real run registers the event source; the key and its three values must be there after it.
timeout -k 10 120 scripts/wine-run build/mingw/cmd/vornalt/vornalt.exe -v >/dev/null
key='HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\Vornalt'
values=$(timeout -k 10 120 scripts/wine-run reg query "$key" | tr -d '\r')
for want in 'CustomSource[[:space:]]+REG_DWORD[[:space:]]+0x1' \
            'EventMessageFile[[:space:]]+REG_EXPAND_SZ[[:space:]]+%SystemRoot%\\System32\\EventCreate.exe' \
            'TypesSupported[[:space:]]+REG_DWORD[[:space:]]+0x7'; do
  if ! grep -qE "$want" <<<"$values"; then
    echo "event source registration lacks /$want/:" >&2
    echo "$values" >&2
    exit 1
  fi
done
echo "event source registration: ok"

echo "== msi"
# The Windows installer: its tables, then installed, run, upgraded and removed under wine in
# a prefix of its own (15 to 30 s).
scripts/msi-test.sh
