// An enclosure report (/cALL/eALL show all J), decoded and evaluated.

#include "fuzz/report_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vornalt::fuzz::fuzzReport<vornalt::storcli::v7::Enclosures, &vornalt::Source::Enclosures>(
      data, size);
}
