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
#include "json/parse.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v7/controllers.h"
#include "storcli/v7/enclosures.h"
#include "storcli/v7/slots.h"
#include "storcli/v7/system.h"
#include "storcli/v7/units.h"

namespace vornalt::fuzz {

// The heap a decode may take: simdjson's index of the text (some 4 bytes per input byte) and,
// for a text that does not decode, a whole parse to name its error (some 15), the decoder's
// record budget (8 per byte and 1 MiB) and the texts, with room to spare.
inline std::size_t decodeHeapLimit(std::size_t inputSize) {
  return 32 * inputSize + (std::size_t{4} << 20);
}

// One report of the demo system, decoded into set.
template <class Report, class Set>
void loadDemo(const char* name, std::optional<Set>& set) {
  const std::filesystem::path dir = std::filesystem::path(VORNALT_TESTDATA) / "scenarios/demo";
  std::ifstream in(dir / name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  auto decoded = storcli::decodeReport<Report>(bytes);
  require(decoded.ok(), "the demo reports decode");
  set = std::move(*decoded);
}

// The demo system's six reports, decoded once.
inline Source& demoSource() {
  static Source* src = [] {
    auto* s = new Source;
    loadDemo<storcli::v7::Controllers>("cALL.json", s->Controller);
    loadDemo<storcli::v7::Enclosures>("cALL_eALL.json", s->Enclosures);
    loadDemo<storcli::v7::Slots>("cALL_eALL_sALL.json", s->Slots);
    loadDemo<storcli::v7::BBUs>("cALL_bbu.json", s->BBUs);
    loadDemo<storcli::v7::CacheVaults>("cALL_cv.json", s->CVs);
    loadDemo<storcli::v7::System>("show.json", s->System);
    return s;
  }();
  return *src;
}

// The decoder reads a report once and keeps only what it needs, yet takes just the texts that
// a whole parse takes: where one refuses the input, the decode fails with its very error.
template <class Decoded>
void requireWholeParseAgrees(std::string_view bytes, const Decoded& decoded) {
  const auto parsed = json::check(bytes);
  if (parsed) return;
  require(!decoded.ok(), "a report decodes only where a whole parse takes its text");
  require(decoded.error().text() == parsed.error().text(),
          "a malformed report fails with the whole parse's error");
}

// Report: the records the input decodes into; field: the member of Source that it fills.
template <class Report, auto field>
int fuzzReport(const std::uint8_t* data, std::size_t size) {
  using Set = storcli::SetOf<Report>;
  const std::string_view bytes = asText(data, size);
  Set set;
  {
    HeapPeak heap;
    auto decoded = storcli::decodeReport<Report>(bytes);
    require(heap.bytes() <= decodeHeapLimit(size),
            "a decode's heap stays within 32 times its input");
    requireWholeParseAgrees(bytes, decoded);
    if (!decoded) return 0;
    set = std::move(*decoded);
  }

  static const StatusParams params = defaults();
  Source& demo = demoSource();
  Status status;
  status.Thresholds = &params;
  std::swap(status.Source, demo);
  std::optional<Set> kept = std::exchange(status.Source.*field, std::move(set));
  if (status.check({})) (void)renderOutput(status);
  status.Source.*field = std::move(kept);
  std::swap(status.Source, demo);
  return 0;
}

}  // namespace vornalt::fuzz
