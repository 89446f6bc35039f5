#pragma once

// The four configuration targets: the input is a thresholds file of one format, laid over the
// defaults; what decodes is turned into device IDs. A failed decode leaves the defaults as
// they were.

#include "config/config.h"
#include "fuzz/harness.h"

namespace vornalt::fuzz {

inline int fuzzConfig(const std::uint8_t* data, std::size_t size, const std::string& path) {
  static const StatusParams kDefaults = defaults();
  StatusParams params = kDefaults;
  if (decodeConfig(asText(data, size), path, params)) {
    (void)toIds(params);
  } else {
    require(params == kDefaults, "a failed decode changes nothing");
  }
  return 0;
}

}  // namespace vornalt::fuzz
