# Sourced by the scripts that build libraries from Debian's source packages. The caller
# defines log() first. Packages are installed by scripts/apt-install.

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    log "$1; run as root to install it"
    exit 1
  fi
}

# apt-get source needs deb-src entries: derive them from the machine's own Debian entries.
enable_deb_src() {
  if grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  need_root "no deb-src entry for apt-get source"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/debian-src.sources
  else
    grep '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      >/etc/apt/sources.list.d/debian-src.list
  fi
  apt-get update -q
}
