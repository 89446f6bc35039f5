// Decoding a large slot report against simdjson's own parse of the same bytes.
//
//   vornalt_bench                  the benchmarks
//   vornalt_bench --generate-only  builds the report and exits (memory baseline)
//   vornalt_bench --parse-once     parses it once with simdjson alone and exits
//   vornalt_bench --decode-once    decodes it once and exits
// The three modes are for measuring peak memory from outside (/usr/bin/time -v).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/large_system.h"
#include "bench/ondemand_walk.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v7/slots.h"

namespace {

using vornalt::storcli::v7::Slots;

// glibc folds freed small blocks into its free lists only when a large block is next asked for.
// Asking for one after freeing a round's records, with the clock stopped, keeps that work out of
// the next round, as a one-shot run never frees anything before it ends.
void settleFreedBlocks() {
  auto large = std::make_unique<char[]>(64 * 1024);
  benchmark::DoNotOptimize(large.get());
}

// Heap bytes in use, small blocks and mapped ones (glibc).
std::size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

const std::string& report() {
  static const std::string bytes = vornalt::bench::slotReport();
  return bytes;
}

// The same bytes with the padding simdjson reads behind its input.
const simdjson::padded_string& paddedReport() {
  static const simdjson::padded_string bytes(report());
  return bytes;
}

// simdjson alone, on input already padded: the decoder's lower bound.
void BM_RawParse(benchmark::State& state) {
  const simdjson::padded_string& bytes = paddedReport();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element doc;
    if (parser.parse(bytes).get(doc) != simdjson::SUCCESS) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond);

// Every value of the same bytes read with simdjson On-Demand, nothing kept: the floor of a
// streaming decoder, built as the plugin is built.
void BM_OnDemandWalk(benchmark::State& state) {
  const simdjson::padded_string& bytes = paddedReport();
  simdjson::ondemand::parser parser;
  std::size_t seen = 0;
  for (auto _ : state) {
    seen = 0;
    if (vornalt::bench::walkDocument(parser, bytes, seen) != simdjson::SUCCESS) {
      state.SkipWithError("walk failed");
    }
    benchmark::DoNotOptimize(seen);
  }
  // Shows that the walk read the whole report: it counts every string byte, among others.
  state.counters["seen"] = static_cast<double>(seen);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OnDemandWalk)->Unit(benchmark::kMillisecond);

// The same walk keeping a copy of every string, as records that own their texts must: the floor
// of a streaming decoder into such records, before any key is looked up or any record built.
// The copies are freed with the clock stopped, as BM_DecodeSlots frees its records.
void BM_OnDemandKeepStrings(benchmark::State& state) {
  const simdjson::padded_string& bytes = paddedReport();
  simdjson::ondemand::parser parser;
  std::size_t seen = 0;
  std::vector<std::string> kept;
  const vornalt::bench::KeepStrings keep{kept};
  // One walk before the clock: the list then has room for every round's strings, so that growing
  // it is not counted.
  if (vornalt::bench::walkDocument(parser, bytes, seen, keep) != simdjson::SUCCESS) {
    state.SkipWithError("walk failed");
  }
  kept.clear();
  settleFreedBlocks();
  for (auto _ : state) {
    seen = 0;
    if (vornalt::bench::walkDocument(parser, bytes, seen, keep) != simdjson::SUCCESS) {
      state.SkipWithError("walk failed");
    }
    state.PauseTiming();
    kept.clear();
    settleFreedBlocks();
    state.ResumeTiming();
  }
  state.counters["seen"] = static_cast<double>(seen);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OnDemandKeepStrings)->Unit(benchmark::kMillisecond);

// Decoding the drive report as a fetch does it: the parse in place, the records and what the
// check reads of them. Each result is
// freed with the clock stopped, as a one-shot run never frees one before the next decode.
void BM_DecodeSlots(benchmark::State& state) {
  const std::string& bytes = report();
  // What one decode's records hold on the heap, for the peak memory floor of bench/ratios.py:
  // measured around a second decode, as the first one also grows the shared parser.
  (void)vornalt::storcli::decodeReport<Slots>(bytes, bytes.capacity());
  {
    const std::size_t before = heapInUse();
    auto slots = vornalt::storcli::decodeReport<Slots>(bytes, bytes.capacity());
    state.counters["record_bytes"] = static_cast<double>(heapInUse()) - static_cast<double>(before);
  }
  for (auto _ : state) {
    auto slots = vornalt::storcli::decodeReport<Slots>(bytes, bytes.capacity());
    if (!slots) state.SkipWithError(slots.error().text().c_str());
    state.PauseTiming();
    { auto gone = std::move(slots); }
    settleFreedBlocks();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSlots)->Unit(benchmark::kMillisecond);

// The same with freeing the records inside the clock: the full cost of a decode in a process
// that keeps running.
void BM_DecodeAndFreeSlots(benchmark::State& state) {
  const std::string& bytes = report();
  for (auto _ : state) {
    auto slots = vornalt::storcli::decodeReport<Slots>(bytes, bytes.capacity());
    if (!slots) state.SkipWithError(slots.error().text().c_str());
    benchmark::DoNotOptimize(slots);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeAndFreeSlots)->Unit(benchmark::kMillisecond);

// One parse or decode for outside measurement of peak memory (/usr/bin/time -v).
int once(bool decode) {
  if (decode) {
    auto slots = vornalt::storcli::decodeReport<Slots>(report());
    if (!slots) {
      std::fprintf(stderr, "%s\n", slots.error().text().c_str());
      return 1;
    }
    std::printf("decoded %zu bytes into %zu drives\n", report().size(), slots->drives.size());
  } else {
    simdjson::dom::parser parser;
    simdjson::dom::element doc;
    if (parser.parse(paddedReport()).get(doc) != simdjson::SUCCESS) return 1;
    std::printf("parsed %zu bytes\n", paddedReport().size());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--parse-once") == 0) return once(false);
  if (argc == 2 && std::strcmp(argv[1], "--decode-once") == 0) return once(true);
  if (argc == 2 && std::strcmp(argv[1], "--generate-only") == 0) {
    std::printf("report: %zu bytes\n", report().size());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
