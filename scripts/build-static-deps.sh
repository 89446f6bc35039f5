#!/usr/bin/env bash
# Builds simdjson and pugixml as static libraries for the Linux program from Debian's own source
# packages into build/static-deps/prefix, which the presets search first. Debian ships yaml-cpp
# as a static library too, and toml++ is header-only; simdjson it ships only as a shared one.
# With all four static, the program links them and the C++ runtime in (VORNALT_STATIC) and
# starts without loading and relocating six shared libraries. Debian's static pugixml carries
# XPath, which nothing here uses and whose one call into libm (fmod) would make every run load
# libm; ours is built without it. Without this prefix the presets link the shared libraries as a
# plain build does.
# The prefix is kept while the package versions and the compiler stay the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${VORNALT_STATIC_DEPS:-$root/build/static-deps}
prefix=$deps/prefix
jobs=${VORNALT_JOBS:-2}

log() { echo "build-static-deps: $*" >&2; }

# shellcheck source=scripts/apt-helpers.sh
. "$root/scripts/apt-helpers.sh"

"$root/scripts/apt-install" dpkg-dev cmake ninja-build g++ libsimdjson-dev libpugixml-dev

# The sources must be the versions whose headers the -dev packages installed.
simdjson_version=$(dpkg-query -W -f='${Version}' libsimdjson-dev)
pugixml_version=$(dpkg-query -W -f='${Version}' libpugixml-dev)
key="simdjson $simdjson_version
pugixml $pugixml_version
compiler $(g++ -dumpfullversion)"
if [ -f "$prefix/.versions" ] && [ "$(cat "$prefix/.versions")" = "$key" ]; then
  exit 0
fi

enable_deb_src

rm -rf "$deps/src" "$deps/build" "$prefix"
mkdir -p "$deps/src" "$prefix"

# build_static PACKAGE VERSION CMAKE_OPTION...: fetches the source package and installs a
# static, position-independent (as the program is) release build of it into the prefix.
build_static() {
  local package=$1 version=$2 dir
  shift 2
  log "building a static $package $version into $prefix"
  (cd "$deps/src" && apt-get source -q -o APT::Sandbox::User=root "$package=$version" >/dev/null)
  dir=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n1)
  [ -n "$dir" ] || { log "no unpacked source for $package"; exit 1; }
  rm -rf "$deps/build"
  cmake -S "$dir" -B "$deps/build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$deps/build-$package.log"
  cmake --build "$deps/build" -j "$jobs" >>"$deps/build-$package.log"
  cmake --install "$deps/build" >>"$deps/build-$package.log"
}

build_static simdjson "$simdjson_version" -DSIMDJSON_DEVELOPER_MODE=OFF
build_static pugixml "$pugixml_version" -DPUGIXML_NO_XPATH=ON
rm -rf "$deps/build" "$deps/src"
echo "$key" >"$prefix/.versions"
log "done"
