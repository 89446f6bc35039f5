#pragma once

// The six report targets: the input is one StorCLI report. It must decode or fail cleanly,
// with the heap it takes within a multiple of its size; what decodes is then evaluated, as a
// check would, together with the demo system's other five reports, and rendered.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "check/output.h"
#include "check/status.h"
#include "config/params.h"
#include "fuzz/harness.h"
#include "storcli/fetch.h"

namespace vornalt::fuzz {

// The heap a decode may take: simdjson's document (some 15 bytes per input byte), the
// decoder's record budget (8 per byte and 1 MiB) and the texts, with room to spare.
inline std::size_t decodeHeapLimit(std::size_t inputSize) {
  return 32 * inputSize + (std::size_t{4} << 20);
}

// The demo system's six reports, decoded once.
inline Source& demoSource() {
  static Source* src = [] {
    const std::filesystem::path dir = std::filesystem::path(VORNALT_TESTDATA) / "scenarios/demo";
    auto load = [&](const char* name, auto& set) {
      std::ifstream in(dir / name, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      require(storcli::decodeReport(bytes, set.emplace()).ok(), "the demo reports decode");
    };
    auto* s = new Source;
    load("cALL.json", s->Controller);
    load("cALL_eALL.json", s->Enclosures);
    load("cALL_eALL_sALL.json", s->Slots);
    load("cALL_bbu.json", s->BBUs);
    load("cALL_cv.json", s->CVs);
    load("show.json", s->System);
    return s;
  }();
  return *src;
}

// field: the member of Source that the report fills.
template <auto field>
int fuzzReport(const std::uint8_t* data, std::size_t size) {
  using Set =
      typename std::remove_reference_t<decltype(std::declval<Source&>().*field)>::value_type;
  const std::string_view bytes = asText(data, size);
  Set set;
  {
    HeapPeak heap;
    const Expected<void> decoded = storcli::decodeReport(bytes, set);
    require(heap.bytes() <= decodeHeapLimit(size),
            "a decode's heap stays within 32 times its input");
    if (!decoded) return 0;
  }

  static const StatusParams params = Defaults();
  Source& demo = demoSource();
  Status status;
  status.Thresholds = &params;
  std::swap(status.Source, demo);
  std::optional<Set> kept = std::exchange(status.Source.*field, std::move(set));
  if (status.Check()) (void)renderOutput(status);
  status.Source.*field = std::move(kept);
  std::swap(status.Source, demo);
  return 0;
}

}  // namespace vornalt::fuzz
