// The lower bound of a check as a process: reads the given StorCLI reports and parses each
// with simdjson, nothing else. bench/ratios.py runs it beside the plugin.
//
//   parse-only FILE...              simdjson's DOM parse, as the plugin parses
//   parse-only --on-demand FILE...  every value read with On-Demand instead, nothing kept

#include <simdjson.h>

#include <cstdio>
#include <cstring>

#include "bench/ondemand_walk.h"

int main(int argc, char** argv) {
  const bool onDemand = argc > 1 && std::strcmp(argv[1], "--on-demand") == 0;
  simdjson::dom::parser parser;
  simdjson::ondemand::parser walker;
  std::size_t seen = 0;
  for (int i = onDemand ? 2 : 1; i < argc; ++i) {
    simdjson::padded_string bytes;
    simdjson::dom::element doc;
    if (simdjson::padded_string::load(argv[i]).get(bytes) != simdjson::SUCCESS ||
        (onDemand ? vornalt::bench::walkDocument(walker, bytes, seen)
                  : parser.parse(bytes).get(doc)) != simdjson::SUCCESS) {
      std::fprintf(stderr, "parse-only: cannot parse %s\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
