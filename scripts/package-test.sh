#!/usr/bin/env bash
# Builds the Debian package and the RPM from the release build (build/release). The .deb must
# pass lintian without errors; it is installed with dpkg, the installed plugin run (test mode,
# then the demo against the simulated StorCLI), removed and purged, and none of its files may
# be left. The RPM's file list and dependencies are checked; it is installed into a scratch
# root with a database of its own (the host's rpm database stays untouched), its plugin run
# the same way from there, and removed again. Needs root.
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
# dpkg-shlibdeps computes the .deb's dependencies, rpmbuild builds the RPM.
scripts/apt-install dpkg-dev lintian rpm

work=$(mktemp -d)
cleanup() {
  if installed; then dpkg -P vornalt >/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Debian's rpm keeps its database in $HOME/.rpmdb, and rpmbuild opens it: every rpm call here
# gets a home of its own, so that the host's database stays untouched.
mkdir "$work/home"
rpm() { HOME=$work/home command rpm "$@"; }

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
rm -f build/release/vornalt_*.deb build/release/vornalt-*.rpm
(cd build/release && HOME=$work/home cpack -G 'DEB;RPM' >/dev/null)
debs=(build/release/vornalt_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "package-test: $(basename "$deb"), Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no computed dependencies"
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' <<<"$listing")
# The files every Linux package carries, below its plugin folder and /usr/share.
shared_files=(/usr/share/vornalt/icinga2/vornalt.conf /usr/share/doc/vornalt/README.md
              /usr/share/doc/vornalt/sudoers/vornalt /usr/share/doc/vornalt/copyright
              /usr/share/vornalt/thresholds/thresholds.{json,toml,xml,yaml})
for want in "$plugin" "${shared_files[@]}" /usr/share/doc/vornalt/changelog.gz; do
  grep -qx "$want" <<<"$files" || fail "$want is not in the .deb"
done
# The sudoers example is read by root alone, as it will be in /etc/sudoers.d.
grep -qE '^-r--r----- root/root .* \./usr/share/doc/vornalt/sudoers/vornalt$' <<<"$listing" ||
  fail "the sudoers example is not root's with mode 0440"

# lintian: an error (or lintian failing) fails, warnings are shown.
status=0
lint=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) || status=$?
lint=$(grep -v '^running with root privileges' <<<"$lint" || true)
[ -z "$lint" ] || echo "$lint"
[ "$status" -eq 0 ] && ! grep -q '^E:' <<<"$lint" ||
  fail "lintian finds errors in $(basename "$deb") (status $status)"
echo "package-test: lintian: no errors"

sim=$root/build/release/tools/storcli-sim/storcli-sim

# run_installed PLUGIN: test mode and the demo against the simulated StorCLI. Runs in $work,
# where the plugin's log file goes.
run_installed() {
  local plugin=$1 status out want
  (
    cd "$work"
    # Test mode: StorCLI's default path exists or not (exit 0 or 1), the simulator does.
    status=0
    out=$(timeout -k 5 60 "$plugin" -t) || status=$?
    want=1
    [ -e /opt/MegaRAID/storcli/storcli64 ] && want=0
    [ "$status" -eq "$want" ] || fail "$plugin -t exited $status, not $want: $out"
    grep -qx $'StorCLI Path:\t/opt/MegaRAID/storcli/storcli64' <<<"$out" ||
      fail "$plugin -t printed: $out"
    out=$(timeout -k 5 60 "$plugin" -t -s"$sim") || fail "-t with the simulator exited $?: $out"
    grep -qx 'StorCLI Exists: true' <<<"$out" || fail "-t with the simulator printed: $out"

    # The demo, byte for byte as the tests expect it (status lines there joined by LF).
    status=0
    STORCLI_SIM_SCENARIO=$root/testdata/scenarios/demo timeout -k 5 60 "$plugin" -s"$sim" \
      >demo.out || status=$?
    [ "$status" -eq 0 ] || fail "the demo exited $status"
    tr -d '\r' <demo.out | cmp -s - "$root/testdata/e2e/demo.txt" ||
      fail "the demo's output differs"
    [ "$(tr -cd '\r' <demo.out | wc -c)" -eq "$(($(wc -l <"$root/testdata/e2e/demo.txt") - 1))" ] ||
      fail "the demo's status lines are not joined by CR LF"
  )
  echo "package-test: $plugin passes -t and the demo"
}

dpkg -i "$deb"
run_installed "$plugin"
dpkg --purge vornalt >/dev/null
installed && fail "vornalt is still installed"
while read -r f; do
  [ -e "$f" ] && fail "$f is left after purge"
done <<<"$files"
for d in /usr/share/vornalt /usr/share/doc/vornalt; do
  [ -e "$d" ] && fail "$d is left after purge"
done
echo "package-test: the .deb installed and removed cleanly"

# The RPM: the plugin where RHEL keeps plugins, the same files beside it, the documents marked.
rpms=(build/release/vornalt-*.rpm)
[ ${#rpms[@]} -eq 1 ] && [ -f "${rpms[0]}" ] || fail "expected one .rpm, found: ${rpms[*]}"
rpm=${rpms[0]}
rplugin=/usr/lib64/nagios/plugins/vornalt
rfiles=$(rpm -qlp "$rpm")
for want in "$rplugin" "${shared_files[@]}"; do
  grep -qx "$want" <<<"$rfiles" || fail "$want is not in the RPM"
done
if grep -E '^/usr/lib/nagios|^/usr/(bin|sbin|lib64|share|share/doc)$' <<<"$rfiles"; then
  fail "the RPM holds the files above or claims a folder of the system"
fi
docs=$(rpm -qdp "$rpm")
for want in /usr/share/doc/vornalt/README.md /usr/share/doc/vornalt/sudoers/vornalt; do
  grep -qx "$want" <<<"$docs" || fail "$want is not marked as a document"
done
modes=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILEUSERNAME} %{FILENAMES}\n]' "$rpm")
grep -qx -- '-r--r----- root /usr/share/doc/vornalt/sudoers/vornalt' <<<"$modes" ||
  fail "the sudoers example is not root's with mode 0440 in the RPM"
# Dependencies: glibc's libraries and rpm's own features only; the rest is linked in.
requires=$(rpm -qpR "$rpm")
echo "package-test: $(basename "$rpm") requires:" $requires
grep -q '^libc\.so\.6' <<<"$requires" || fail "the RPM does not name glibc: $requires"
glibc='^(libc\.so\.6|ld-linux-x86-64\.so\.2)(\(\)|\(GLIBC_[0-9A-Z_.]+\))\(64bit\)$'
others=$(grep -vE "$glibc|^rtld\\(GNU_HASH\\)$|^rpmlib\\(" <<<"$requires" || true)
[ -z "$others" ] || fail "the RPM requires more than glibc: $others"

# Into a scratch root with its own database: --nodeps, as that root has no glibc package.
# (--force-debian: Debian's rpm otherwise warns that alien is the way onto Debian.)
rroot=$work/rpm-root
rdb=(--root "$rroot" --dbpath /var/lib/rpm)
rpm "${rdb[@]}" --initdb
rpm "${rdb[@]}" --force-debian -i --nodeps "$rpm"
rpm "${rdb[@]}" -q vornalt >/dev/null || fail "the scratch root's database lacks vornalt"
[ "$(stat -c %a "$rroot/usr/share/doc/vornalt/sudoers/vornalt")" = 440 ] ||
  fail "the installed sudoers example is not mode 0440"
run_installed "$rroot$rplugin"
rpm "${rdb[@]}" --force-debian -e vornalt
rpm "${rdb[@]}" -q vornalt >/dev/null && fail "vornalt is still in the scratch root's database"
left=$(find "$rroot" -path "$rroot/var" -prune -o ! -type d -print)
[ -z "$left" ] || fail "left in the scratch root after rpm -e: $left"
echo "package-test: the RPM installed into a scratch root, ran and was removed cleanly"
