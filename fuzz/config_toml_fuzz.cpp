// A thresholds file in TOML.

#include "fuzz/config_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vornalt::fuzz::fuzzConfig(data, size, "thresholds.toml");
}
