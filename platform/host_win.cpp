/*
 * Answers the host questions for Windows with fixed values; all three binaries share one folder,
 * and none is checked for existence.
 */
#include "platform/host.h"

namespace vornalt::platform {

bool windowsPaths() {
  return true;
}

std::string defaultStorcliPath() {
  return "C:\\Icinga\\deps\\StorCLI\\storcli64.exe";
}

std::vector<std::string> storcli2Paths() {
  return {"C:\\Icinga\\deps\\StorCLI\\storcli2.exe", "C:\\Icinga\\deps\\StorCLI\\perccli2.exe"};
}

}  // namespace vornalt::platform
