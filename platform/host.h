#pragma once

#include <string>

namespace vornalt::platform {

// Whether paths on this host follow the Windows rules: drive letters, UNC shares and the
// backslash as separator (host_win.cpp), or the POSIX ones (host_posix.cpp).
bool windowsPaths();

// Where StorCLI is installed when neither an option nor the environment names it.
std::string defaultStorcliPath();

}  // namespace vornalt::platform
