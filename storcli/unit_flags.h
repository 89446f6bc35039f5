#pragma once

// The flags of StorCLI's BBU and CacheVault reports ("BBU_Firmware_Status", "Firmware_Status"):
// properties whose value is "Yes" or "No", such as "Replacement required".

#include <optional>
#include <string_view>

#include "storcli/model.h"

namespace vornalt::storcli {

// The condition that a flag raises when its value is "Yes" (in any letter case, blanks
// around it ignored); none when it is anything else or when the flag is routine ("Learn Cycle
// Requested", "Periodic Learn Required", "Transparent Learn") or unknown. The property name
// must match exactly.
std::optional<UnitCondition> raisedFlag(std::string_view property, std::string_view value);

}  // namespace vornalt::storcli
