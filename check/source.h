#pragma once

#include <optional>

#include "storcli/model.h"

namespace vornalt {

// What one run read of StorCLI's reports; a set is absent until gathered.
struct Source {
  std::optional<storcli::ControllerSet> Controller;
  std::optional<storcli::EnclosureSet> Enclosures;
  std::optional<storcli::DriveSet> Slots;
  std::optional<storcli::UnitSet> BBUs;
  std::optional<storcli::UnitSet> CVs;
  std::optional<storcli::OverviewSet> System;
};

}  // namespace vornalt
