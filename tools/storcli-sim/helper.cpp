/*
 * Lets tests collect process IDs: append mode makes successive processes add lines instead of
 * replacing earlier ones.
 */
#include "tools/storcli-sim/helper.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace vornalt::sim {

void recordProcessId(long pid) {
  const char* file = std::getenv("STORCLI_SIM_PIDS");
  if (file == nullptr || *file == '\0') return;
  std::ofstream(file, std::ios::binary | std::ios::app) << std::to_string(pid) + "\n";
}

}  // namespace vornalt::sim
