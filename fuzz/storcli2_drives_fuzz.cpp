// StorCLI2's drive report (/cALL/eALL/sALL show all J), decoded and evaluated.

#include "fuzz/report_fuzz.h"
#include "storcli/v2/drives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vornalt::fuzz::fuzzReport<vornalt::storcli::v2::Drives, &vornalt::Source::Slots>(data,
                                                                                          size);
}
