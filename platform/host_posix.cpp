#include "platform/host.h"

namespace vornalt::platform {

bool windowsPaths() {
  return false;
}

std::string defaultStorcliPath() {
  return "/opt/MegaRAID/storcli/storcli64";
}

}  // namespace vornalt::platform
