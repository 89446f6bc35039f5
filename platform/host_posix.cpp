/*
 * Answers the host questions for POSIX systems with fixed values; no path is checked for existence
 * here.
 */
#include "platform/host.h"

namespace vornalt::platform {

bool windowsPaths() {
  return false;
}

std::string defaultStorcliPath() {
  return "/opt/MegaRAID/storcli/storcli64";
}

std::vector<std::string> storcli2Paths() {
  return {"/opt/MegaRAID/storcli2/storcli2", "/opt/MegaRAID/perccli2/perccli2"};
}

}  // namespace vornalt::platform
