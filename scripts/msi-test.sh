#!/usr/bin/env bash
# Builds the Windows installer from the MinGW build (build/mingw, built before: target msi),
# reads its tables back with msiinfo, then, under wine in a prefix of its own (build/wine-msi,
# made anew each run), installs it silently into Icinga's sbin folder, runs the installed
# program (-v and the demo against the simulated StorCLI built for Windows), upgrades it with
# a second installer of a higher version, checks that an older one refuses to replace the
# newer, removes it, and installs and removes it once more into a folder given by INSTALLDIR.
# Nothing may be left after a removal. Every wine call has a time limit.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build/mingw
scripts/apt-install wixl msitools

fail() {
  echo "msi-test: $*" >&2
  if [ -f "${work:-}/msiexec.log" ]; then
    echo "msi-test: the last msiexec log ends:" >&2
    tr -d '\r\0' <"$work/msiexec.log" | tail -n 40 >&2
  fi
  exit 1
}

[ -f "$build/CMakeCache.txt" ] || fail "no MinGW build in $build: cmake --preset mingw first"
cmake --build "$build" --target msi >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
msi=$build/vornalt-$version-win64.msi
[ -f "$msi" ] || fail "$msi was not built"

# ---- The tables
# table NAME: the rows of one table, tab-separated, without msiinfo's three header lines.
table() { msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r'; }
# product_code MSI: the installer's product code.
product_code() {
  msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" {print $2}'
}
# has NAME ROW: the table has the row (a regular expression over the whole line).
has() {
  local rows
  rows=$(table "$1")
  grep -qxE "$2" <<<"$rows" || fail "the $1 table has no row /$2/: $rows"
}
t=$'\t'
# The upgrade code may never change: installed copies could not be upgraded any more.
upgrade_code='{6F55BD9C-41BE-4B22-B534-CC5421D2015C}'
has Property "UpgradeCode$t$upgrade_code"
has Property "ProductVersion$t$version"
has Property "ALLUSERS${t}1"
# Older versions are found and removed, newer ones found and refused.
has Upgrade "$upgrade_code$t$t$version$t$t(1|257)$t${t}WIX_UPGRADE_DETECTED"
has Upgrade "$upgrade_code$t$version$t$t$t(2|258)$t${t}WIX_DOWNGRADE_DETECTED"
has LaunchCondition "NOT WIX_DOWNGRADE_DETECTED$t.+"
has InstallExecuteSequence "RemoveExistingProducts$t$t[0-9]+"
has Directory "ICINGA2DIR${t}ProgramFiles64Folder${t}ICINGA2"
has Directory "INSTALLDIR${t}ICINGA2DIR${t}sbin"
has Directory "VORNALTDIR${t}INSTALLDIR${t}vornalt"
# 64-bit components (attribute 256), the program's in INSTALLDIR.
has Component "Program$t\\{[0-9A-F-]{36}\\}${t}INSTALLDIR${t}256$t${t}vornalt.exe"
table Component | awk -F'\t' '$4 % 512 < 256 {bad = 1} END {exit bad}' ||
  fail "a component is not 64-bit: $(table Component)"
files=$(table File | cut -f3 | sort)
for want in README.md thresholds.json thresholds.toml thresholds.xml thresholds.yaml vornalt.conf \
            vornalt.exe; do
  [ "$(grep -cx "$want" <<<"$files")" -eq 1 ] || fail "the File table holds" $files
done
# REG_EXPAND_SZ ("#%"), in HKLM (2), as the program's own registration writes it.
bs='\\'
event_sources="SYSTEM${bs}CurrentControlSet${bs}Services${bs}EventLog${bs}Application"
has Registry "[^$t]+${t}2$t$event_sources${bs}Vornalt${bs}?${t}EventMessageFile$t\
#%%SystemRoot%${bs}System32${bs}EventCreate\\.exe${t}EventSource"
echo "msi-test: $(basename "$msi"): tables as expected"

# ---- Under wine
export VORNALT_WINEPREFIX=$root/build/wine-msi
export WINEPREFIX=$VORNALT_WINEPREFIX
if [ -d "$WINEPREFIX" ]; then
  timeout -k 5 30 wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX.services" "$WINEPREFIX.lock"
fi
# Sets the prefix up, outside the time limits below.
timeout -k 10 300 scripts/wine-run cmd /c exit
drive_c=$WINEPREFIX/drive_c
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wine() { timeout -k 10 120 "$root/scripts/wine-run" "$@"; }
winpath() { echo "Z:${1//\//\\}"; }
# msiexec ARGS...: msiexec silently, with a log kept for a failure.
msiexec() {
  local status=0
  wine msiexec "$@" /qn /l*v "$(winpath "$work/msiexec.log")" || status=$?
  return $status
}
# Uninstall keys of the product (the upgrade code's products): "{code} version" lines.
products() {
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  wine reg query "$key" /s 2>/dev/null | tr -d '\r' | awk -v key="$key" '
    /^HKEY_/ {code = $0; sub(/.*\\/, "", code)}
    $1 == "DisplayName" && $3 == "Vornalt" {named[code] = 1}
    $1 == "DisplayVersion" {ver[code] = $3}
    END {for (c in named) print c, ver[c]}' | sort
}
event_key='HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\Vornalt'

# installed_in DIR: the files are in DIR (a path in drive_c), the event source is registered.
installed_in() {
  local dir=$1 f
  for f in vornalt.exe vornalt/README.md vornalt/icinga2/vornalt.conf \
           vornalt/thresholds/thresholds.{json,toml,xml,yaml}; do
    [ -f "$dir/$f" ] || fail "$dir/$f is not installed"
  done
  cmp -s "$dir/vornalt/icinga2/vornalt.conf" contrib/icinga2/vornalt.conf ||
    fail "the installed CheckCommand differs from contrib/icinga2/vornalt.conf"
  local values
  values=$(wine reg query "$event_key" | tr -d '\r') || true
  grep -qE 'EventMessageFile +REG_EXPAND_SZ +%SystemRoot%\\System32\\EventCreate\.exe$' <<<"$values" ||
    fail "the event source is not registered: $values"
}

# removed_from DIR: no file is left in DIR, no product and no event source is registered.
removed_from() {
  local left
  left=$(find "$1" ! -type d 2>/dev/null || true)
  [ -z "$left" ] || fail "left after removal: $left"
  [ -z "$(products)" ] || fail "still registered after removal: $(products)"
  wine reg query "$event_key" >/dev/null 2>&1 && fail "the event source is left after removal"
  return 0
}

# runs WINDOWS_PATH_OF_EXE: -v prints the version; the demo against the simulated StorCLI.
runs() {
  local exe=$1 out status=0
  out=$(cd "$work" && wine "$exe" -v | tr -d '\r') || fail "$exe -v exited $?"
  [[ $out == "$version"-* || $out == v* ]] || fail "$exe -v printed: $out"
  (cd "$work" && STORCLI_SIM_SCENARIO="Z:$root/testdata/scenarios/demo" \
    wine "$exe" "--storcli=$(winpath "$root/$build/tools/storcli-sim/storcli-sim.exe")" \
    >"$work/demo.out") || status=$?
  [ "$status" -eq 0 ] || fail "the demo exited $status: $(cat "$work/demo.out")"
  tr -d '\r' <"$work/demo.out" | cmp -s - testdata/e2e/demo.txt ||
    fail "the demo's output differs: $(cat "$work/demo.out")"
}

sbin=$drive_c/Program\ Files/ICINGA2/sbin
exe='C:\Program Files\ICINGA2\sbin\vornalt.exe'
code=$(product_code "$msi")
[[ $code =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "product code: $code"

# A silent install into the default folder, as a group policy or Intune would do it.
msiexec /i "$(winpath "$root/$msi")" || fail "msiexec /i exited $?"
installed_in "$sbin"
[ "$(products)" = "$code $version" ] || fail "registered: $(products), not $code $version"
runs "$exe"
echo "msi-test: $version installed into C:\\Program Files\\ICINGA2\\sbin, runs"

# An upgrade: the same files in a higher version replace the installed one.
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
next_msi=$work/vornalt-$next-win64.msi
cmake "-DBUILD_DIR=$build" "-DVERSION=$next" "-DOUTPUT=$next_msi" -P cmake/BuildMsi.cmake >/dev/null
next_code=$(product_code "$next_msi")
[ "$next_code" != "$code" ] || fail "the upgrade has the same product code"
# A rebuild of one version is the same product: installed again, it is not a second copy.
cmake "-DBUILD_DIR=$build" "-DVERSION=$version" "-DOUTPUT=$work/again.msi" -P cmake/BuildMsi.cmake \
  >/dev/null
[ "$(product_code "$work/again.msi")" = "$code" ] ||
  fail "a rebuild of $version has another product code"
msiexec /i "$(winpath "$next_msi")" || fail "msiexec /i of $next exited $?"
[ "$(products)" = "$next_code $next" ] ||
  fail "after the upgrade: $(products), not $next_code $next"
installed_in "$sbin"
runs "$exe"
echo "msi-test: $next replaced $version"

# The older installer refuses to replace the newer version.
status=0
msiexec /i "$(winpath "$root/$msi")" || status=$?
[ "$status" -ne 0 ] || fail "$version installed over $next"
[ "$(products)" = "$next_code $next" ] || fail "after the refused downgrade: $(products)"
installed_in "$sbin"

msiexec /x "$(winpath "$next_msi")" || fail "msiexec /x exited $?"
removed_from "$drive_c/Program Files/ICINGA2"
echo "msi-test: an older version refused, the newer removed, nothing left"

# Another folder, given as INSTALLDIR; the removal finds it without being told.
msiexec /i "$(winpath "$root/$msi")" 'INSTALLDIR=C:\Monitoring\Plugins' ||
  fail "msiexec /i INSTALLDIR= exited $?"
installed_in "$drive_c/Monitoring/Plugins"
[ ! -e "$sbin" ] || fail "INSTALLDIR given, yet files went to $sbin"
runs 'C:\Monitoring\Plugins\vornalt.exe'
msiexec /x "$(winpath "$root/$msi")" || fail "msiexec /x (INSTALLDIR) exited $?"
removed_from "$drive_c/Monitoring"
echo "msi-test: installed into C:\\Monitoring\\Plugins, ran and removed, nothing left"
