// StorCLI2's system overview (show all J), decoded and evaluated.

#include "fuzz/report_fuzz.h"
#include "storcli/v2/system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vornalt::fuzz::fuzzReport<vornalt::storcli::v2::System, &vornalt::Source::System>(data,
                                                                                           size);
}
