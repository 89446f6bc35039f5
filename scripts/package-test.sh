#!/usr/bin/env bash
# Builds the Debian package from the release build (build/release), installs it with
# dpkg, runs the installed plugin (test mode, then the demo against the simulated StorCLI),
# removes and purges it and checks that none of its files is left. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${VORNALT_JOBS:-$(nproc)}
plugin=/usr/lib/nagios/plugins/vornalt

installed() {
  dpkg-query -W -f='${Status}' vornalt 2>/dev/null | grep -q 'install ok installed'
}

fail() {
  echo "package-test: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root: it installs and removes the package"
# dpkg-shlibdeps computes the package's dependencies.
scripts/apt-install dpkg-dev

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
rm -f build/release/vornalt_*.deb
(cd build/release && cpack -G DEB >/dev/null)
debs=(build/release/vornalt_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "package-test: $(basename "$deb"), Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no computed dependencies"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}')
for want in "$plugin" /usr/share/vornalt/icinga2/vornalt.conf \
            /usr/share/vornalt/thresholds/thresholds.json /usr/share/doc/vornalt/README.md; do
  grep -qx "$want" <<<"$files" || fail "$want is not in the package"
done

work=$(mktemp -d)
cleanup() {
  if installed; then dpkg -P vornalt >/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

dpkg -i "$deb"
cd "$work"  # the plugin's log file goes to its working folder
sim=$root/build/release/tools/storcli-sim/storcli-sim

# Test mode: StorCLI's default path exists or not (exit 0 or 1), the simulator does.
status=0
out=$(timeout -k 5 60 "$plugin" -t) || status=$?
want=1
[ -e /opt/MegaRAID/storcli/storcli64 ] && want=0
[ "$status" -eq "$want" ] || fail "-t exited $status, not $want: $out"
grep -qx $'StorCLI Path:\t/opt/MegaRAID/storcli/storcli64' <<<"$out" || fail "-t printed: $out"
out=$(timeout -k 5 60 "$plugin" -t -s"$sim") || fail "-t with the simulator exited $?: $out"
grep -qx 'StorCLI Exists: true' <<<"$out" || fail "-t with the simulator printed: $out"

# The demo, byte for byte as the tests expect it (status lines there joined by LF).
status=0
STORCLI_SIM_SCENARIO=$root/testdata/scenarios/demo timeout -k 5 60 "$plugin" -s"$sim" >demo.out ||
  status=$?
[ "$status" -eq 0 ] || fail "the demo exited $status"
tr -d '\r' <demo.out | cmp -s - "$root/testdata/e2e/demo.txt" || fail "the demo's output differs"
[ "$(tr -cd '\r' <demo.out | wc -c)" -eq "$(($(wc -l <"$root/testdata/e2e/demo.txt") - 1))" ] ||
  fail "the demo's status lines are not joined by CR LF"
echo "package-test: the installed plugin passes -t and the demo"

dpkg --purge vornalt >/dev/null
installed && fail "vornalt is still installed"
while read -r f; do
  [ -e "$f" ] && fail "$f is left after purge"
done <<<"$files"
for d in /usr/share/vornalt /usr/share/doc/vornalt; do
  [ -e "$d" ] && fail "$d is left after purge"
done
echo "package-test: installed and removed cleanly"
