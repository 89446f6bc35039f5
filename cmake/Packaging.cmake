# Install layout and packages. On Linux the plugin goes where Debian's plugin packages put
# theirs (Icinga's PluginDir), the CheckCommand and the sample thresholds under share/vornalt,
# the README under share/doc/vornalt; the .deb's dependencies are computed by dpkg-shlibdeps.
# The Windows zip holds vornalt.exe beside the same files, all in one folder.
include(GNUInstallDirs)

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

install(TARGETS vornalt RUNTIME DESTINATION "${VORNALT_INSTALL_PLUGINDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/contrib/icinga2/vornalt.conf"
        DESTINATION "${VORNALT_INSTALL_SHAREDIR}/icinga2")
install(FILES "${PROJECT_SOURCE_DIR}/contrib/icinga2/director-basket.json"
        DESTINATION "${VORNALT_INSTALL_SHAREDIR}/icinga2")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/contrib/thresholds/"
        DESTINATION "${VORNALT_INSTALL_SHAREDIR}/thresholds")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${VORNALT_INSTALL_DOCDIR}")
# An example only, never active: sudo reads /etc/sudoers.d, and 0440 is the mode it wants there.
if(NOT WIN32)
  install(FILES "${PROJECT_SOURCE_DIR}/contrib/sudoers/vornalt"
          DESTINATION "${VORNALT_INSTALL_DOCDIR}/sudoers" PERMISSIONS OWNER_READ GROUP_READ)
endif()

set(CPACK_PACKAGE_NAME vornalt)
# The one version source: the packages carry the version of project(), as the untagged
# program's version does.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Vornalt")
set(CPACK_PACKAGE_CONTACT "Vornalt developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Monitoring plugin for RAID controllers managed by Broadcom's StorCLI")
set(CPACK_PACKAGE_DESCRIPTION
    "Asks StorCLI for JSON reports on controllers, enclosures, drives, BBUs and CacheVaults, \
evaluates them against warning and critical thresholds and reports in the Icinga/Nagios \
plugin format. Comes with an Icinga 2 CheckCommand and sample threshold files.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
endif()

include(CPack)
