#include "platform/host.h"

namespace vornalt::platform {

bool windowsPaths() {
  return true;
}

std::string defaultStorcliPath() {
  return "C:\\Icinga\\deps\\StorCLI\\storcli64.exe";
}

}  // namespace vornalt::platform
