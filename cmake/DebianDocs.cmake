# The documents every Debian package carries in /usr/share/doc/vornalt: a changelog (one entry
# for the project version, dated like the build information: SOURCE_DATE_EPOCH, else the
# commit's time) and a copyright file with the notices of the libraries the program links in.
# Written when CMake configures; the RPM carries them too.
set(dir "${PROJECT_BINARY_DIR}/package-docs")
file(MAKE_DIRECTORY "${dir}")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT epoch MATCHES "^[0-9]+$")
    string(TIMESTAMP epoch "%s" UTC)
  endif()
endif()
execute_process(COMMAND date -u -R -d "@${epoch}" OUTPUT_VARIABLE date
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${dir}/changelog" "vornalt (${PROJECT_VERSION}) unstable; urgency=medium

  * Version ${PROJECT_VERSION}.

 -- ${VORNALT_PACKAGE_CONTACT}  ${date}
")
# -n: no name and time in the header, so that two builds give the same file.
execute_process(COMMAND gzip -9nc "${dir}/changelog" OUTPUT_FILE "${dir}/changelog.gz"
  COMMAND_ERROR_IS_FATAL ANY)

# The program links these in (cmake/StaticLink.cmake); their licenses ask that their notices
# travel with it. Debian's copyright files of their packages carry them.
set(copyright "vornalt

Copyright: the Vornalt developers

The program links in simdjson, yaml-cpp, toml++ and pugixml, and GCC's C++ runtime
(GCC Runtime Library Exception). The copyright files of their Debian packages follow.
")
foreach(package libsimdjson-dev libyaml-cpp-dev libtomlplusplus-dev libpugixml-dev)
  set(file "/usr/share/doc/${package}/copyright")
  if(EXISTS "${file}")
    file(READ "${file}" text)
    string(APPEND copyright "\n---- ${package}\n\n${text}")
  else()
    string(APPEND copyright "\n---- ${package}: see that package's copyright file\n")
  endif()
endforeach()
file(WRITE "${dir}/copyright" "${copyright}")

install(FILES "${dir}/changelog.gz" "${dir}/copyright" DESTINATION "${VORNALT_INSTALL_DOCDIR}")
