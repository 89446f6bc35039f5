# How the Linux program gets its libraries. Linked in (VORNALT_STATIC), simdjson, yaml-cpp,
# pugixml, toml++ and the C++ runtime cost nothing at start-up, where the dynamic linker would
# otherwise load and relocate six shared libraries: a check starts once a minute per host. glibc
# stays shared, as its user database lookups ("~user" paths) load modules of the same glibc.
# The Windows build is fully static through its toolchain file and ignores this.
#
# AUTO links statically where the static libraries are found: Debian ships yaml-cpp's and
# pugixml's; simdjson's, and a pugixml without XPath (and so without libm), come from
# scripts/build-static-deps.sh, whose prefix the presets put first on CMAKE_PREFIX_PATH. A plain
# build without that prefix links the shared libraries.
#
# Sets VORNALT_YAML, VORNALT_TOML and VORNALT_XML (the targets the configuration readers link)
# and defines vornalt_program(<target>), which links a program's C++ runtime as chosen.
set(VORNALT_STATIC AUTO CACHE STRING
    "Link simdjson, yaml-cpp, pugixml, toml++ and the C++ runtime into the program: AUTO, ON, OFF")
set_property(CACHE VORNALT_STATIC PROPERTY STRINGS AUTO ON OFF)

set(VORNALT_YAML yaml-cpp)
set(VORNALT_TOML tomlplusplus::tomlplusplus)
set(VORNALT_XML pugixml::pugixml)
set(vornalt_static_link OFF)

if(NOT WIN32 AND NOT VORNALT_STATIC STREQUAL "OFF")
  get_target_property(simdjson_kind simdjson::simdjson TYPE)
  find_library(VORNALT_YAML_CPP_ARCHIVE NAMES libyaml-cpp.a)
  set(missing)
  if(NOT simdjson_kind STREQUAL "STATIC_LIBRARY")
    list(APPEND missing "simdjson (scripts/build-static-deps.sh)")
  endif()
  if(NOT VORNALT_YAML_CPP_ARCHIVE)
    list(APPEND missing "yaml-cpp")
  endif()
  if(NOT TARGET pugixml::static)
    list(APPEND missing "pugixml")
  endif()
  if(missing)
    if(VORNALT_STATIC STREQUAL "ON")
      message(FATAL_ERROR "VORNALT_STATIC: no static library of ${missing}")
    endif()
    message(STATUS "Linking shared libraries: no static library of ${missing}")
  else()
    set(vornalt_static_link ON)
    message(STATUS "Linking simdjson, yaml-cpp, pugixml, toml++ and the C++ runtime statically")
    add_library(vornalt_yaml_static STATIC IMPORTED)
    get_target_property(yaml_includes yaml-cpp INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(vornalt_yaml_static PROPERTIES
      IMPORTED_LOCATION "${VORNALT_YAML_CPP_ARCHIVE}"
      INTERFACE_INCLUDE_DIRECTORIES "${yaml_includes}")
    set(VORNALT_YAML vornalt_yaml_static)
    # toml++ compiled into the one reader that includes it.
    add_library(vornalt_toml_header_only INTERFACE)
    get_target_property(toml_includes tomlplusplus::tomlplusplus INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(vornalt_toml_header_only SYSTEM INTERFACE ${toml_includes})
    target_compile_definitions(vornalt_toml_header_only INTERFACE TOML_HEADER_ONLY=1)
    set(VORNALT_TOML vornalt_toml_header_only)
    set(VORNALT_XML pugixml::static)
  endif()
endif()
set(VORNALT_STATIC_LINKED ${vornalt_static_link} CACHE INTERNAL "Whether the program links its libraries statically")

# A position-independent program relocates every pointer in its tables at start; packed
# relative relocations (binutils 2.38, glibc 2.36) make that a fraction of the work.
include(CheckLinkerFlag)
if(NOT WIN32)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VORNALT_HAVE_PACKED_RELOCS)
endif()

function(vornalt_program target)
  if(VORNALT_STATIC_LINKED)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(VORNALT_HAVE_PACKED_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
