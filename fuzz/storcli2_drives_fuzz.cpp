// StorCLI2's drive report (/cALL/eALL/sALL show all J), decoded and evaluated.

#include "fuzz/report_fuzz.h"
#include "storcli/storcli2_drives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vornalt::fuzz::fuzzReport<vornalt::storcli::Drives2, &vornalt::Source::Slots>(data, size);
}
