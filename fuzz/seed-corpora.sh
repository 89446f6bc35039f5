#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target into OUT/<target>/ (OUT is emptied first): the
# reports of the simulated StorCLI's scenarios and the real StorCLI outputs in
# ../shared/fixtures/storcli (when that folder exists; they are read there, never copied into
# the project), the thresholds files of testdata/ and contrib/, and a few texts written here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: seed-corpora.sh OUT}
fixtures=${VORNALT_SHARED_FIXTURES:-$root/../shared/fixtures/storcli}
fixtures2=${VORNALT_SHARED_FIXTURES2:-$root/../shared/fixtures/storcli2}
rm -rf "$out"
targets=(controllers enclosures slots bbus cachevaults system slot_keys config_json config_yaml
         config_toml config_xml options verinfo semver storcli2_controllers storcli2_drives
         storcli2_system)
for t in "${targets[@]}"; do mkdir -p "$out/$t"; done

n=0
# seed TARGET FILE: a copy of FILE, under a name of its own.
seed() {
  n=$((n + 1))
  cp "$2" "$out/$1/seed-$n-$(basename "$2")"
}
# text TARGET FORMAT [ARGS...]: printf's output as one seed.
text() {
  n=$((n + 1))
  # shellcheck disable=SC2059 # the format is ours
  printf "$2" "${@:3}" >"$out/$1/text-$n"
}

# The scenarios' reports, by the target they answer; a scenario that plays StorCLI2 (a file
# "dialect" along its base chain) seeds StorCLI2's targets.
storcli2_scenario() {
  local dir=$1
  for _ in 1 2 3 4; do
    [ -e "$dir/dialect" ] && return 0
    [ -e "$dir/base" ] || return 1
    dir="$dir/$(head -n1 "$dir/base")"
  done
  return 1
}
for f in "$root"/testdata/scenarios/*/*.json; do
  name=$(basename "$f" .json)
  if storcli2_scenario "$(dirname "$f")"; then
    case "$name" in
      show) seed storcli2_system "$f" ;;
      *_*) seed storcli2_drives "$f" ;;
      *) seed storcli2_controllers "$f" ;;
    esac
    continue
  fi
  case "$name" in
    show) seed system "$f" ;;
    *_bbu) seed bbus "$f" ;;
    *_cv) seed cachevaults "$f" ;;
    *_*_*) seed slots "$f" ;;
    *_*) seed enclosures "$f" ;;
    *) seed controllers "$f" ;;
  esac
done

# Real outputs: one folder per report; the rejected ones name their report first.
if [ -d "$fixtures" ]; then
  for pair in controllers:controllers enclosures:enclosures slots:slots bbus:bbus \
              cvs:cachevaults system:system; do
    for f in "$fixtures/${pair%%:*}"/*.json; do [ -e "$f" ] && seed "${pair#*:}" "$f"; done
  done
  for f in "$fixtures"/rejected/*.json; do
    seed "$(basename "$f" | cut -d_ -f1)" "$f"
  done
fi

# Real StorCLI2 and PercCli2 outputs.
if [ -d "$fixtures2" ]; then
  for pair in controllers:storcli2_controllers slots:storcli2_drives system:storcli2_system; do
    for f in "$fixtures2/${pair%%:*}"/*.json; do [ -e "$f" ] && seed "${pair#*:}" "$f"; done
  done
fi

# Reports that once failed or crashed the check.
text controllers '{"Controllers":[{"Command Status":{"Controller":0},"Response Data":{"HwCfg":{"Vendor Counter":18446744073709551616,"ROC temperature(Degree Celsius)":41}}}]}'
text controllers '{"Controllers":[0,0,0,{},{"Response Data":{}}]}'
text system '{"Controllers":[{"Response Data":{"Number of Controllers":1,"x":1e400,"y":-9223372036854775809}}]}'
text slots '{"Controllers":[{"Response Data":{"Drive /c0/e252/s1 - Detailed Information":{"Drive /c0/e252/s1 State":{"Drive Temperature":"41C\xc2\xa0(105.80 F)","Media Error Count":123456789012345678901234567890}}}}]}'

# Drive and enclosure keys as StorCLI writes them, some with their value after a NUL byte.
for f in "$root"/testdata/scenarios/demo/cALL_eALL_sALL.json "$root"/testdata/scenarios/demo/cALL_eALL.json \
         "$fixtures"/slots/*.json "$fixtures"/enclosures/*.json; do
  [ -e "$f" ] || continue
  while IFS= read -r key; do text slot_keys "%s" "$key"; done < <(
    grep -oE '"(Drive|Enclosure) /[^"]*"[[:space:]]*:' "$f" | sed -E 's/^"//; s/"[[:space:]]*:$//' |
      sort -u | head -5)
done
text slot_keys 'Drive /c0/e252/s1\0[{"EID:Slt":"252:1","DID":4,"State":"Onln","DG":0}]'
text slot_keys 'Drive /c0/e252/s1 - Detailed Information\0{"Drive /c0/e252/s1 State":{"Shield Counter":0}}'
text slot_keys '"Drive /c0/e252/s1"'
text slot_keys '0/252/1'

# Thresholds files by format.
for f in "$root"/testdata/config/* "$root"/testdata/e2e/config/* "$root"/contrib/thresholds/*; do
  case "$f" in
    *.json) seed config_json "$f" ;;
    *.yaml | *.yml) seed config_yaml "$f" ;;
    *.toml | *.ini | *.conf) seed config_toml "$f" ;;
    *.xml) seed config_xml "$f" ;;
  esac
done
text config_toml 'Warning.PhysicalTemp = 40\n[Critical]\nPhysicalTemp = 45\n'

# Command lines: the width, then environment lines and words.
text options '80\nvornalt\n-dD\n--cfg=thresholds.json\n'
text options '0\nvornalt\n-s"C:\\\\Program Files\\\\storcli64.exe"\nVORNALT_DEBUG=true\n'
text options '120\nvornalt\n-h\n'
text options '40\n/usr/lib/nagios/plugins/vornalt\n-t\n--\n-v\nVORNALT_CFG=~/t.yaml\nVORNALT_DEFAULTS=0\n'

# StorCLI versions and semantic versions.
while IFS= read -r v; do text verinfo "%s" "$v"; done < <(
  grep -rhoaE '"CLI Version" *: *"[^"]*"' "$root"/testdata/scenarios "$fixtures" 2>/dev/null |
    sed -E 's/.*: *"([^"]*)"/\1/' | sort -u)
text verinfo '007.2705.0000.0000\xc2\xa0Aug 24, 2023'
text verinfo 'July 1, 2019'
text semver 'v1.2.3\0v1.2.3-rc.1+build.5'
text semver 'v7.2705.0+0000.20230824\0v7'
text semver 'v1.0.0-alpha.beta\0v1.0.0-alpha.1'
