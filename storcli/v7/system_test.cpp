/*
 * Decodes hand-written system reports with decodeReport<System> and checks what comes out. The
 * tests cover how rows are gathered over the controller entries, which battery words count as
 * good, and the exact error text for a value of the wrong JSON type. Each test builds its own
 * report text and shares no state with the others.
 */
#include "storcli/v7/system.h"

#include <gtest/gtest.h>

#include "storcli/fetch.h"
#include "storcli/report_decode.h"

namespace vornalt::storcli::v7 {

TEST(System, EveryRowOfEveryEntry) {
  // Three controller entries: the first gives two rows, the second has no response data and adds
  // none, the third gives one, so three rows come out, numbered by their own Ctl (0, 1, 5). ASOs
  // is a number in one row and a text in the next, which must not fail the decode.
  auto r = decodeReport<System>(R"({"Controllers":[{"Command Status":{"Status Code":0},
    "Response Data":{"Number of Controllers":2,"Host Name":"h","Operating System":"Linux",
      "System Overview":[
        {"Ctl":0,"Model":"M","Ports":8,"PDs":4,"DGs":1,"DNOpt":0,"VDs":1,"VNOpt":0,
         "BBU":"Opt","sPR":"On","DS":"1&2","EHS":"Y","ASOs":4,"Hlth":"Opt"},
        {"Ctl":1,"BBU":"N/A","ASOs":"-","Hlth":"NdAtn"}],
      "ASO":[{"Ctl":0,"Cl":"X","SSHA":"U"}]}},
    {"Command Status":{}},
    {"Response Data":{"System Overview":[{"Ctl":5,"BBU":"","Hlth":"opt"}]}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->rows.size(), 3u);
  EXPECT_EQ(r->rows[0].controller, 0u);
  EXPECT_EQ(r->rows[1].controller, 1u);
  EXPECT_EQ(r->rows[2].controller, 5u);
  EXPECT_EQ(r->rows[1].health.text, "NdAtn");
  EXPECT_EQ(r->rows[1].health.healthy, "Opt");
  EXPECT_FALSE(r->rows[1].health.ok);
  EXPECT_FALSE(r->rows[2].health.ok);  // the word is compared letter for letter
}

// "N/A" in the battery column means that no battery is reported there.
TEST(System, BatteryColumnWords) {
  // The whole word has to match: "Opt " with a trailing blank fails, and so does "N", a mere
  // prefix of "N/A".
  const struct {
    const char* word;
    bool ok;
  } cases[] = {{"Opt", true},  {"N/A", true},  {"NA", true},    {"n/a", true},
               {"na", true},   {"", false},    {"Opt ", false}, {"N/A ", false},
               {"Dgd", false}, {"opt", false}, {"N", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    auto r = decodeReport<System>(
        std::string(R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctl":0,"BBU":")") +
        c.word + R"(","Hlth":"Opt"}]}}]})");
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(r->rows.at(0).bbu.text, c.word);
    EXPECT_EQ(r->rows.at(0).bbu.ok, c.ok);
  }
}

TEST(System, TypeErrorsFail) {
  struct Case {
    const char* data;
    const char* err;
  };
  const Case cases[] = {
      {R"({"System Overview":[{"Ctl":"0"}]})",
       R"(json: cannot unmarshal string into field "Controllers.Response Data.System Overview.Ctl" of type uint64)"},
      {R"({"System Overview":[{"Hlth":1}]})",
       R"(json: cannot unmarshal number 1 into field "Controllers.Response Data.System Overview.Hlth" of type string)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    auto r =
        decodeReport<System>(std::string(R"({"Controllers":[{"Response Data":)") + c.data + "}]}");
    // The assertion comes first because error() is only meaningful on a failed decode.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), c.err);
  }
}

}  // namespace vornalt::storcli::v7
