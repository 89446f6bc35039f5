#pragma once

#include <string>
#include <vector>

namespace vornalt::platform {

// Whether paths on this host follow the Windows rules: drive letters, UNC shares and the
// backslash as separator (host_win.cpp), or the POSIX ones (host_posix.cpp).
bool windowsPaths();

// Where StorCLI is installed when neither an option nor the environment names it.
std::string defaultStorcliPath();

// Where StorCLI2 and Dell's PercCli2 install themselves, in the order they are looked for when
// StorCLI is not at defaultStorcliPath().
std::vector<std::string> storcli2Paths();

}  // namespace vornalt::platform
