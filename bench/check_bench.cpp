// A whole check of a large system given as bytes (no process is spawned): decode all six
// reports, evaluate every rule and render the output, against simdjson's parse of the same
// bytes. Also the controller report alone (with its TOPOLOGY, VD LIST and PD LIST).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "bench/large_system.h"
#include "check/check.h"
#include "check/output.h"
#include "json/decode.h"
#include "storcli/controllers.h"

namespace {

const vornalt::CheckInputs& inputs() {
  static const vornalt::CheckInputs in = [] {
    vornalt::CheckInputs i;
    i.Ctrl = vornalt::bench::systemReport("cALL.json");
    i.Enc = vornalt::bench::systemReport("cALL_eALL.json");
    i.Slot = vornalt::bench::systemReport("cALL_eALL_sALL.json");
    i.Bbu = vornalt::bench::systemReport("cALL_bbu.json");
    i.Cv = vornalt::bench::systemReport("cALL_cv.json");
    i.Sys = vornalt::bench::systemReport("show.json");
    return i;
  }();
  return in;
}

std::size_t totalBytes() {
  const auto& in = inputs();
  return in.Ctrl->size() + in.Enc->size() + in.Slot->size() + in.Bbu->size() + in.Cv->size() +
         in.Sys->size();
}

// simdjson alone, in place: the reports leave room for its read-ahead behind them.
void parseOnly(benchmark::State& state, const std::string& bytes, simdjson::dom::parser& parser) {
  simdjson::dom::element doc;
  if (parser.parse(simdjson::padded_string_view(bytes)).get(doc) != simdjson::SUCCESS) {
    state.SkipWithError("parse failed");
  }
  benchmark::DoNotOptimize(doc);
}

// simdjson alone over the six reports.
void BM_RawParseAllReports(benchmark::State& state) {
  const auto& in = inputs();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    for (const auto* bytes : {&*in.Ctrl, &*in.Enc, &*in.Slot, &*in.Bbu, &*in.Cv, &*in.Sys}) {
      parseOnly(state, *bytes, parser);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * totalBytes()));
}
BENCHMARK(BM_RawParseAllReports)->Unit(benchmark::kMillisecond);

void BM_WholeCheck(benchmark::State& state) {
  const vornalt::StatusParams params = vornalt::Defaults();
  for (auto _ : state) {
    auto status = vornalt::Check(inputs(), "", &params);
    if (!status) {
      state.SkipWithError(status.error().text().c_str());
      break;
    }
    std::string out = vornalt::renderOutput(*status);
    benchmark::DoNotOptimize(out);
    // The plugin writes its output and ends with _Exit: it never gives the records and results
    // back one by one, so the figure does not count that either.
    state.PauseTiming();
    {
      auto records = std::move(status);
      auto text = std::move(out);
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * totalBytes()));
}
BENCHMARK(BM_WholeCheck)->Unit(benchmark::kMillisecond);

void BM_RawParseControllers(benchmark::State& state) {
  simdjson::dom::parser parser;
  for (auto _ : state) parseOnly(state, *inputs().Ctrl, parser);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputs().Ctrl->size()));
}
BENCHMARK(BM_RawParseControllers)->Unit(benchmark::kMicrosecond);

void BM_DecodeControllers(benchmark::State& state) {
  for (auto _ : state) {
    vornalt::storcli::Controllers set;
    const std::string& bytes = *inputs().Ctrl;
    if (auto r = vornalt::json::decode(bytes, set, bytes.capacity()); !r) {
      state.SkipWithError(r.error().text().c_str());
      break;
    }
    benchmark::DoNotOptimize(set);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputs().Ctrl->size()));
}
BENCHMARK(BM_DecodeControllers)->Unit(benchmark::kMicrosecond);

}  // namespace
