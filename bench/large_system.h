#pragma once

// The reports of a large system (8 controllers, 10 enclosures of 24 drives each) for the
// benchmarks, written at build time by bench/make_system.py into VORNALT_BENCH_SYSTEM.

#include <fstream>
#include <sstream>
#include <string>

namespace vornalt::bench {

// One report of the system by its simulator file name, e.g. "cALL_eALL_sALL.json".
inline std::string systemReport(const std::string& name) {
  std::ifstream in(std::string(VORNALT_BENCH_SYSTEM) + "/" + name, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

inline std::string slotReport() {
  return systemReport("cALL_eALL_sALL.json");
}

}  // namespace vornalt::bench
