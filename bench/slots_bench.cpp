// Decoding a large slot report against simdjson's own parse of the same bytes.
//
//   vornalt_bench                  the benchmarks
//   vornalt_bench --generate-only  builds the report and exits (memory baseline)
//   vornalt_bench --parse-once     parses it once with simdjson alone and exits
//   vornalt_bench --decode-once    decodes it once into Slots and exits
// The three modes are for measuring peak memory from outside (/usr/bin/time -v).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "storcli/json_decode.h"
#include "storcli/slots.h"

namespace {

using vornalt::storcli::Slots;

constexpr int kControllers = 8;
constexpr int kEnclosures = 10;  // per controller
constexpr int kSlotsPerEnclosure = 24;

// A report shaped like StorCLI's /cALL/eALL/sALL show all J: per drive a row list and a
// detailed block whose parts are named after the drive.
std::string slotReport() {
  std::string out = "{\n\"Controllers\":[\n";
  for (int c = 0; c < kControllers; ++c) {
    if (c) out += ",\n";
    out +=
        "{\n\t\"Command Status\" : {\n\t\t\"CLI Version\" : \"007.2313.0000.0000 Mar 07, 2023\",\n"
        "\t\t\"Operating system\" : \"Linux 6.12.27-amd64\",\n\t\t\"Controller\" : " +
        std::to_string(c) +
        ",\n\t\t\"Status\" : \"Success\",\n\t\t\"Description\" : \"Show Drive Information "
        "Succeeded.\"\n\t},\n\t\"Response Data\" : {\n";
    bool first = true;
    for (int e = 0; e < kEnclosures; ++e) {
      const std::string eid = std::to_string(64 + e);
      for (int s = 0; s < kSlotsPerEnclosure; ++s) {
        const std::string sid = std::to_string(s);
        const std::string drive = "Drive /c" + std::to_string(c) + "/e" + eid + "/s" + sid;
        const bool spare = s == kSlotsPerEnclosure - 1;
        if (!first) out += ",\n";
        first = false;
        out += "\t\t\"" + drive + "\" : [\n\t\t\t{\n\t\t\t\t\"EID:Slt\" : \"" + eid + ":" + sid +
               "\",\n\t\t\t\t\"DID\" : " + std::to_string(e * kSlotsPerEnclosure + s) +
               ",\n\t\t\t\t\"State\" : \"" + (spare ? "GHS" : "Onln") +
               "\",\n\t\t\t\t\"DG\" : " + (spare ? "\"-\"" : std::to_string(e)) +
               ",\n\t\t\t\t\"Size\" : \"10.691 TB\",\n\t\t\t\t\"Intf\" : \"SAS\",\n"
               "\t\t\t\t\"Med\" : \"HDD\",\n\t\t\t\t\"SED\" : \"N\",\n\t\t\t\t\"PI\" : \"N\",\n"
               "\t\t\t\t\"SeSz\" : \"512B\",\n\t\t\t\t\"Model\" : \"HUH721212AL5200 \",\n"
               "\t\t\t\t\"Sp\" : \"U\",\n\t\t\t\t\"Type\" : \"-\"\n\t\t\t}\n\t\t],\n";
        out += "\t\t\"" + drive + " - Detailed Information\" : {\n";
        out += "\t\t\t\"" + drive +
               " State\" : {\n\t\t\t\t\"Shield Counter\" : 0,\n\t\t\t\t\"Media Error Count\" : " +
               std::to_string(s % 3) +
               ",\n\t\t\t\t\"Other Error Count\" : 0,\n\t\t\t\t\"BBM Error Count\" : 0,\n"
               "\t\t\t\t\"Drive Temperature\" : \" 32C (89.60 F)\",\n"
               "\t\t\t\t\"Predictive Failure Count\" : 0,\n"
               "\t\t\t\t\"S.M.A.R.T alert flagged by drive\" : \"No\"\n\t\t\t},\n";
        out +=
            "\t\t\t\"" + drive + " Device attributes\" : {\n\t\t\t\t\"SN\" : \"8DG5GNKS" + sid +
            "\",\n\t\t\t\t\"Manufacturer Id\" : \"HGST    \",\n"
            "\t\t\t\t\"Model Number\" : \"HUH721212AL5200 \",\n\t\t\t\t\"NAND Vendor\" : \"NA\",\n"
            "\t\t\t\t\"WWN\" : \"5000CCA29423AE83\",\n\t\t\t\t\"Firmware Revision\" : \"NS08\",\n"
            "\t\t\t\t\"Firmware Release Number\" : \"N/A\",\n"
            "\t\t\t\t\"Raw size\" : \"10.692 TB [0x558a00000 Sectors]\",\n"
            "\t\t\t\t\"Coerced size\" : \"10.691 TB [0x558900000 Sectors]\",\n"
            "\t\t\t\t\"Non Coerced size\" : \"10.691 TB [0x558900000 Sectors]\",\n"
            "\t\t\t\t\"Device Speed\" : \"12.0Gb/s\",\n\t\t\t\t\"Link Speed\" : \"12.0Gb/s\",\n"
            "\t\t\t\t\"Write Cache\" : \"Disabled\",\n\t\t\t\t\"Logical Sector Size\" : \"512B\",\n"
            "\t\t\t\t\"Physical Sector Size\" : \"4 KB\",\n"
            "\t\t\t\t\"Connector Name\" : \"00 x8\"\n\t\t\t},\n";
        out += "\t\t\t\"" + drive +
               " Policies/Settings\" : {\n\t\t\t\t\"Drive position\" : \"DriveGroup:" +
               std::to_string(e) + ", Span:0, Row:" + sid +
               "\",\n\t\t\t\t\"Enclosure position\" : \"1\",\n"
               "\t\t\t\t\"Connected Port Number\" : \"0(path0) \",\n"
               "\t\t\t\t\"Sequence Number\" : 2,\n\t\t\t\t\"Commissioned Spare\" : \"No\",\n"
               "\t\t\t\t\"Emergency Spare\" : \"No\",\n"
               "\t\t\t\t\"Last Predictive Failure Event Sequence Number\" : 0,\n"
               "\t\t\t\t\"Successful diagnostics completion on\" : \"N/A\",\n"
               "\t\t\t\t\"FDE Type\" : \"None\",\n\t\t\t\t\"SED Capable\" : \"No\",\n"
               "\t\t\t\t\"SED Enabled\" : \"No\",\n\t\t\t\t\"Secured\" : \"No\",\n"
               "\t\t\t\t\"Cryptographic Erase Capable\" : \"Yes\",\n"
               "\t\t\t\t\"Sanitize Support\" : \"CryptoErase\",\n\t\t\t\t\"Locked\" : \"No\",\n"
               "\t\t\t\t\"Needs EKM Attention\" : \"No\",\n\t\t\t\t\"PI Eligible\" : \"No\",\n"
               "\t\t\t\t\"Certified\" : \"Yes\",\n\t\t\t\t\"Wide Port Capable\" : \"No\",\n"
               "\t\t\t\t\"Multipath\" : \"No\",\n\t\t\t\t\"Port Information\" : [\n"
               "\t\t\t\t\t{\n\t\t\t\t\t\t\"Port\" : 0,\n\t\t\t\t\t\t\"Status\" : \"Active\",\n"
               "\t\t\t\t\t\t\"Linkspeed\" : \"12.0Gb/s\",\n"
               "\t\t\t\t\t\t\"SAS address\" : \"0x5000cca294256819\"\n\t\t\t\t\t},\n"
               "\t\t\t\t\t{\n\t\t\t\t\t\t\"Port\" : 1,\n\t\t\t\t\t\t\"Status\" : \"Active\",\n"
               "\t\t\t\t\t\t\"Linkspeed\" : \"12.0Gb/s\",\n"
               "\t\t\t\t\t\t\"SAS address\" : \"0x0\"\n\t\t\t\t\t}\n\t\t\t\t]\n\t\t\t},\n";
        out += "\t\t\t\"Inquiry Data\" : \"";
        for (int i = 0; i < 96; ++i) out += "4e 53 ";
        out += "\"\n\t\t}";
        if (spare) {
          out += ",\n\t\t\"" + drive +
                 " Hot Spare Information\" : {\n\t\t\t\"Type\" : \"Global\",\n"
                 "\t\t\t\"Enclosure Affinity\" : \"None\",\n\t\t\t\"Revertible\" : \"Yes\"\n\t\t}";
        }
      }
    }
    out += "\n\t}\n}";
  }
  out += "\n]\n}\n";
  return out;
}

const std::string& report() {
  static const std::string bytes = slotReport();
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

// Decoding into Slots as a fetch does it: the padded copy, the parse and the records. Each
// result is freed with the clock stopped, as a one-shot run never frees one before the next
// decode. glibc folds freed small blocks into its free lists only when a large block is next
// asked for; one such request with the clock stopped keeps that work out of the next round.
void BM_DecodeSlots(benchmark::State& state) {
  const std::string& bytes = report();
  for (auto _ : state) {
    auto slots = vornalt::storcli::json::decodeAs<Slots>(bytes);
    if (!slots) state.SkipWithError(slots.error().text().c_str());
    state.PauseTiming();
    { auto gone = std::move(slots); }
    auto large = std::make_unique<char[]>(64 * 1024);
    benchmark::DoNotOptimize(large.get());
    large.reset();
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
    auto slots = vornalt::storcli::json::decodeAs<Slots>(bytes);
    if (!slots) state.SkipWithError(slots.error().text().c_str());
    benchmark::DoNotOptimize(slots);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeAndFreeSlots)->Unit(benchmark::kMillisecond);

// One parse or decode for outside measurement of peak memory (/usr/bin/time -v).
int once(bool decode) {
  if (decode) {
    auto slots = vornalt::storcli::json::decodeAs<Slots>(report());
    if (!slots) {
      std::fprintf(stderr, "%s\n", slots.error().text().c_str());
      return 1;
    }
    std::size_t entries = 0;
    for (const auto& s : slots->Slots) entries += s.Data ? s.Data->size() : 0;
    std::printf("decoded %zu bytes into %zu drive entries\n", report().size(), entries);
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
