// The key lists kept outside the records, held against the keys the records read: the fuzz
// dictionary (one line per key) and the simulated StorCLI's reports, which must exercise every
// key a rule reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "storcli/dialect.h"
#include "util/test_files.h"

namespace vornalt::storcli {
namespace {

namespace fs = std::filesystem;
using vornalt::testfiles::readFile;

const fs::path kTestdata = VORNALT_TESTDATA;

std::set<std::string> readKeys(Dialect dialect) {
  std::set<std::string> keys;
  for (std::string_view k : generation(dialect).keys()) keys.emplace(k);
  return keys;
}

// The keys section of the dictionary: lines "\"Key\"" after its heading.
std::set<std::string> dictionaryKeys() {
  const std::string dict = readFile(kTestdata.parent_path() / "fuzz" / "dict" / "report.dict");
  const std::string heading = "# The report keys the records read";
  std::set<std::string> keys;
  std::size_t at = dict.find(heading);
  EXPECT_NE(at, std::string::npos);
  for (at = dict.find('\n', at); at != std::string::npos && at + 1 < dict.size();) {
    const std::size_t end = dict.find('\n', at + 1);
    const std::string line = dict.substr(at + 1, end - at - 1);
    at = end;
    if (!line.starts_with("\"\\\"") || !line.ends_with("\\\"\"")) continue;
    keys.insert(line.substr(3, line.size() - 6));
  }
  return keys;
}

TEST(Keys, TheFuzzDictionaryHoldsTheKeysTheRecordsRead) {
  std::set<std::string> read = readKeys(Dialect::StorCli);
  read.merge(readKeys(Dialect::StorCli2));
  const std::set<std::string> dict = dictionaryKeys();
  for (const std::string& key : read)
    EXPECT_TRUE(dict.contains(key)) << "not in the dictionary: " << key;
  for (const std::string& key : dict)
    EXPECT_TRUE(read.contains(key)) << "read by no record: " << key;
}

// Keys that no simulated host writes, because only hosts of another kind have them, and the
// real output that shows each.
const std::pair<const char*, const char*> kOnlyOnRealHosts[] = {
    {"VD", "to-judge/controllers_gbt-cra3338-ir_call_show.json"},
    {"Physical Device Information", "rejected/controllers_hba9500-8i-it-mode.json"},
};

TEST(Keys, TheSimulatedReportsWriteEveryKeyTheRecordsRead) {
  std::string reports;
  for (const auto& folder : fs::directory_iterator(kTestdata / "scenarios")) {
    if (!folder.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      if (file.path().extension() == ".json") reports += readFile(file.path());
    }
  }
  std::set<std::string> read = readKeys(Dialect::StorCli);
  read.merge(readKeys(Dialect::StorCli2));
  for (const std::string& key : read) {
    if (reports.find('"' + key + '"') != std::string::npos) continue;
    const auto* real = std::find_if(std::begin(kOnlyOnRealHosts), std::end(kOnlyOnRealHosts),
                                    [&](const auto& k) { return key == k.first; });
    EXPECT_NE(real, std::end(kOnlyOnRealHosts)) << "no simulated report writes \"" << key << '"';
    if (real == std::end(kOnlyOnRealHosts)) continue;
    const fs::path file = fs::path(VORNALT_FIXTURES) / real->second;
    if (fs::exists(file)) {
      EXPECT_NE(readFile(file).find('"' + key + '"'), std::string::npos) << real->second;
    }
  }
}

}  // namespace
}  // namespace vornalt::storcli
