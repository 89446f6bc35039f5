# Install layout and packages. On Linux the plugin goes where Debian's plugin packages put
# theirs (Icinga's PluginDir; the RPM puts it where RHEL's do), the CheckCommand and the
# sample thresholds under share/vornalt, the documents under share/doc/vornalt. The Windows zip
# holds vornalt.exe beside the same files, all in one folder; the MSI (target msi) is made
# from that layout by cmake/BuildMsi.cmake.
include(GNUInstallDirs)

# ---- Layout
# The packages' maintainer; the default is no working address (a reserved domain): a release
# names its own.
set(VORNALT_PACKAGE_CONTACT "Vornalt developers <vornalt@example.invalid>"
    CACHE STRING "Maintainer of the packages, as \"Name <address>\"")
if(WIN32)
  set(VORNALT_INSTALL_PLUGINDIR ".")
  set(VORNALT_INSTALL_SHAREDIR ".")
  set(VORNALT_INSTALL_DOCDIR ".")
else()
  set(VORNALT_INSTALL_PLUGINDIR "lib/nagios/plugins"
      CACHE STRING "Where the plugin is installed, relative to the prefix (Icinga's PluginDir)")
  set(VORNALT_INSTALL_SHAREDIR "${CMAKE_INSTALL_DATADIR}/vornalt")
  set(VORNALT_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/vornalt")
endif()

# ---- The program
if(WIN32)
  install(TARGETS vornalt RUNTIME DESTINATION "${VORNALT_INSTALL_PLUGINDIR}")
else()
  # The plugin folder is chosen when the install runs: a package generator may set
  # VORNALT_PLUGINDIR (the RPM does, in cmake/CPackOptions.cmake).
  install(CODE "if(NOT DEFINED VORNALT_PLUGINDIR)
  set(VORNALT_PLUGINDIR \"${VORNALT_INSTALL_PLUGINDIR}\")
endif()")
  install(TARGETS vornalt RUNTIME DESTINATION "\${VORNALT_PLUGINDIR}")
endif()

# ---- Icinga's configuration and the samples
install(FILES "${PROJECT_SOURCE_DIR}/contrib/icinga2/vornalt.conf"
        DESTINATION "${VORNALT_INSTALL_SHAREDIR}/icinga2")
install(FILES "${PROJECT_SOURCE_DIR}/contrib/icinga2/director-basket.json"
        DESTINATION "${VORNALT_INSTALL_SHAREDIR}/icinga2")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/contrib/thresholds/"
        DESTINATION "${VORNALT_INSTALL_SHAREDIR}/thresholds")

# ---- Documents
install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${VORNALT_INSTALL_DOCDIR}")
if(NOT WIN32)
  # The sudoers example stays a document: the administrator copies it to /etc/sudoers.d.
  install(FILES "${PROJECT_SOURCE_DIR}/contrib/sudoers/vornalt"
          DESTINATION "${VORNALT_INSTALL_DOCDIR}/sudoers"
          PERMISSIONS OWNER_READ GROUP_READ)
  include(cmake/DebianDocs.cmake)
endif()

# ---- Packages
set(CPACK_PACKAGE_NAME vornalt)
# The one version source: the packages carry the version of project(), as the untagged
# program's version does.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Vornalt")
set(CPACK_PACKAGE_CONTACT "${VORNALT_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Monitoring plugin for RAID controllers managed by Broadcom's StorCLI")
set(CPACK_PACKAGE_DESCRIPTION
    "Asks StorCLI for JSON reports on controllers, enclosures, drives, BBUs and
CacheVaults, evaluates them against warning and critical thresholds and reports
in the Icinga/Nagios plugin format. Comes with an Icinga 2 CheckCommand, sample
threshold files and a sudoers example.")
set(CPACK_STRIP_FILES ON)
# Settings per generator, read when cpack runs.
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackOptions.cmake")

# Debian: dependencies from dpkg-shlibdeps.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# RPM: dependencies from rpmbuild's own scan of the program (glibc alone, the rest is linked
# in); the README and the sudoers example marked as documents.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
set(CPACK_RPM_PACKAGE_AUTOREQPROV ON)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_USER_FILELIST
    "%doc /usr/${VORNALT_INSTALL_DOCDIR}/README.md"
    "%doc %attr(0440,root,root) /usr/${VORNALT_INSTALL_DOCDIR}/sudoers/vornalt")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
endif()

include(CPack)

# ---- The Windows installer: cmake --build --preset mingw --target msi
if(WIN32)
  find_program(VORNALT_WIXL wixl)
  find_program(VORNALT_WIXL_HEAT wixl-heat)
  find_program(VORNALT_MSIBUILD msibuild)
  add_custom_target(msi
    COMMAND "${CMAKE_COMMAND}"
            "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
            "-DVERSION=${PROJECT_VERSION}"
            "-DOUTPUT=${PROJECT_BINARY_DIR}/vornalt-${PROJECT_VERSION}-win64.msi"
            "-DWIXL=${VORNALT_WIXL}"
            "-DWIXL_HEAT=${VORNALT_WIXL_HEAT}"
            "-DMSIBUILD=${VORNALT_MSIBUILD}"
            -P "${PROJECT_SOURCE_DIR}/cmake/BuildMsi.cmake"
    COMMENT "Building vornalt-${PROJECT_VERSION}-win64.msi (wixl)"
    VERBATIM)
  add_dependencies(msi vornalt)
endif()
