# vornalt_build_info(<target>): gives <target> the header vornalt_build_values.h with the
# build-time values. A custom target reruns cmake/BuildInfoGen.cmake on every build, so a new
# commit or a change of the dirty state needs no reconfigure; the script rewrites the header
# only when a value changes, and Ninja's restat then leaves everything else alone.
#
# The project version is that of project(); VORNALT_REPO_URI names the source repository; the
# other values come from git and the build environment. Only the host's cmake and git run, so
# cross builds work the same way.
set(VORNALT_REPO_URI "(unknown)" CACHE STRING "Repository address shown in the build report")

function(vornalt_build_info target)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
  set(header "${dir}/vornalt_build_values.h")
  add_custom_target(${target}_values
    COMMAND "${CMAKE_COMMAND}"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
            "-DPROJECT_VERSION=${PROJECT_VERSION}"
            "-DOUTPUT=${header}"
            "-DREPO_URI=${VORNALT_REPO_URI}"
            -P "${PROJECT_SOURCE_DIR}/cmake/BuildInfoGen.cmake"
    BYPRODUCTS "${header}"
    COMMENT "Checking build information"
    VERBATIM)
  add_dependencies(${target} ${target}_values)
  target_include_directories(${target} PRIVATE "${dir}")
endfunction()
