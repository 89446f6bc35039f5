# Settings per package generator, read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "RPM")
  # RHEL and its rebuilds keep plugins in lib64, where their nagios-plugins packages and
  # Icinga's PluginDir are; the install rules take the folder from here (cmake/Packaging.cmake).
  set(CPACK_CUSTOM_INSTALL_VARIABLES "VORNALT_PLUGINDIR=lib64/nagios/plugins")
endif()
