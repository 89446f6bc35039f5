/*
 * Reads a variable through getenv, copying name first because a string_view need not end in NUL.
 */
#include "platform/env.h"

#include <cstdlib>

namespace vornalt::platform {

std::optional<std::string> getEnv(std::string_view name) {
  const std::string key(name);
  const char* value = std::getenv(key.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace vornalt::platform
