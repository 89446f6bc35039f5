#pragma once

// Test support for programs that run the simulated StorCLI: a scenario folder that lives as
// long as the test, and the environment the simulator reads.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace vornalt::sim {

// Sets an environment variable of this process; children started later inherit it.
inline void setEnv(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// Removes an environment variable from this process.
inline void unsetEnv(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

// The process IDs that simulator processes recorded in a STORCLI_SIM_PIDS file, in order.
inline std::vector<long> recordedPids(const std::filesystem::path& file) {
  std::vector<long> pids;
  std::ifstream in(file);
  for (long pid; in >> pid;) pids.push_back(pid);
  return pids;
}

// A fresh, empty folder under the temporary directory, removed with everything in it when
// the object goes. Files are written byte for byte.
class TempScenario {
 public:
  TempScenario() {
    std::random_device rd;
    std::string name = "storcli-sim-";
    for (int i = 0; i < 4; ++i) name += std::to_string(rd() % 100000) + (i < 3 ? "-" : "");
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir_);
  }
  ~TempScenario() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempScenario(const TempScenario&) = delete;
  TempScenario& operator=(const TempScenario&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Writes name (a path relative to the folder; sub-folders are created) with content.
  void put(const std::string& name, const std::string& content) const {
    std::filesystem::path p = dir_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }

  // Makes this folder (or a sub-folder of it) the scenario the simulator answers from.
  void use(const std::string& sub = "") const {
    setEnv("STORCLI_SIM_SCENARIO", (sub.empty() ? dir_ : dir_ / sub).string());
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace vornalt::sim
