#!/usr/bin/env bash
# Installs the Debian packages the Linux build and tests need, only when one is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang clang-14 libclang-rt-14-dev llvm-14 git pkg-config libsimdjson-dev
      libyaml-cpp-dev libtomlplusplus-dev libpugixml-dev libgtest-dev libgmock-dev
      libbenchmark-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup-deps: missing packages (${missing[*]}); run as root to install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
