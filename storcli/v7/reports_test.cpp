// The six reports against what JSON allows and StorCLI never meant: numbers beyond 64 bits in
// keys nothing reads, and reports whose size says nothing about the records they would fill.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v7/controllers.h"
#include "storcli/v7/enclosures.h"
#include "storcli/v7/slots.h"
#include "storcli/v7/system.h"
#include "storcli/v7/units.h"
#include "testing/decode_checks.h"
#include "util/test_files.h"

namespace vornalt::storcli::v7 {
namespace {

namespace fs = std::filesystem;
using test::decodeAs;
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
  auto r = decodeReport<Controllers>(R"j({"Controllers":[{"Command Status":{"Controller":0},
      "Response Data":{"HwCfg":{"ROC temperature(Degree Celsius)":18446744073709551616}}}]})j");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(),
            "json: cannot unmarshal number 18446744073709551616 into field \"Controllers.Response "
            "Data.HwCfg.ROC temperature(Degree Celsius)\" of type int64");

  // A value that is a number or a text holds neither when the number is beyond 64 bits.
  auto cvs = decodeReport<CacheVaults>(R"({"Controllers":[{"Response Data":{"Cachevault_Info":[
      {"Property":"Temperature","Value":-9223372036854775809}]}}]})");
  ASSERT_TRUE(cvs.ok()) << cvs.error().text();
  EXPECT_EQ(cvs->units.at(0).temperature->error().text(), R"(invalid number "")");
}

// A key that nothing reads may hold any JSON value, in every report alike: its report decodes
// into the same model as without it.
TEST(Reports, UnreadKeyOfAnyKindFailsNoReport) {
  const struct {
    const char* file;
    const char* anchor;  // the key goes into every object this opens
    std::function<Expected<void>(const std::string&)> decode;
  } reports[] = {
      {"cALL.json", R"("HwCfg" : {)", decodeAs<Controllers>},
      {"cALL.json", R"("Response Data" : {)", decodeAs<Controllers>},
      {"cALL_eALL.json", R"("Information" : {)", decodeAs<Enclosures>},
      {"cALL_eALL_sALL.json", R"(State" : {)", decodeAs<Slots>},
      {"cALL_eALL_sALL.json", R"(Policies/Settings" : {)", decodeAs<Slots>},
      {"cALL_bbu.json", R"("Response Data" : {)", decodeAs<BBUs>},
      {"cALL_cv.json", R"("Response Data" : {)", decodeAs<CacheVaults>},
      {"show.json", R"("Response Data" : {)", decodeAs<System>},
      {"show.json", R"("Command Status" : {)", decodeAs<System>},
  };
  for (const auto& r : reports) {
    const std::string original = readFile(kDemo / r.file);
    ASSERT_NE(original.find(r.anchor), std::string::npos) << r.file;
    ASSERT_TRUE(r.decode(original).ok()) << r.file;
    for (const char* v : {R"("x")", "7", "-1.5", "true", "null", "{}", "[]",
                          R"({"a":[1,{"b":null}],"c":"d"})", R"([{"EID":"252"},3,"x"])"}) {
      SCOPED_TRACE(std::string(r.file) + " " + r.anchor + " " + v);
      const Expected<void> got =
          r.decode(insertAfter(original, r.anchor, std::string(R"("Vendor Key" : )") + v + ", "));
      EXPECT_TRUE(got.ok()) << got.error().text();
    }
  }
}

// The decoders with rules of their own read what they keep nothing of to its end too: a
// malformed value there fails the report with a whole parse's own error.
TEST(Reports, MalformedWhereNothingIsKeptFailsEveryReport) {
  const struct {
    const char* what;
    std::function<Expected<void>(const std::string&)> decode;
    const char* json;
  } cases[] = {
      {"a drive's side block", decodeAs<Slots>,
       R"({"Controllers":[{"Response Data":{"Drive /c0/e64/s5 Hot Spare Information":{"x":tru}}}]})"},
      {"a drive's part of no name", decodeAs<Slots>,
       R"({"Controllers":[{"Response Data":{"Drive /c0/e1/s1 - Detailed Information":{"Drive /c0/e1/s1 Other":[1 2]}}}]})"},
      {"an enclosure entry's other member", decodeAs<Enclosures>,
       R"({"Controllers":[{"Other":{"y":nul}}]})"},
      {"a battery row's other key", decodeAs<Controllers>,
       R"({"Controllers":[{"Response Data":{"BBU_Info":[{"State":"Optimal","Temp":"\q"}]}}]})"},
      {"a battery row of another shape", decodeAs<Controllers>,
       R"({"Controllers":[{"Response Data":{"BBU_Info":{"State":01}}}]})"},
      {"a text that names a number", decodeAs<CacheVaults>,
       R"({"Controllers":[{"Response Data":{"Cachevault_Info":[{"Property":"x","Value":[-]}]}}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::expectWholeParseError(c.json, c.decode(c.json));
  }
}

// Records are charged as they are made, against a multiple of the report's size, and an element
// that is no object ends the decode: a small report cannot ask for gigabytes.
TEST(Reports, RecordsCostWhatTheyHold) {
  auto list = [](const std::string& prefix, const std::string& element, int n,
                 const std::string& suffix) {
    std::string text = prefix;
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + element;
    return text + suffix;
  };
  const std::string top = R"({"Controllers":[)";
  auto zeros = decodeReport<Controllers>(list(top, "0", 250000, "]}"));
  ASSERT_FALSE(zeros.ok());
  EXPECT_EQ(zeros.error().text(),
            R"(json: cannot unmarshal number 0 into field "Controllers[0]" of type object)");

  auto few = decodeReport<Controllers>(list(top, "{}", 1000, "]}"));
  ASSERT_TRUE(few.ok()) << few.error().text();
  EXPECT_EQ(few->controllers.size(), 1000u);

  // Each of these asks for a whole virtual drive record; together far more than the report's
  // size. Rows of a list that is only checked cost nothing.
  const std::string hollow = list(top + R"({"Response Data":{"VD LIST":[)", "{}", 400000, "]}}]}");
  auto h = decodeReport<Controllers>(hollow);
  ASSERT_FALSE(h.ok());
  EXPECT_THAT(h.error().text(),
              ::testing::StartsWith("json: the records of this " + std::to_string(hollow.size()) +
                                    "-byte document would take more than "));
  auto checked = decodeReport<Controllers>(
      list(top + R"({"Response Data":{"JBOD LIST":[)", "{}", 400000, "]}}]}"));
  EXPECT_TRUE(checked.ok()) << checked.error().text();
}

}  // namespace
}  // namespace vornalt::storcli::v7
