/*
 * Checks the decoding of controller reports through decodeReport, from two sources. Tests on
 * StorCLI outputs read files below kFixtures and skip themselves when the directory is absent; the
 * others build their JSON inline and run everywhere. Both cover reports that decode and reports
 * that are refused, and the refusals are compared by their full message, which makes the wording
 * part of what is tested.
 */
#include "storcli/controllers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "storcli/fetch.h"
#include "util/test_files.h"

namespace vornalt::storcli {
namespace {

namespace fs = std::filesystem;

// The macro is expanded by the preprocessor, so the directory is fixed when the test is compiled.
const fs::path kFixtures = VORNALT_FIXTURES;

using vornalt::testfiles::readFile;

// Decodes one real report from the shared fixtures; the caller skips when it is missing.
Controllers decodeFixture(const std::string& name) {
  // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
  // function that returns one. After a failed decode the caller still gets the set as it was left,
  // so callers assert the number of entries before they index it.
  Controllers set;
  auto r = decodeReport(readFile(kFixtures / name), set);
  EXPECT_TRUE(r.ok()) << name << ": " << r.error().text();
  return set;
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, and from a helper
// function the test itself would run on. Only the "controllers" directory is looked for, so with
// that present a missing file elsewhere below kFixtures is not skipped.
#define SKIP_WITHOUT_FIXTURES()                                          \
  if (!fs::is_directory(kFixtures / "controllers")) {                    \
    GTEST_SKIP() << "no real StorCLI outputs at " << kFixtures.string(); \
  }

// Files are taken as the directory lists them, so a newly added .json report is covered without a
// change here.
TEST(ControllerReports, EveryRealReportDecodes) {
  SKIP_WITHOUT_FIXTURES();
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(kFixtures / "controllers")) {
    if (entry.path().extension() != ".json") continue;
    ++seen;
    // A fresh set for each file keeps the entries of one report from satisfying the check for
    // entries in the next.
    Controllers set;
    auto r = decodeReport(readFile(entry.path()), set);
    // EXPECT keeps the loop going, so one run names all files that fail.
    EXPECT_TRUE(r.ok()) << entry.path().filename() << ": " << r.error().text();
    EXPECT_FALSE(set.Controllers.empty()) << entry.path().filename();
  }
  // A directory that exists but holds no .json file would otherwise pass without a single decode.
  EXPECT_GT(seen, 0);
}

TEST(ControllerReports, ValuesTheRulesRead) {
  SKIP_WITHOUT_FIXTURES();

  const Controllers cv = decodeFixture("controllers/9270cv-8i.json");
  // The entry count is asserted before the index, here and for the reports below, because indexing
  // an empty vector is undefined.
  ASSERT_EQ(cv.Controllers.size(), 1u);
  const CtrlController& c0 = cv.Controllers[0];
  EXPECT_EQ(c0.GetID(), "/c0");
  // The order matters: Data is tested before the blocks inside it are reached, and both blocks are
  // tested before the lines below dereference them.
  ASSERT_TRUE(c0.Data && c0.Data->HardwareConfig && c0.Data->Status);
  EXPECT_EQ(c0.Data->HardwareConfig->TemperatureSensorForROC, "Present");
  EXPECT_EQ(c0.Data->HardwareConfig->ROCTemperatureDegreeCelsius, 110);
  EXPECT_EQ(c0.Data->Status->MemoryCorrectableErrors, 0);
  EXPECT_EQ(c0.Data->Status->MemoryUncorrectableErrors, 0);
  EXPECT_EQ(c0.Data->Status->BBUStatus, (NumOrString{0, std::nullopt}));
  // Keys that StorCLI writes with a leading blank.
  ASSERT_FALSE(c0.Data->AdvSwOps.empty());
  EXPECT_EQ(c0.Data->AdvSwOps[0].TimeRemaining, " Unlimited");
  EXPECT_EQ(c0.Data->AdvSwOps[0].Mode, " -");
  EXPECT_EQ(c0.Data->PendingImgs.at("Image name").text, "\"No pending images\"");

  const Controllers m5015 = decodeFixture("controllers/serveraid-m5015.json");
  ASSERT_EQ(m5015.Controllers.size(), 1u);
  ASSERT_TRUE(m5015.Controllers[0].Data && m5015.Controllers[0].Data->HardwareConfig);
  // With the sensor "Absent" the reading is 0, which is also the field's default. The number alone
  // therefore can't tell a chip without a sensor from a reading of 0; the sensor word has to be
  // read with it.
  EXPECT_EQ(m5015.Controllers[0].Data->HardwareConfig->TemperatureSensorForROC, "Absent");
  EXPECT_EQ(m5015.Controllers[0].Data->HardwareConfig->ROCTemperatureDegreeCelsius, 0);

  const Controllers romb = decodeFixture("controllers/lsi-romb-old-cli.json");
  ASSERT_EQ(romb.Controllers.size(), 1u);
  ASSERT_TRUE(romb.Controllers[0].CmdStat);
  EXPECT_EQ(romb.Controllers[0].CmdStat->CLIVer, "");
  const auto& rombData = romb.Controllers[0].Data;
  ASSERT_TRUE(rombData && rombData->AdapterOps && rombData->HardwareConfig);
  // Its "BBU " key (trailing blank) selects no field: only an exact or case-folded key does.
  EXPECT_EQ(rombData->AdapterOps->BBU, "");
  EXPECT_EQ(rombData->AdapterOps->BGIRate, "Yes");
  EXPECT_EQ(rombData->HardwareConfig->BBU, "Absent");

  const Controllers h345 = decodeFixture("controllers/perc-h345.json");
  ASSERT_EQ(h345.Controllers.size(), 1u);
  ASSERT_TRUE(h345.Controllers[0].Data && h345.Controllers[0].Data->Status);
  EXPECT_EQ(h345.Controllers[0].Data->Status->BBUStatus, (NumOrString{std::nullopt, "NA"}));

  const Controllers jbod = decodeFixture("controllers/9580-8i8e-jbod.json");
  ASSERT_EQ(jbod.Controllers.size(), 1u);
  ASSERT_TRUE(jbod.Controllers[0].Data);
  EXPECT_FALSE(jbod.Controllers[0].Data->JBODs.empty());
  ASSERT_FALSE(jbod.Controllers[0].Data->PDs.empty());
  EXPECT_EQ(jbod.Controllers[0].Data->PDs[0].DG, (NumOrString{std::nullopt, "-"}));
  EXPECT_TRUE(jbod.Controllers[0].Data->VDs.empty());

  // "VD LIST", key for key.
  const Controllers hpe = decodeFixture("controllers/hpe-mr216i-a.json");
  ASSERT_EQ(hpe.Controllers.size(), 1u);
  ASSERT_TRUE(hpe.Controllers[0].Data);
  EXPECT_EQ(hpe.Controllers[0].Data->VDs,
            (std::vector<CtrlrVD>{{"0/239", "RAID1", "Optl", "RW", "Yes", "NRWTD", "-", "ON",
                                   "744.687 GiB", "NVMe-RAID-1"}}));
  ASSERT_EQ(hpe.Controllers[0].Data->PDs.size(), 2u);
  // Rows keep the order of "PD LIST", so index 1 is the second drive. Its place is kept as text;
  // parsePlace would split "251:2" into enclosure 251 and slot 2.
  EXPECT_EQ(hpe.Controllers[0].Data->PDs[1].EIDSlt, "251:2");
  EXPECT_EQ(hpe.Controllers[0].Data->PDs[1].State, "Onln");

  // A host without a controller: a command status without "Controller" and no data.
  const Controllers none = decodeFixture("controllers/perc_no-controller-found_failure.json");
  ASSERT_EQ(none.Controllers.size(), 1u);
  EXPECT_FALSE(none.Controllers[0].Data);
  // Controller number 0 is expected when the status is there but names no controller. That differs
  // from an entry with no command status at all, for which AbsentBlocksStayAbsent expects an empty
  // address.
  EXPECT_EQ(none.Controllers[0].GetID(), "/c0");
}

// One value of the wrong type refuses the whole report. The message gives the path of the key from
// the root, joined by dots and without array positions: an entry of the "Controllers" array shows
// up as plain "Controllers". Such a path tells which key broke, but not for which controller.
TEST(ControllerReports, UnsupportedSchemasFailWithTheOffendingKey) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* file;
    const char* message;
  };
  // The first report has text where the controller number belongs; the other two have text where
  // an object belongs.
  const Case cases[] = {
      {"rejected/controllers_perc-h965i-perccli2-schema.json",
       R"(json: cannot unmarshal string into field "Controllers.Command Status.Controller" of type uint64)"},
      {"rejected/controllers_hba9400-16i-it-mode.json",
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Scheduled Tasks" of type object)"},
      {"rejected/controllers_hba9500-8i-it-mode.json",
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Scheduled Tasks" of type object)"},
  };
  for (const Case& c : cases) {
    Controllers set;
    auto r = decodeReport(readFile(kFixtures / c.file), set);
    // The error is read next, so a file that decodes after all ends the test here.
    ASSERT_FALSE(r.ok()) << c.file;
    EXPECT_EQ(r.error().text(), c.message) << c.file;
  }
}

// One controller entry around the given command status and response data members.
std::string report(const std::string& cmdStatus, const std::string& data) {
  // The fragments go between the braces as they are, without escaping, so each must be empty or a
  // list of complete members. With "Controller":0 and an empty second argument the result is
  // {"Controllers":[{"Command Status":{"Controller":0},"Response Data":{}}]}.
  return R"({"Controllers":[{"Command Status":{)" + cmdStatus + R"(},"Response Data":{)" + data +
         "}}]}";
}

// Each row plants a single wrong value in an otherwise plain report, so the message can come from
// nothing else. A number is quoted in the message ("number 45.5"), while a string, an object or an
// array is named only by its type.
TEST(ControllerReports, WrongTypesFailTheDecode) {
  struct Case {
    std::string json;
    std::string message;
  };
  // A valid command status for the rows whose fault lies in the response data.
  const std::string ok = R"("Controller":0)";
  // Nothing is converted to fit: an unsigned field refuses -1, an integer field refuses both 45.5
  // and the text "45", and a text field refuses the number 1. The temperature rows use the R"j(
  // delimiter because their key ends in a parenthesis followed by a quote, which would close a
  // plain raw string early.
  const Case cases[] = {
      {report(R"("Controller":-1)", ""),
       R"(json: cannot unmarshal number -1 into field "Controllers.Command Status.Controller" of type uint64)"},
      {report(R"("Controller":"0")", ""),
       R"(json: cannot unmarshal string into field "Controllers.Command Status.Controller" of type uint64)"},
      {report(ok, R"j("HwCfg":{"ROC temperature(Degree Celsius)":45.5})j"),
       R"j(json: cannot unmarshal number 45.5 into field "Controllers.Response Data.HwCfg.ROC temperature(Degree Celsius)" of type int64)j"},
      {report(ok, R"j("HwCfg":{"ROC temperature(Degree Celsius)":"45"})j"),
       R"j(json: cannot unmarshal string into field "Controllers.Response Data.HwCfg.ROC temperature(Degree Celsius)" of type int64)j"},
      {report(ok, R"("Status":{"Memory Correctable Errors":"0"})"),
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Status.Memory Correctable Errors" of type int64)"},
      {report(ok, R"("Status":{"Controller Status":1})"),
       R"(json: cannot unmarshal number 1 into field "Controllers.Response Data.Status.Controller Status" of type string)"},
      {report(ok, R"("Capabilities":{"Max Arms Per VD":"32"})"),
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Capabilities.Max Arms Per VD" of type int64)"},
      {report(ok, R"("Pending Images in Flash":"none")"),
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Pending Images in Flash" of type object)"},
      {report(ok, R"("PD LIST":{"DG":0})"),
       R"(json: cannot unmarshal object into field "Controllers.Response Data.PD LIST" of type array)"},
      {report(ok, R"("VD LIST":[{"DG/VD":"0/0","State":1}])"),
       R"(json: cannot unmarshal number 1 into field "Controllers.Response Data.VD LIST.State" of type string)"},
  };
  for (const Case& c : cases) {
    // A new set for each row, so what an earlier refused report left behind can't carry over.
    Controllers set;
    auto r = decodeReport(c.json, set);
    ASSERT_FALSE(r.ok()) << c.json;
    EXPECT_EQ(r.error().text(), c.message) << c.json;
  }
}

// Covers what may be left out of a report without failing it: a block set to null, a block no
// table names, a whole "Response Data", and a command status. The three entries are told apart by
// position, so the test also relies on incomplete entries being kept in report order.
TEST(ControllerReports, AbsentBlocksStayAbsent) {
  Controllers set;
  auto r = decodeReport(
      R"({"Controllers":[
        {"Command Status":{"Controller":3},
         "Response Data":{"Status":{"Memory Correctable Errors":2,"BBU Status":null},
                          "Some Future Block":{"x":1},"HwCfg":null}},
        {"Command Status":{"Controller":4}},
        {"Response Data":{"Advanced Software Option":[{"Time Remaining":"1d","Mode":"m"}],
                          "Supported Adapter Operations":{"BGI Rate":"Yes","BBU":"Yes"}}}
      ]})",
      set);
  ASSERT_TRUE(r.ok()) << r.error().text();
  // Three entries are expected although the second has no data and the third no status; the
  // indexes used below depend on it.
  ASSERT_EQ(set.Controllers.size(), 3u);

  const CtrlController& first = set.Controllers[0];
  EXPECT_EQ(first.GetID(), "/c3");
  // A block that is present has to be engaged even when it lists few of its keys; here it gives
  // just the one counter checked next.
  ASSERT_TRUE(first.Data && first.Data->Status);
  EXPECT_EQ(first.Data->Status->MemoryCorrectableErrors, 2);
  EXPECT_FALSE(first.Data->Status->BBUStatus);
  // The report sets "HwCfg" to null, and that must look the same as a report without the key: a
  // reader that tests the optional needs no third case.
  EXPECT_FALSE(first.Data->HardwareConfig);
  EXPECT_FALSE(first.Data->Basics);
  EXPECT_FALSE(first.Data->Policies);
  EXPECT_FALSE(first.Data->Capabilities);
  EXPECT_TRUE(first.Data->PendingImgs.empty());
  EXPECT_EQ(first.Data->NumJBODs, 0);

  EXPECT_EQ(set.Controllers[1].GetID(), "/c4");
  // The second entry has a status but no "Response Data", so its number is known while Data stays
  // unset.
  EXPECT_FALSE(set.Controllers[1].Data);

  // Without a command status there is no address; keys lacking StorCLI's blanks match nothing.
  const CtrlController& third = set.Controllers[2];
  EXPECT_EQ(third.GetID(), "");
  ASSERT_TRUE(third.Data && third.Data->AdapterOps);
  ASSERT_EQ(third.Data->AdvSwOps.size(), 1u);
  EXPECT_EQ(third.Data->AdvSwOps[0], CtrlrAdvOp{});
  EXPECT_EQ(third.Data->AdapterOps->BGIRate, "");
  EXPECT_EQ(third.Data->AdapterOps->BBU, "Yes");
}

}  // namespace
}  // namespace vornalt::storcli
