#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vornalt::platform {

// The value of the environment variable name in UTF-8: absent when the variable is not
// defined, an empty text when it is defined but empty.
std::optional<std::string> getEnv(std::string_view name);

}  // namespace vornalt::platform
