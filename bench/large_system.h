#pragma once

// The reports of a large system (8 controllers, 10 enclosures of 24 drives each) for the
// benchmarks, written at build time by bench/make_system.py into VORNALT_BENCH_SYSTEM.

#include <simdjson.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vornalt::bench {

// One report of the system by its simulator file name, e.g. "cALL_eALL_sALL.json". The string
// leaves the room behind the text that simdjson reads ahead into, as StorCLI's output does when
// the plugin captures it, so that the decoder and the raw parse both read it in place.
inline std::string systemReport(const std::string& name) {
  std::ifstream in(std::string(VORNALT_BENCH_SYSTEM) + "/" + name, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  std::string bytes = buf.str();
  bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
  return bytes;
}

inline std::string slotReport() {
  return systemReport("cALL_eALL_sALL.json");
}

}  // namespace vornalt::bench
