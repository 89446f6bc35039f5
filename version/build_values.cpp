/*
 * Hands the macros of the generated header to the rest of the program as one BuildValues object.
 */
#include "version/build_info.h"

// Written by cmake/BuildInfoGen.cmake at build time, only when the values change.
#include "vornalt_build_values.h"

namespace vornalt::version {

BuildValues compiledBuildValues() {
  // Designated initializers must follow the declaration order of BuildValues, so a field moved
  // there has to move here too.
  return BuildValues{
      .sourceControl = VORNALT_SOURCE_CONTROL,
      .projectVersion = VORNALT_PROJECT_VERSION,
      .version = VORNALT_VERSION,
      .commitHash = VORNALT_COMMIT_HASH,
      .commitShort = VORNALT_COMMIT_SHORT,
      .numCommitsAfterTag = VORNALT_NUM_COMMITS_AFTER_TAG,
      .isDirty = VORNALT_IS_DIRTY,
      .buildTime = VORNALT_BUILD_TIME,
      .buildUser = VORNALT_BUILD_USER,
      .buildSudoUser = VORNALT_BUILD_SUDO_USER,
      .buildHost = VORNALT_BUILD_HOST,
      .repoUri = VORNALT_REPO_URI,
  };
}

}  // namespace vornalt::version
