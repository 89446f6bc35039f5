// A whole check of a large system given as bytes (no process is spawned): decode all six
// reports, evaluate every rule and render the output, against simdjson's parse of the same
// bytes. Also the controller report alone (with its TOPOLOGY, VD LIST and PD LIST).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "bench/large_system.h"
#include "check/check.h"
#include "check/output.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v7/controllers.h"

namespace {

// The six reports of the system, by the target that asks for them.
struct Reports {
  std::string Ctrl = vornalt::bench::systemReport("cALL.json");
  std::string Enc = vornalt::bench::systemReport("cALL_eALL.json");
  std::string Slot = vornalt::bench::systemReport("cALL_eALL_sALL.json");
  std::string Bbu = vornalt::bench::systemReport("cALL_bbu.json");
  std::string Cv = vornalt::bench::systemReport("cALL_cv.json");
  std::string Sys = vornalt::bench::systemReport("show.json");

  const std::string& of(const std::string& target) const {
    if (target == "/cALL") return Ctrl;
    if (target == "/cALL/eALL") return Enc;
    if (target == "/cALL/eALL/sALL") return Slot;
    if (target == "/cALL/bbu") return Bbu;
    if (target == "/cALL/cv") return Cv;
    return Sys;
  }
};

const Reports& inputs() {
  static const Reports in;
  return in;
}

std::size_t totalBytes() {
  const auto& in = inputs();
  return in.Ctrl.size() + in.Enc.size() + in.Slot.size() + in.Bbu.size() + in.Cv.size() +
         in.Sys.size();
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
    for (const auto* bytes : {&in.Ctrl, &in.Enc, &in.Slot, &in.Bbu, &in.Cv, &in.Sys}) {
      parseOnly(state, *bytes, parser);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * totalBytes()));
}
BENCHMARK(BM_RawParseAllReports)->Unit(benchmark::kMillisecond);

void BM_WholeCheck(benchmark::State& state) {
  const vornalt::StatusParams params = vornalt::defaults();
  // StorCLI's answers as the process runner hands them over; copying them there is the
  // runner's work, not the check's, and stays off the clock.
  const vornalt::storcli::Runner runner =
      [&state](const std::string& bin, const std::string& target, vornalt::storcli::CmdRun& run) {
        state.PauseTiming();
        const std::string& report = inputs().of(target);
        run = vornalt::storcli::CmdRun{bin, vornalt::storcli::storcliArgs(target), 0, {}, {}};
        // With room for the parser's read-ahead, as the process runner leaves it.
        run.out.reserve(report.size() + simdjson::SIMDJSON_PADDING);
        run.out = report;
        state.ResumeTiming();
        return vornalt::Expected<void>();
      };
  for (auto _ : state) {
    auto status = vornalt::runCheck("storcli64", &params, runner);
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
  for (auto _ : state) parseOnly(state, inputs().Ctrl, parser);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputs().Ctrl.size()));
}
BENCHMARK(BM_RawParseControllers)->Unit(benchmark::kMicrosecond);

void BM_DecodeControllers(benchmark::State& state) {
  for (auto _ : state) {
    const std::string& bytes = inputs().Ctrl;
    auto set =
        vornalt::storcli::decodeReport<vornalt::storcli::v7::Controllers>(bytes, bytes.capacity());
    if (!set) {
      state.SkipWithError(set.error().text().c_str());
      break;
    }
    benchmark::DoNotOptimize(set);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputs().Ctrl.size()));
}
BENCHMARK(BM_DecodeControllers)->Unit(benchmark::kMicrosecond);

}  // namespace
