#pragma once

// Test support: reading a whole file, empty when it cannot be read (the test then fails on
// what it expected to find).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vornalt::testfiles {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vornalt::testfiles
