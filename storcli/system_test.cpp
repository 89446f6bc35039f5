/*
 * Checks how the StorCLI system report decodes into its records. One test reads a report with a
 * full and a sparse controller row and compares selected members. The other feeds values of the
 * wrong type and pins the exact error texts, including the dotted path to the failing key.
 */
#include "storcli/system.h"

#include <gtest/gtest.h>

#include "json/decode.h"

namespace vornalt::storcli {

TEST(System, DecodesOverviewAndASO) {
  // ASOs appears once as the number 4 and once as the text "-", which covers both sides of
  // NumOrString. The second row leaves out most columns and must decode all the same.
  auto r = json::decodeAs<System>(R"({"Controllers":[{"Command Status":{"Status Code":0},
    "Response Data":{"Number of Controllers":2,"Host Name":"h","Operating System":"Linux",
      "System Overview":[
        {"Ctl":0,"Model":"M","Ports":8,"PDs":4,"DGs":1,"DNOpt":0,"VDs":1,"VNOpt":0,
         "BBU":"Opt","sPR":"On","DS":"1&2","EHS":"Y","ASOs":4,"Hlth":"Opt"},
        {"Ctl":1,"BBU":"N/A","ASOs":"-","Hlth":"NdAtn"}],
      "ASO":[{"Ctl":0,"Cl":"X","SSHA":"U"}]}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  const SysControllerData& d = *r->Controllers.at(0).Data;
  EXPECT_EQ(d.NumCtrlrs, 2u);
  EXPECT_EQ(d.Host, "h");
  EXPECT_EQ(d.OS, "Linux");
  // Has to hold before the rows are indexed; ASSERT ends the test otherwise.
  ASSERT_EQ(d.Overview.size(), 2u);
  EXPECT_EQ(d.Overview[0].ControllerID, 0u);
  EXPECT_EQ(d.Overview[0].Ports, 8u);
  EXPECT_EQ(d.Overview[0].PhysicalDisks, 4u);
  EXPECT_EQ(d.Overview[0].BBU, "Opt");
  EXPECT_EQ(d.Overview[0].SPR, "On");
  EXPECT_EQ(d.Overview[0].ASOs, (NumOrString{4, std::nullopt}));
  EXPECT_EQ(d.Overview[0].Health, "Opt");
  EXPECT_EQ(d.Overview[1].ControllerID, 1u);
  EXPECT_EQ(d.Overview[1].ASOs, (NumOrString{std::nullopt, "-"}));
  EXPECT_EQ(d.Overview[1].Health, "NdAtn");
  ASSERT_EQ(d.ASOs.size(), 1u);
  EXPECT_EQ(d.ASOs[0].SSHA, "U");
}

TEST(System, TypeErrorsFail) {
  struct Case {
    const char* data;
    const char* err;
  };
  // Each data text is only the value of "Response Data". The loop wraps it in a controller entry,
  // hence the common start of the expected paths, which carry no list index.
  const Case cases[] = {
      {R"({"Number of Controllers":-1})",
       R"(json: cannot unmarshal number -1 into field "Controllers.Response Data.Number of Controllers" of type uint64)"},
      {R"({"System Overview":[{"Ctl":"0"}]})",
       R"(json: cannot unmarshal string into field "Controllers.Response Data.System Overview.Ctl" of type uint64)"},
      {R"({"System Overview":[{"Hlth":1}]})",
       R"(json: cannot unmarshal number 1 into field "Controllers.Response Data.System Overview.Hlth" of type string)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    auto r = json::decodeAs<System>(std::string(R"({"Controllers":[{"Response Data":)") + c.data +
                                    "}]}");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), c.err);
  }
}

}  // namespace vornalt::storcli
