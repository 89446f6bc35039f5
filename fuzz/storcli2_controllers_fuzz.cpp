// StorCLI2's controller report (/cALL show all J), decoded and evaluated: its controllers, and
// the enclosure, BBU and CacheVault sets it holds in place of reports of their own.

#include "fuzz/report_fuzz.h"
#include "storcli/report_decode.h"
#include "storcli/v2/controllers.h"

// Decodes the input under a heap limit and compares the outcome with a whole parse, then lends the
// decoded sets to the demo source for one evaluation. Text that fails to decode still goes through
// both checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vornalt;
  const std::string_view bytes = fuzz::asText(data, size);
  storcli::ControllerReport report;
  {
    fuzz::HeapPeak heap;
    auto decoded = storcli::decodeReport<storcli::v2::Controllers>(bytes);
    // The figure is taken before the whole-parse comparison, so that what the comparison allocates
    // stays out of it.
    fuzz::require(heap.bytes() <= fuzz::decodeHeapLimit(size),
                  "a decode's heap stays within 32 times its input");
    fuzz::requireWholeParseAgrees(bytes, decoded);
    if (!decoded) return 0;
    report = std::move(*decoded);
  }

  static const StatusParams params = defaults();
  Source& demo = fuzz::demoSource();
  Status status;
  status.Thresholds = &params;
  std::swap(status.Source, demo);
  Source kept;
  // Each exchange parks a demo set in kept while the report's takes its place; the other demo sets
  // stay as they are.
  kept.Controller = std::exchange(status.Source.Controller, std::move(report.controllers));
  kept.Enclosures = std::exchange(status.Source.Enclosures, std::move(report.enclosures));
  kept.BBUs = std::exchange(status.Source.BBUs, std::move(report.bbus));
  kept.CVs = std::exchange(status.Source.CVs, std::move(report.cvs));
  if (status.check({})) (void)renderOutput(status);
  // The parked sets return before the swap, so demo gets its own sets back, not this input's.
  status.Source.Controller = std::move(kept.Controller);
  status.Source.Enclosures = std::move(kept.Enclosures);
  status.Source.BBUs = std::move(kept.BBUs);
  status.Source.CVs = std::move(kept.CVs);
  std::swap(status.Source, demo);
  return 0;
}
