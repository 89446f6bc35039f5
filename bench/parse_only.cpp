// The lower bound of a check as a process: reads the given StorCLI reports and parses each
// with simdjson, nothing else. bench/ratios.py runs it beside the plugin.

#include <simdjson.h>

#include <cstdio>

int main(int argc, char** argv) {
  simdjson::dom::parser parser;
  for (int i = 1; i < argc; ++i) {
    simdjson::padded_string bytes;
    simdjson::dom::element doc;
    if (simdjson::padded_string::load(argv[i]).get(bytes) != simdjson::SUCCESS ||
        parser.parse(bytes).get(doc) != simdjson::SUCCESS) {
      std::fprintf(stderr, "parse-only: cannot parse %s\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
