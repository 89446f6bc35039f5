// A thresholds file in XML.

#include "fuzz/config_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vornalt::fuzz::fuzzConfig(data, size, "thresholds.xml");
}
