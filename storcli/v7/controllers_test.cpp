/*
 * Feeds controller report text through decodeReport and checks the ControllerSet that comes out,
 * so one run covers both the decoding of the records and their conversion to the model. Some tests
 * read real reports from the fixtures folder and skip when it is missing; the others build small
 * JSON texts inline and need no files. One test calls json::decode directly, because it must look
 * at the records left behind by a failed decode. Expected failures are compared by their full
 * text, so a change to the wording or key path of decode errors must be made here too.
 */
#include "storcli/v7/controllers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "json/decode.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "testing/model_print.h"
#include "testing/reports.h"
#include "util/test_files.h"

namespace vornalt::storcli::v7 {
namespace {

namespace fs = std::filesystem;

// Report names in the tests are relative to this root and include the subfolder, as in
// "controllers/perc-h755.json" or "rejected/...".
const fs::path kFixtures = VORNALT_FIXTURES;

using vornalt::testfiles::readFile;

// Reads one real report from the shared fixtures; the caller skips when it is missing.
ControllerSet fixture(const std::string& name) {
  auto r = decodeReport<Controllers>(readFile(kFixtures / name));
  // A failure is recorded but does not stop the test, which goes on with an empty set. Callers
  // therefore check the size or use at(0), which throws on an empty list, before they index with
  // [0].
  EXPECT_TRUE(r.ok()) << name << ": " << r.error().text();
  return r.ok() ? std::move(*r) : ControllerSet{};
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would leave the helper and let the test run on.
#define SKIP_WITHOUT_FIXTURES()                                          \
  if (!fs::is_directory(kFixtures / "controllers")) {                    \
    GTEST_SKIP() << "no real StorCLI outputs at " << kFixtures.string(); \
  }

// "text health" of each state of a list, for comparing them at once.
template <class Items>
std::vector<std::string> states(const Items& items) {
  // An item whose state is absent still adds an entry, "-", so positions in the result match
  // positions in the list.
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(test::show(item.state));
  return out;
}

TEST(ControllerReports, EveryRealReportDecodes) {
  SKIP_WITHOUT_FIXTURES();
  // Counts the JSON files, because a folder without any would otherwise run no check and pass.
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(kFixtures / "controllers")) {
    if (entry.path().extension() != ".json") continue;
    ++seen;
    auto r = decodeReport<Controllers>(readFile(entry.path()));
    // The error is read only when the assertion fails, so r.error() is not touched on a decoded
    // report.
    ASSERT_TRUE(r.ok()) << entry.path().filename() << ": " << r.error().text();
    EXPECT_FALSE(r->controllers.empty()) << entry.path().filename();
  }
  EXPECT_GT(seen, 0);
}

TEST(ControllerReports, WhatTheCheckReadsOfRealReports) {
  SKIP_WITHOUT_FIXTURES();

  const ControllerSet cv = fixture("controllers/9270cv-8i.json");
  ASSERT_EQ(cv.controllers.size(), 1u);
  const Controller& c0 = cv.controllers[0];
  // The number is optional, and an absent one does not equal 0, so this also proves that the
  // report gave a number.
  EXPECT_EQ(c0.number, 0u);
  EXPECT_EQ(c0.cliVersion, "007.3703.0000.0000 Jan 16, 2026");
  // Chip and memory are optional and are dereferenced below, so the test must stop here if either
  // is absent.
  ASSERT_TRUE(c0.hasData && c0.chip && c0.memory);
  EXPECT_TRUE(c0.chip->sensor);
  EXPECT_EQ(c0.chip->celsius, 110);
  EXPECT_EQ(c0.memory->correctable, 0);
  EXPECT_EQ(c0.memory->uncorrectable, 0);
  EXPECT_EQ(states(c0.virtualDrives), std::vector<std::string>{"Optl ok"});

  const ControllerSet m5015 = fixture("controllers/serveraid-m5015.json");
  ASSERT_TRUE(m5015.controllers.at(0).chip);
  // A controller without a sensor still has its chip record; the sensor flag, not the absence of
  // the record, says that there is no reading to judge.
  EXPECT_FALSE(m5015.controllers[0].chip->sensor);

  const ControllerSet romb = fixture("controllers/lsi-romb-old-cli.json");
  // An older StorCLI report without a usable version text leaves the version empty and does not
  // fail the decode.
  EXPECT_EQ(romb.controllers.at(0).cliVersion, "");

  const ControllerSet jbod = fixture("controllers/9580-8i8e-jbod.json");
  ASSERT_EQ(jbod.controllers.size(), 1u);
  // Drives passed straight through belong to no virtual drive, so one list is empty while the
  // other is filled.
  EXPECT_TRUE(jbod.controllers[0].virtualDrives.empty());
  EXPECT_FALSE(jbod.controllers[0].drives.empty());

  const ControllerSet hpe = fixture("controllers/hpe-mr216i-a.json");
  const Controller& h = hpe.controllers.at(0);
  ASSERT_EQ(h.virtualDrives.size(), 1u);
  // "DG/VD" is "0/239" here: the part after the slash becomes the number 239, and the whole text
  // is kept as the id.
  EXPECT_EQ(h.virtualDrives[0].number, 239u);
  EXPECT_EQ(h.virtualDrives[0].id, "0/239");
  ASSERT_EQ(h.drives.size(), 2u);
  EXPECT_EQ(h.drives[1].place, "251:2");
  // The address joins the controller's number with the two halves of "EID:Slt": controller 0 and
  // "251:2" give {0, 251, 2}.
  EXPECT_EQ(h.drives[1].address, (DeviceAddress{0, 251, 2}));
  EXPECT_EQ(states(h.drives), (std::vector<std::string>{"Onln ok", "Onln ok"}));

  const ControllerSet spares = fixture("controllers/perc-h740p.json");
  // A set drops the repeated states of the many drives; one hot spare among them is enough for the
  // check below.
  std::set<std::string> spareStates;
  for (const std::string& s : states(spares.controllers.at(0).drives)) spareStates.insert(s);
  EXPECT_THAT(spareStates, ::testing::Contains("GHS ok"));

  // A host without a controller: a command status without "Controller" and no data.
  const ControllerSet none = fixture("controllers/perc_no-controller-found_failure.json");
  ASSERT_EQ(none.controllers.size(), 1u);
  EXPECT_FALSE(none.controllers[0].hasData);
  // With a command status that lacks "Controller" the number falls back to 0. An entry without any
  // command status has no number at all, as AbsentBlocksStayAbsent shows.
  EXPECT_EQ(none.controllers[0].number, 0u);
}

// PercCli2's report is StorCLI2's, whose "Controller" is a text: StorCLI 007's records refuse
// it with the key that tells.
TEST(ControllerReports, StorCli2SchemaFailsWithTheOffendingKey) {
  SKIP_WITHOUT_FIXTURES();
  auto r = decodeReport<Controllers>(
      readFile(kFixtures / "rejected/controllers_perc-h965i-perccli2-schema.json"));
  ASSERT_FALSE(r.ok());
  // The path names the keys from the top of the report down, joined by dots, without the index of
  // the list entry.
  EXPECT_EQ(
      r.error().text(),
      R"(json: cannot unmarshal string into field "Controllers.Command Status.Controller" of type uint64)");
}

// HBAs in IT mode write "Scheduled Tasks" as the word "NA" and list their drives under
// "Physical Device Information"; their chip temperature and drives are read, and they have no
// cache.
TEST(ControllerReports, HbasInItMode) {
  SKIP_WITHOUT_FIXTURES();
  const struct {
    const char* file;
    // The expected chip temperature; 0 means that the reading is not compared, only that a sensor
    // is reported.
    std::int64_t chip;
    std::size_t drives;
  } cases[] = {
      {"rejected/controllers_hba9400-16i-it-mode.json", 0, 0},
      {"rejected/controllers_hba9500-8i-it-mode.json", 44, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto r = decodeReport<Controllers>(readFile(kFixtures / c.file));
    ASSERT_TRUE(r.ok()) << r.error().text();
    const Controller& ctl = r->controllers.at(0);
    ASSERT_TRUE(ctl.chip && ctl.memory);
    EXPECT_TRUE(ctl.chip->sensor);
    if (c.chip) {
      EXPECT_EQ(ctl.chip->celsius, c.chip);
    }
    // These controllers must be told apart from RAID controllers, where a missing battery or
    // write-through policy would have a meaning.
    EXPECT_TRUE(ctl.cacheless);
    // The loop below proves nothing on an empty list, so the drives found under "Physical Device
    // Information" must be there first.
    ASSERT_FALSE(ctl.drives.empty());
    for (const Drive& d : ctl.drives) {
      // Both are optional: the address is absent when the place cannot be split, the state when
      // its text is blank. The health check dereferences the state.
      ASSERT_TRUE(d.address && d.state) << d.place;
      EXPECT_EQ(d.state->health, Health::Ok) << d.place << " " << d.state->text;
    }
  }
}

// One controller entry around the given command status and response data members.
std::string report(const std::string& cmdStatus, const std::string& data) {
  return test::report(test::entry(cmdStatus, data));
}

// Keys no rule reads hold anything; a key a rule reads fails on a kind StorCLI never writes,
// with the key's path.
TEST(ControllerReports, UnreadKeysFailNothing) {
  const std::string ok = R"("Controller":0)";
  // The cases cover blocks that no table names, unread keys inside blocks that are read ("HwCfg",
  // "Status"), and unread columns in the rows of "PD LIST" and "VD LIST". Each value is of a kind
  // that would fail if the decoder checked it.
  for (const std::string& data : {
           std::string(R"("Basics":{"Controller":"0"},"Capabilities":{"Max Arms Per VD":"32"})"),
           std::string(R"("Scheduled Tasks":"NA","Pending Images in Flash":"none")"),
           std::string(R"("HwCfg":{"Front End Port Count":"0"},"Status":{"Controller Status":1})"),
           std::string(R"("Supported Adapter Operations":{"BGI Rate ":false},)"
                       R"("Policies":{"Policies Table":[{"Policy":"x","Current":3}]})"),
           std::string(R"("Advanced Software Option":[7],"Enclosure LIST":[{"EID":"252"}])"),
           std::string(R"("PD LIST":[{"DID":"1","DG":[]}],"VD LIST":[{"Size":1.5,"TYPE":0}])"),
       }) {
    SCOPED_TRACE(data);
    // "Status Code" is written as a text here, so the command status is covered by the same rule
    // as the response data.
    auto r = decodeReport<Controllers>(report(R"("Controller":0,"Status Code":"0")", data));
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_TRUE(r->controllers.at(0).hasData);
  }
}

// A wrong kind is refused and never converted: "0" is not taken for 0, nor 45.5 cut to 45.
// Otherwise a changed report format could pass as a healthy reading.
TEST(ControllerReports, WrongTypesFailTheDecode) {
  struct Case {
    std::string json;
    std::string message;
  };
  const std::string ok = R"("Controller":0)";
  // The messages quote the offending value for numbers (-1, 45.5) and name just the kind for
  // others (string, object, bool). Texts with the temperature key use the raw string delimiter j,
  // because that key ends in a parenthesis and a quote, which would close a plain raw string.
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
      {report(ok, R"("PD LIST":{"DG":0})"),
       R"(json: cannot unmarshal object into field "Controllers.Response Data.PD LIST" of type array)"},
      {report(ok, R"("VD LIST":[{"DG/VD":"0/0","State":1}])"),
       R"(json: cannot unmarshal number 1 into field "Controllers.Response Data.VD LIST.State" of type string)"},
      {report(ok, R"("Status":{"Any Offline VD Cache Preserved":false})"),
       R"(json: cannot unmarshal bool into field "Controllers.Response Data.Status.Any Offline VD Cache Preserved" of type string)"},
      {report(ok, R"("VD LIST":[{"DG/VD":"0/0","Cache":1}])"),
       R"(json: cannot unmarshal number 1 into field "Controllers.Response Data.VD LIST.Cache" of type string)"},
  };
  for (const Case& c : cases) {
    auto r = decodeReport<Controllers>(c.json);
    ASSERT_FALSE(r.ok()) << c.json;
    EXPECT_EQ(r.error().text(), c.message) << c.json;
  }
}

// The first wrong value is the one reported; the values after it are still read.
TEST(ControllerReports, FirstTypeErrorWins) {
  // The records are decoded without the conversion to the model, since decodeReport hands back
  // either a set or an error and not the half-filled records.
  Controllers set;
  // Three values in a row: a wrong temperature, a correct counter 7, and a wrong "State". The
  // error must name the first, and the counter must still arrive.
  auto r = json::decode(
      report(
          R"("Controller":4)",
          R"j("HwCfg":{"ROC temperature(Degree Celsius)":"x"},"Status":{"Memory Correctable Errors":7},)j"
          R"("VD LIST":[{"State":1}])"),
      set);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(
      r.error().text(),
      R"j(json: cannot unmarshal string into field "Controllers.Response Data.HwCfg.ROC temperature(Degree Celsius)" of type int64)j");
  // The counter stands after the failed temperature in the text, so finding it shows that the
  // decoder skipped the bad value and went on.
  ASSERT_TRUE(set.Controllers.at(0).Data && set.Controllers[0].Data->Status);
  EXPECT_EQ(set.Controllers[0].Data->Status->MemoryCorrectableErrors, 7);
}

TEST(ControllerReports, AbsentBlocksStayAbsent) {
  // Three entries differ in what they lack: the first has a null "HwCfg" and an unknown block, the
  // second has no response data, the third has no command status.
  auto r = decodeReport<Controllers>(
      R"({"Controllers":[
        {"Command Status":{"Controller":3},
         "Response Data":{"Status":{"Memory Correctable Errors":2,"BBU Status":null},
                          "Some Future Block":{"x":1},"HwCfg":null}},
        {"Command Status":{"Controller":4}},
        {"Response Data":{"Advanced Software Option":[{"Time Remaining":1,"Mode":[]}],
                          "Supported Adapter Operations":{"BGI Rate":1,"BBU":"Yes"}}}
      ]})");
  // Keys lacking StorCLI's blanks ("Time Remaining", "BGI Rate") match nothing, so their
  // values are not checked.
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->controllers.size(), 3u);

  const Controller& first = r->controllers[0];
  EXPECT_EQ(first.number, 3u);
  ASSERT_TRUE(first.hasData && first.memory);
  EXPECT_EQ(first.memory->correctable, 2);
  // A null block counts as absent, so "HwCfg":null gives no chip record instead of one with a
  // temperature of 0.
  EXPECT_FALSE(first.chip);

  EXPECT_EQ(r->controllers[1].number, 4u);
  EXPECT_FALSE(r->controllers[1].hasData);

  // Without a command status there is nothing to take a number from, so it stays absent and is not
  // mistaken for controller 0.
  EXPECT_FALSE(r->controllers[2].number);
  EXPECT_TRUE(r->controllers[2].hasData);
}

TEST(ControllerReports, ListedStatesAndHowHealthyTheyAre) {
  // Besides the known words, the rows hold the edge cases: blanks around a word, a blank state, an
  // unknown word, a word in the wrong case, and places that lack their separator.
  auto r = decodeReport<Controllers>(
      report(R"("Controller":1)",
             R"("VD LIST":[{"DG/VD":"0/0","State":"Optl"},{"DG/VD":"1/1","State":"Rec"},)"
             R"({"DG/VD":"2/2","State":" Pdgd "},{"DG/VD":"3/3","State":"Dgrd"},)"
             R"({"DG/VD":"4/4","State":"OfLn"},{"DG/VD":"5/5","State":"Something New"},)"
             R"({"DG/VD":"6","State":"Optl"},{"DG/VD":"7/7","State":" "}],)"
             R"("PD LIST":[{"EID:Slt":"252:0","State":"Onln"},{"EID:Slt":"252:1","State":"UGood"},)"
             R"({"EID:Slt":"252:2","State":"GHS"},{"EID:Slt":"252:3","State":"DHS"},)"
             R"({"EID:Slt":" :4","State":"JBOD"},{"EID:Slt":"252:5","State":"Rbld"},)"
             R"({"EID:Slt":"252:6","State":"Cpybck"},{"EID:Slt":"252:7","State":"Offln"},)"
             R"({"EID:Slt":"252:8","State":"Failed"},{"EID:Slt":"252:9","State":"UBad"},)"
             R"({"EID:Slt":"252:10","State":"Msng"},{"EID:Slt":"252:11","State":"UGUnsp"},)"
             R"({"EID:Slt":"252:12","State":"UBUnsp"},{"EID:Slt":"252:13","State":"onln"},)"
             R"({"EID:Slt":"252","State":"Onln"}])"));
  ASSERT_TRUE(r.ok()) << r.error().text();
  const Controller& c = r->controllers.at(0);
  // Blanks are trimmed, so " Pdgd " is judged as "Pdgd", and a blank state shows as "-". A word no
  // rule knows counts as failed, so a new StorCLI state raises an alarm instead of passing
  // unnoticed.
  EXPECT_EQ(states(c.virtualDrives),
            (std::vector<std::string>{"Optl ok", "Rec degraded", "Pdgd degraded", "Dgrd failed",
                                      "OfLn failed", "Something New failed", "Optl ok", "-"}));
  // "6" has no slash, so no virtual drive number is read from it; the text survives as the id, and
  // the state is judged all the same.
  EXPECT_EQ(c.virtualDrives[6].number, std::nullopt);
  EXPECT_EQ(c.virtualDrives[6].id, "6");
  // State words are matched with their exact case: "Onln" is ok, while "onln" is unknown and
  // therefore failed.
  EXPECT_EQ(states(c.drives),
            (std::vector<std::string>{"Onln ok", "UGood ok", "GHS ok", "DHS ok", "JBOD ok",
                                      "Rbld degraded", "Cpybck degraded", "Offln failed",
                                      "Failed failed", "UBad failed", "Msng failed",
                                      "UGUnsp failed", "UBUnsp failed", "onln failed", "Onln ok"}));
  // " :4" has a blank before the colon, so the enclosure is absent but the slot is known, which is
  // still an address.
  EXPECT_EQ(c.drives[4].address, (DeviceAddress{1, std::nullopt, 4}));
  // "252" has no colon, so it gives no address; the place keeps the text so that the drive can
  // still be named.
  EXPECT_EQ(c.drives[14].address, std::nullopt);
  EXPECT_EQ(c.drives[14].place, "252");
}

// The cache policy of each virtual drive, the preserved-cache flag and the state words of the
// battery and CacheVault rows, each judged; what reads as none stays absent.
TEST(ControllerReports, CacheStatesAndHowHealthyTheyAre) {
  // Controller 0 has a value for each cache rule, controller 1 has words or empty lists at the
  // edge of them, and controller 2 has an empty "Status" block.
  auto r = decodeReport<Controllers>(
      R"({"Controllers":[)"
      R"({"Command Status":{"Controller":0},"Response Data":{)"
      R"("Status":{"Any Offline VD Cache Preserved":" Yes "},)"
      R"("VD LIST":[{"DG/VD":"0/0","Cache":"RWBD"},{"DG/VD":"0/1","Cache":"NRWTD"},)"
      R"({"DG/VD":"0/2","Cache":"RAWBC"},{"DG/VD":"0/3","Cache":"-"},{"DG/VD":"0/4"}],)"
      R"("BBU_Info":[{"Model":"iBBU08","State":" ","Next Learn":"None"},)"
      R"j({"Model":"iBBU08","State":"Degraded (Charging)"}],)j"
      R"("Cachevault_Info":[{"Model":"CVPM02","State":"Learning"}]}},)"
      R"({"Command Status":{"Controller":1},"Response Data":{)"
      R"("Status":{"Any Offline VD Cache Preserved":"NA"},"BBU_Info":[],)"
      R"("Cachevault_Info":[{"State":"Unknown"}]}},)"
      R"({"Command Status":{"Controller":2},"Response Data":{"Status":{}}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->controllers.size(), 3u);
  const Controller& c0 = r->controllers[0];
  ASSERT_TRUE(c0.preservedCache);
  EXPECT_EQ(c0.preservedCache->text, "Yes");
  // The text is trimmed from " Yes " before it is judged. "Yes" is the bad answer here: data of an
  // offline virtual drive is still held in the cache.
  EXPECT_EQ(c0.preservedCache->health, Health::Failed);
  std::vector<std::string> caches;
  for (const VirtualDrive& vd : c0.virtualDrives) caches.push_back(test::show(vd.cache));
  // Write-back policies ("RWBD", "RAWBC") are ok and write-through ("NRWTD") is degraded. A "-" in
  // the report and a missing key both give no cache state.
  EXPECT_EQ(caches, (std::vector<std::string>{"RWBD ok", "NRWTD degraded", "RAWBC ok", "-", "-"}));
  // The first row with a state word counts.
  ASSERT_TRUE(c0.bbu && c0.cacheVault);
  EXPECT_EQ(c0.bbu->text, "Degraded (Charging)");
  EXPECT_EQ(c0.bbu->health, Health::Degraded);
  // The learn cycle flag follows the state word: "Learning" sets it below, "Degraded (Charging)"
  // does not.
  EXPECT_FALSE(c0.bbu->learnCycle);
  EXPECT_EQ(c0.cacheVault->text, "Learning");
  EXPECT_TRUE(c0.cacheVault->learnCycle);

  const Controller& c1 = r->controllers[1];
  EXPECT_FALSE(c1.preservedCache);  // neither Yes nor No
  EXPECT_FALSE(c1.bbu);
  ASSERT_TRUE(c1.cacheVault);
  // "Unknown" is a state word like any other and is judged as failed; it does not read as an
  // absent CacheVault.
  EXPECT_EQ(c1.cacheVault->health, Health::Failed);

  const Controller& c2 = r->controllers[2];
  EXPECT_FALSE(c2.preservedCache);
  EXPECT_FALSE(c2.bbu || c2.cacheVault);
}

// The battery and CacheVault rows are read for their state word alone: whatever else they hold,
// and whatever shape they have, fails nothing, as when the check did not read them at all.
TEST(ControllerReports, UnitRowsOfAnyShapeFailNothing) {
  // The cases show what yields no word: a state that is not a text, rows that are no objects, and
  // a block that is no list. The lower-case key "state" still matches, so key names are less
  // strict than state words.
  const struct {
    std::string data;
    const char* bbu;         // nullptr: no state word
    const char* cacheVault;  // nullptr: no state word
  } cases[] = {
      {R"("BBU_Info":[{"State":0}])", nullptr, nullptr},
      {R"("BBU_Info":[{"Next Learn":0,"Temp":{},"State":"Optimal"}])", "Optimal", nullptr},
      {R"("BBU_Info":[7,null,{"state":"Failed"}])", "Failed", nullptr},
      {R"("BBU_Info":{"State":"Optimal"},"Cachevault_Info":[{"Temp":40,"State":"Degraded"}])",
       nullptr, "Degraded"},
      {R"("Cachevault_Info":"none")", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    auto r = decodeReport<Controllers>(report(R"("Controller":0)", c.data));
    ASSERT_TRUE(r.ok()) << r.error().text();
    const Controller& ctl = r->controllers.at(0);
    // Both sides turn "none" into "-", so an absent unit compares equal to a nullptr in the table,
    // and a null pointer is never compared as a text.
    EXPECT_EQ(ctl.bbu ? ctl.bbu->text : "-", c.bbu ? c.bbu : "-");
    EXPECT_EQ(ctl.cacheVault ? ctl.cacheVault->text : "-", c.cacheVault ? c.cacheVault : "-");
  }
}

TEST(ControllerReports, CacheStatesOfRealReports) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* file;
    const char* bbu;         // nullptr: none listed
    const char* cacheVault;  // nullptr: none listed
    const char* cache;       // of the first virtual drive
  };
  // The last case has neither battery nor CacheVault and runs write-through; the five others have
  // one of the two and run write-back.
  const Case cases[] = {
      {"controllers/perc-h740p.json", "Optimal", nullptr, "RWBD"},
      {"controllers/perc-h755.json", "Optimal", nullptr, "RWBD"},
      {"controllers/serveraid-m5015.json", "Optimal", nullptr, "RWBD"},
      {"controllers/9270cv-8i.json", nullptr, "Optimal", "RWBD"},
      {"controllers/praid-ep420i.json", nullptr, "Optimal", "RWBD"},
      {"controllers/perc-h345.json", nullptr, nullptr, "NRWTD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ControllerSet set = fixture(c.file);
    ASSERT_EQ(set.controllers.size(), 1u);
    const Controller& ctl = set.controllers[0];
    EXPECT_EQ(ctl.bbu ? ctl.bbu->text : "-", c.bbu ? c.bbu : "-");
    EXPECT_EQ(ctl.cacheVault ? ctl.cacheVault->text : "-", c.cacheVault ? c.cacheVault : "-");
    // The table decides above whether a unit is expected; its health can be looked at only where
    // one was found.
    if (ctl.bbu) {
      EXPECT_EQ(ctl.bbu->health, Health::Ok);
    }
    if (ctl.cacheVault) {
      EXPECT_EQ(ctl.cacheVault->health, Health::Ok);
    }
    ASSERT_TRUE(ctl.preservedCache);
    // Here the flag is present and good, unlike an absent flag, which says nothing about the
    // cache.
    EXPECT_EQ(ctl.preservedCache->text, "No");
    EXPECT_EQ(ctl.preservedCache->health, Health::Ok);
    ASSERT_FALSE(ctl.virtualDrives.empty());
    ASSERT_TRUE(ctl.virtualDrives[0].cache);
    EXPECT_EQ(ctl.virtualDrives[0].cache->text, c.cache);
  }
}

}  // namespace
}  // namespace vornalt::storcli::v7
