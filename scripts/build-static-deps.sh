#!/usr/bin/env bash
# Builds simdjson as a static library for the Linux program from Debian's own source package
# into build/static-deps/prefix, which the presets search first. Debian ships yaml-cpp and
# pugixml as static libraries too, and toml++ is header-only; simdjson it ships only as a shared
# one. With all four static, the program links them and the C++ runtime in (VORNALT_STATIC) and
# starts without loading and relocating six shared libraries. Without this prefix the presets
# link the shared libraries as a plain build does.
# The prefix is kept while the package version and the compiler stay the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${VORNALT_STATIC_DEPS:-$root/build/static-deps}
prefix=$deps/prefix
jobs=${VORNALT_JOBS:-2}

log() { echo "build-static-deps: $*" >&2; }

# shellcheck source=scripts/apt-helpers.sh
. "$root/scripts/apt-helpers.sh"

install_missing dpkg-dev cmake ninja-build g++ libsimdjson-dev

# The source must be the version whose header the shared library's package installed.
version=$(dpkg-query -W -f='${Version}' libsimdjson-dev)
key="simdjson $version
compiler $(g++ -dumpfullversion)"
if [ -f "$prefix/.versions" ] && [ "$(cat "$prefix/.versions")" = "$key" ]; then
  exit 0
fi

enable_deb_src

log "building a static simdjson $version into $prefix"
rm -rf "$deps/src" "$deps/build" "$prefix"
mkdir -p "$deps/src" "$deps/build" "$prefix"
(cd "$deps/src" && apt-get source -q -o APT::Sandbox::User=root "simdjson=$version" >/dev/null)
dir=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name 'simdjson-*' | head -n1)
[ -n "$dir" ] || { log "no unpacked source for simdjson"; exit 1; }
# Position-independent, as the program is; optimised as the presets' release builds are.
cmake -S "$dir" -B "$deps/build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DBUILD_SHARED_LIBS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
  >"$deps/build.log"
cmake --build "$deps/build" -j "$jobs" >>"$deps/build.log"
cmake --install "$deps/build" >>"$deps/build.log"
rm -rf "$deps/build" "$deps/src"
echo "$key" >"$prefix/.versions"
log "done"
