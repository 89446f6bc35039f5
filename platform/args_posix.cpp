/*
 * Copies the argc words of argv byte for byte, converting nothing.
 */
#include "platform/args.h"

namespace vornalt::platform {

std::vector<std::string> commandLineArgs(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace vornalt::platform
