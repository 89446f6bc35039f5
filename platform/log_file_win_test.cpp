#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log_file.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Relative candidates are taken from the working directory; the first that opens is created
// empty and the ones after it are left alone, and a file already there keeps its content. A
// candidate with a NUL character is skipped: the call would see only the part before it.
TEST(ProbeLogFiles, FirstCandidateThatOpensIsCreatedEmpty) {
  const fs::path dir =
      fs::temp_directory_path() / ("vornalt-probe-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  probeLogFiles({"missing\\a.log", std::string("cut\0.log", 8), "vornalt.log", "second.log"},
                "VornaltTest.log");
  { std::ofstream(dir / "kept.log", std::ios::binary) << "earlier\n"; }
  probeLogFiles({"kept.log", "never.log"}, "VornaltTest.log");
  fs::current_path(saved);

  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_FALSE(fs::exists(dir / "cut"));
  ASSERT_TRUE(fs::exists(dir / "vornalt.log"));
  EXPECT_EQ(fs::file_size(dir / "vornalt.log"), 0u);
  EXPECT_FALSE(fs::exists(dir / "second.log"));
  EXPECT_EQ(slurp(dir / "kept.log"), "earlier\n");
  EXPECT_FALSE(fs::exists(dir / "never.log"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vornalt::platform
