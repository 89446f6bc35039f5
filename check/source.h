#pragma once

#include <optional>

#include "storcli/bbus.h"
#include "storcli/cachevaults.h"
#include "storcli/controllers.h"
#include "storcli/enclosures.h"
#include "storcli/slots.h"
#include "storcli/system.h"

namespace vornalt {

// The decoded StorCLI data sets of one run; absent until gathered.
struct Source {
  std::optional<storcli::Controllers> Controller;
  std::optional<storcli::Enclosures> Enclosures;
  std::optional<storcli::Slots> Slots;
  std::optional<storcli::BBUs> BBUs;
  std::optional<storcli::CacheVaults> CVs;
  std::optional<storcli::System> System;
};

}  // namespace vornalt
