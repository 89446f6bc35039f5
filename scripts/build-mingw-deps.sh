#!/usr/bin/env bash
# Prepares the Windows cross build: installs MinGW-w64, wine and dpkg-dev when missing, then
# builds simdjson, yaml-cpp, pugixml and googletest as static MinGW libraries from Debian's
# own source packages into build/mingw-deps/prefix (toml++ is header-only and is linked in).
# The prefix is kept while the package versions and the compiler stay the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${VORNALT_MINGW_DEPS:-$root/build/mingw-deps}
prefix=$deps/prefix
toolchain=$root/cmake/mingw-toolchain.cmake
jobs=${VORNALT_JOBS:-2}

log() { echo "build-mingw-deps: $*" >&2; }

# shellcheck source=scripts/apt-helpers.sh
. "$root/scripts/apt-helpers.sh"

"$root/scripts/apt-install" g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev cmake ninja-build libtomlplusplus-dev

# The versions of binary packages built from the same sources key the cache.
candidates() {
  apt-cache policy libsimdjson-dev libyaml-cpp-dev libpugixml-dev googletest libtomlplusplus-dev |
    awk '/^[^ ]/ {name = $1} /Candidate:/ {print name, $2}'
}
versions=$(candidates)
if [ "$(wc -l <<<"$versions")" -ne 5 ] || grep -q '(none)' <<<"$versions"; then
  need_root "package lists are missing"
  apt-get update -q
  versions=$(candidates)
fi
key="$versions
compiler $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
if [ -f "$prefix/.versions" ] && [ "$(cat "$prefix/.versions")" = "$key" ]; then
  exit 0
fi

enable_deb_src

log "building static MinGW libraries into $prefix"
rm -rf "$deps/src" "$deps/build" "$prefix"
mkdir -p "$deps/src" "$deps/build" "$prefix"
(cd "$deps/src" && apt-get source -q -o APT::Sandbox::User=root simdjson yaml-cpp pugixml googletest >/dev/null)

build() {
  local name=$1
  shift
  local dir
  dir=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n1)
  [ -n "$dir" ] || { log "no unpacked source for $name"; exit 1; }
  log "$name ($(basename "$dir"))"
  cmake -S "$dir" -B "$deps/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVORNALT_MINGW_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >"$deps/build/$name.log"
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log"
  cmake --install "$deps/build/$name" >>"$deps/build/$name.log"
}
build simdjson -DSIMDJSON_DEVELOPER_MODE=OFF
build yaml-cpp -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF
build googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# toml++ is header-only; Debian's own CMake package links the Linux library, so the prefix
# gets a header-only one.
ln -sfn /usr/include/toml++ "$prefix/include/toml++"
mkdir -p "$prefix/lib/cmake/tomlplusplus"
cat >"$prefix/lib/cmake/tomlplusplus/tomlplusplusConfig.cmake" <<'CMAKE'
if(NOT TARGET tomlplusplus::tomlplusplus)
  add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
  set_target_properties(tomlplusplus::tomlplusplus PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include"
    INTERFACE_COMPILE_DEFINITIONS "TOML_HEADER_ONLY=1")
endif()
CMAKE

rm -rf "$deps/build" "$deps/src"
echo "$key" >"$prefix/.versions"
log "done"
