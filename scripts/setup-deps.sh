#!/usr/bin/env bash
# Installs the Debian packages the Linux build and tests need, only when one is missing:
# compilers and libraries, sudo (the tests that run StorCLI through it), then the package tools
# (lintian for the .deb, rpm's rpmbuild for the RPM, wixl and msitools for the Windows
# installer).
set -euo pipefail
exec "$(dirname "$0")/apt-install" cmake ninja-build g++ clang clang-14 libclang-rt-14-dev llvm-14 \
  git pkg-config libsimdjson-dev libyaml-cpp-dev libtomlplusplus-dev libpugixml-dev libgtest-dev \
  libgmock-dev libbenchmark-dev sudo \
  dpkg-dev lintian rpm wixl msitools
