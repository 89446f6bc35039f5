# Builds the Windows installer from a MinGW build: installs the build into a staging folder
# (the zip's layout, stripped), lists every file there but vornalt.exe as the installer's
# vornalt folder (wixl-heat), and links both with cmake/vornalt.wxs (wixl). Run as:
#   cmake -DBUILD_DIR=... -DVERSION=... -DOUTPUT=...msi [-DWIXL=...] [-DWIXL_HEAT=...]
#         [-DMSIBUILD=...] -P <this>
# The msi target passes the project version; the tests pass another to build an upgrade.
foreach(var BUILD_DIR VERSION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildMsi.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  # Windows Installer compares the first three fields only, each a number.
  message(FATAL_ERROR "BuildMsi.cmake: '${VERSION}' is not a version of three numbers")
endif()
if(NOT DEFINED WIXL)
  set(WIXL wixl)
endif()
if(NOT DEFINED WIXL_HEAT)
  set(WIXL_HEAT wixl-heat)
endif()
if(NOT DEFINED MSIBUILD)
  set(MSIBUILD msibuild)
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ${run_extra})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "BuildMsi.cmake: ${ARGN} failed: ${rc}")
  endif()
endfunction()

set(stage "${OUTPUT}.stage")
file(REMOVE_RECURSE "${stage}")
set(run_extra OUTPUT_QUIET)
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${stage}" --strip)
if(NOT EXISTS "${stage}/vornalt.exe")
  message(FATAL_ERROR "BuildMsi.cmake: the install of ${BUILD_DIR} has no vornalt.exe")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
list(REMOVE_ITEM files vornalt.exe)
list(SORT files)
list(TRANSFORM files PREPEND "./")
list(JOIN files "\n" list)
file(WRITE "${stage}.list" "${list}\n")
# wixl takes the files' sources relative to the folder it runs in.
set(run_extra WORKING_DIRECTORY "${stage}" INPUT_FILE "${stage}.list" OUTPUT_FILE "${stage}.wxs")
run("${WIXL_HEAT}" --prefix ./ --directory-ref VORNALTDIR --component-group Files
    --var var.Stage --win64)
set(run_extra WORKING_DIRECTORY "${stage}")
# The product code follows from the version: a rebuild of one version is the same product, so
# installing it again finds the installed one instead of registering a second copy.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/vornalt.wxs" upgrade_code REGEX "UpgradeCode=\"")
string(REGEX REPLACE ".*UpgradeCode=\"([0-9A-Fa-f-]+)\".*" "\\1" upgrade_code "${upgrade_code}")
string(UUID product_code NAMESPACE "${upgrade_code}" NAME "vornalt ${VERSION}" TYPE SHA1 UPPER)
run("${WIXL}" --arch x64 -D "Version=${VERSION}" -D "ProductCode=${product_code}"
    -D Stage=. -D Win64=yes -o "${OUTPUT}" "${CMAKE_CURRENT_LIST_DIR}/vornalt.wxs" "${stage}.wxs")
# wixl writes an expandable registry value as a plain string; "#%" in the Registry table
# makes it REG_EXPAND_SZ, as the program's own registration writes it.
set(run_extra)
run("${MSIBUILD}" "${OUTPUT}" -q "UPDATE `Registry` SET `Value` = \
'#%%SystemRoot%\\System32\\EventCreate.exe' WHERE `Name` = 'EventMessageFile'")
file(REMOVE_RECURSE "${stage}" "${stage}.list" "${stage}.wxs")
message(STATUS "Built ${OUTPUT}")
