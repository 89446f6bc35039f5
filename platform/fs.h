#pragma once

#include <string>
#include <string_view>

#include "util/expected.h"

namespace vornalt::platform {

// The home directory of the current user (user empty) or of the named user.
Expected<std::string> homeDir(std::string_view user);

// The current working directory.
Expected<std::string> currentDir();

// Whether path names any file-system object (a directory counts). Not found is false
// without an error; any other failure of the examination is an error.
Expected<bool> pathExists(const std::string& path);

}  // namespace vornalt::platform
