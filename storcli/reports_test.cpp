// The six reports against what JSON allows and StorCLI never meant: numbers beyond 64 bits in
// keys nothing reads, and reports whose size says nothing about the records they would fill.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "storcli/fetch.h"
#include "util/test_files.h"

namespace vornalt::storcli {
namespace {

namespace fs = std::filesystem;
using vornalt::testfiles::readFile;

const fs::path kDemo = fs::path(VORNALT_TESTDATA) / "scenarios" / "demo";

// text with member written right after every occurrence of anchor.
std::string insertAfter(std::string text, const std::string& anchor, const std::string& member) {
  for (std::size_t at = text.find(anchor); at != std::string::npos;
       at = text.find(anchor, at + anchor.size() + member.size())) {
    text.insert(at + anchor.size(), member);
  }
  return text;
}

template <class Set>
Expected<void> decodeAs(const std::string& bytes) {
  Set set;
  return decodeReport(bytes, set);
}

TEST(Reports, NumbersBeyond64BitsUnderUnreadKeys) {
  const struct {
    const char* file;
    const char* anchor;  // the new key goes into every object this opens
    std::function<Expected<void>(const std::string&)> decode;
  } reports[] = {
      {"cALL.json", R"("HwCfg" : {)", decodeAs<Controllers>},
      {"cALL_eALL.json", R"("Information" : {)", decodeAs<Enclosures>},
      {"cALL_eALL_sALL.json", R"(State" : {)", decodeAs<Slots>},
      {"cALL_bbu.json", R"("Command Status" : {)", decodeAs<BBUs>},
      {"cALL_cv.json", R"("Command Status" : {)", decodeAs<CacheVaults>},
      {"show.json", R"("Response Data" : {)", decodeAs<System>},
  };
  for (const auto& r : reports) {
    const std::string original = readFile(kDemo / r.file);
    ASSERT_NE(original.find(r.anchor), std::string::npos) << r.file;
    for (const char* n : {"18446744073709551616", "123456789012345678901234567890", "1e400",
                          "-9223372036854775809"}) {
      SCOPED_TRACE(std::string(r.file) + " " + n);
      const std::string member = std::string(R"("Vendor Counter" : )") + n + ", ";
      std::string text = insertAfter(original, r.anchor, member);
      text.insert(text.find('{') + 1, member);  // the top level too
      const Expected<void> got = r.decode(text);
      EXPECT_TRUE(got.ok()) << got.error().text();
    }
  }
}

TEST(Reports, NumberBeyond64BitsInAFieldThatIsReadNamesTheKey) {
  Controllers set;
  const std::string text = R"j({"Controllers":[{"Command Status":{"Controller":0},
      "Response Data":{"HwCfg":{"ROC temperature(Degree Celsius)":18446744073709551616}}}]})j";
  auto r = decodeReport(text, set);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(),
            "json: cannot unmarshal number 18446744073709551616 into field \"Controllers.Response "
            "Data.HwCfg.ROC temperature(Degree Celsius)\" of type int64");

  // A value that is a number or a text holds neither when the number is beyond 64 bits.
  CacheVaults cvs;
  ASSERT_TRUE(decodeReport(R"({"Controllers":[{"Response Data":{"Cachevault_Info":[
      {"Property":"Temperature","Value":-9223372036854775809}]}}]})",
                           cvs)
                  .ok());
  EXPECT_EQ(cvs.Controllers.at(0).Data->Info.at(0).Value, NumOrString{});
}

// An entry of the "Controllers" array costs a few bytes until it holds something, and an
// element that is no object ends the decode, so a small report cannot ask for gigabytes.
TEST(Reports, EntriesCostWhatTheyHold) {
  auto list = [](const std::string& element, int n) {
    std::string text = R"({"Controllers":[)";
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + element;
    return text + "]}";
  };
  Controllers zeros;
  auto r = decodeReport(list("0", 250000), zeros);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(),
            R"(json: cannot unmarshal number 0 into field "Controllers[0]" of type object)");

  Controllers empties;
  ASSERT_TRUE(decodeReport(list("{}", 250000), empties).ok());
  EXPECT_EQ(empties.Controllers.size(), 250000u);
  EXPECT_FALSE(empties.Controllers[0].CmdStat || empties.Controllers[0].Data);

  // Each of these asks for a whole controller record; together far more than the report's size.
  const std::string hollowText = list(R"({"Response Data":{}})", 50000);
  Controllers hollow;
  auto h = decodeReport(hollowText, hollow);
  ASSERT_FALSE(h.ok());
  EXPECT_THAT(h.error().text(), ::testing::StartsWith("json: the records of this " +
                                                      std::to_string(hollowText.size()) +
                                                      "-byte document would take more than "));
}

}  // namespace
}  // namespace vornalt::storcli
