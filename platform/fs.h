#pragma once

#include <string>
#include <string_view>

#include "util/result.h"

namespace vornalt::platform {

// The home directory of the current user (user empty) or of the named user.
Result<std::string> homeDir(std::string_view user);

// The current working directory.
Result<std::string> currentDir();

// Whether path names any file-system object (a directory counts). Not found is false
// without an error; any other failure of the examination is an error.
Result<bool> pathExists(const std::string& path);

}  // namespace vornalt::platform
