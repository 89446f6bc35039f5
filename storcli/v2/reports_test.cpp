// StorCLI2's reports: the real samples decode into what the check reads, the words of the new
// fields map to the same health classes as StorCLI 007's, and malformed reports fail clearly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>

#include <filesystem>
#include <string>
#include <vector>

#include "json/decode.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v2/controllers.h"
#include "storcli/v2/drives.h"
#include "storcli/v2/system.h"
#include "testing/decode_checks.h"
#include "testing/model_print.h"
#include "testing/reports.h"
#include "util/test_files.h"

namespace vornalt::storcli::v2 {

namespace {

using test::decodeAs;

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using vornalt::testfiles::readFile;

// Both roots are set by the build. Under kFixtures2 the tests expect the folders "controllers",
// "slots" and "system".
const fs::path kFixtures2 = VORNALT_FIXTURES2;
const fs::path kFixtures = VORNALT_FIXTURES;

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would run on. The "controllers" folder alone stands for
// the whole set of samples.
#define SKIP_WITHOUT_FIXTURES2()                                           \
  if (!fs::is_directory(kFixtures2 / "controllers")) {                     \
    GTEST_SKIP() << "no real StorCLI2 outputs at " << kFixtures2.string(); \
  }

using test::show;

// Decodes one real sample, named relative to kFixtures2. A failure is recorded with the file's
// name but does not stop the test: the caller gets an empty set, which is why callers assert a
// size before they index. The error text is built only when the expectation fails, so a good
// result is never asked for its error.
template <class Report>
SetOf<Report> real(const char* relative) {
  auto r = decodeReport<Report>(readFile(kFixtures2 / relative));
  EXPECT_TRUE(r.ok()) << relative << ": " << r.error().text();
  return r.ok() ? std::move(*r) : SetOf<Report>{};
}

// A controller report of one entry, StorCLI2's command status with controller "0".
std::string ctrlReport(const std::string& data) {
  // The data is the inside of the "Response Data" object, written without the outer braces, such
  // as "HwCfg":{...}.
  return test::report(test::entry(test::status2(0), data));
}

// A drive report of one entry, whose drives are the elements of "Drives List".
std::string driveReport(const std::string& drives, const std::string& controller = R"("0")") {
  // The controller is pasted in as raw JSON, which is why the default value brings its own quotes.
  return test::report(
      test::entry(R"("Controller":)" + controller, R"("Drives List":[)" + drives + "]"));
}

// One element of "Drives List". The detail is the inside of its block without braces; an empty
// detail still writes the block, so the drive counts as having one and is not skipped by toModel.
std::string drive(const std::string& place, const std::string& detail) {
  return R"({"Drive Information":{"EID:Slt":")" + place + R"("},"Drive Detailed Information":{)" +
         detail + "}}";
}

// Runs every sample through the decoder of its folder's report and asks only that it succeeds; the
// values are checked in the tests below. The three decoders return different set types, so each is
// wrapped in a lambda that captures nothing and keeps just the error, which lets one function
// pointer type hold them all.
TEST(Storcli2Reports, EveryRealFileDecodes) {
  SKIP_WITHOUT_FIXTURES2();
  const struct {
    const char* folder;
    Expected<void> (*decode)(std::string_view);
  } folders[] = {
      {"controllers",
       [](std::string_view b) -> Expected<void> {
         if (auto r = decodeReport<Controllers>(b); !r) return r.error();
         return {};
       }},
      {"slots",
       [](std::string_view b) -> Expected<void> {
         if (auto r = decodeReport<Drives>(b); !r) return r.error();
         return {};
       }},
      {"system",
       [](std::string_view b) -> Expected<void> {
         if (auto r = decodeReport<System>(b); !r) return r.error();
         return {};
       }},
  };
  for (const auto& f : folders) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kFixtures2 / f.folder)) {
      if (entry.path().extension() != ".json") continue;
      // Counted so that a folder without a single .json file fails the test below instead of
      // passing with nothing decoded.
      ++files;
      auto r = f.decode(readFile(entry.path()));
      EXPECT_TRUE(r.ok()) << entry.path() << ": " << r.error().text();
    }
    EXPECT_GT(files, 0) << f.folder;
  }
}

// Pins the values that toModel draws from four real controller outputs: one with a supercap, one
// with a battery, one with lists but no blocks, and one failure.
TEST(Storcli2Reports, WhatTheCheckReadsOfTheRealControllerReports) {
  SKIP_WITHOUT_FIXTURES2();
  {
    SCOPED_TRACE("MegaRAID 9660-16i, StorCLI2");
    const ControllerReport r = real<Controllers>("controllers/9660-16i.json");
    EXPECT_EQ(r.dialect, Dialect::StorCli2);
    ASSERT_EQ(r.controllers.controllers.size(), 1u);
    const Controller& c = r.controllers.controllers[0];
    EXPECT_EQ(c.number, 0u);
    EXPECT_EQ(c.cliVersion, "008.0005.0000.0010 Feb 22, 2023");
    EXPECT_TRUE(c.hasData);
    // Fatal, unlike the expectations around it, because the next lines dereference the optional.
    ASSERT_TRUE(c.chip);
    EXPECT_TRUE(c.chip->sensor);
    EXPECT_EQ(c.chip->celsius, 62);
    ASSERT_TRUE(c.memory);
    EXPECT_EQ(c.memory->correctable, 0);
    EXPECT_EQ(c.memory->uncorrectable, 0);
    EXPECT_EQ(show(c.preservedCache), "No ok");
    ASSERT_EQ(c.virtualDrives.size(), 24u);
    // The id keeps the whole "DG/VD" text while the number is the part after the slash: "0/1"
    // gives 1. The sample counts from 1, so the row at index 23 has number 24.
    EXPECT_EQ(c.virtualDrives[0].id, "0/1");
    EXPECT_EQ(c.virtualDrives[0].number, 1u);
    EXPECT_EQ(c.virtualDrives[23].number, 24u);
    for (const VirtualDrive& vd : c.virtualDrives) {
      EXPECT_EQ(show(vd.state), "Optl ok");
      EXPECT_EQ(show(vd.cache), "NR,WB ok");
    }
    ASSERT_EQ(c.drives.size(), 24u);
    // The address joins the entry's controller number with the row's "EID:Slt": controller 0 and
    // "306:0" give /c0/e306/s0.
    EXPECT_EQ(c.drives[0].address->path(), "/c0/e306/s0");
    EXPECT_EQ(c.drives[23].address->path(), "/c0/e320/s11");
    for (const Drive& d : c.drives) EXPECT_EQ(show(d.state), "Conf Online ok");
    // The enclosures have no report of their own here; the mere presence of "Enclosure List" in
    // the entry counts as one answer.
    EXPECT_EQ(r.enclosures.delivery.answered, 1u);
    EXPECT_TRUE(r.bbus.units.empty());
    ASSERT_EQ(r.cvs.units.size(), 1u);
    // A unit prints as controller, temperature, state and health, so this is controller 0 at 38
    // degrees in state "Optimal".
    EXPECT_EQ(show(r.cvs.units[0]), "0 38 Optimal ok");
  }
  {
    SCOPED_TRACE("PERC H965i, PercCli2: a battery and two global hot spares");
    const ControllerReport r = real<Controllers>("controllers/perc-h965i.json");
    ASSERT_EQ(r.controllers.controllers.size(), 1u);
    const Controller& c = r.controllers.controllers[0];
    EXPECT_EQ(c.cliVersion, "008.0004.0000.0022 Apr 28, 2023");
    ASSERT_TRUE(c.chip);
    EXPECT_EQ(c.chip->celsius, 60);
    ASSERT_EQ(c.virtualDrives.size(), 1u);
    EXPECT_EQ(show(c.virtualDrives[0].state), "Optl ok");
    ASSERT_EQ(c.drives.size(), 16u);
    // A hot spare has the status "Good" where a configured drive has "Online"; both are healthy.
    EXPECT_EQ(show(c.drives[8].state), "GHS Good ok");
    EXPECT_EQ(show(c.drives[15].state), "GHS Good ok");
    EXPECT_EQ(r.enclosures.delivery.answered, 1u);
    // The same "Energy Pack Info" list feeds both sets: a pack of type "Battery" lands in bbus,
    // and cvs stays empty, the reverse of the sample above.
    ASSERT_EQ(r.bbus.units.size(), 1u);
    EXPECT_EQ(show(r.bbus.units[0]), "0 35 Optimal ok");
    EXPECT_TRUE(r.cvs.units.empty());
  }
  {
    SCOPED_TRACE("Cisco board, \"show\" without \"all\": lists but no blocks");
    const ControllerReport r =
        real<Controllers>("controllers/cisco-ucsc-raid-hp_c0_show-not-all.json");
    ASSERT_EQ(r.controllers.controllers.size(), 1u);
    const Controller& c = r.controllers.controllers[0];
    // Blocks that the output leaves out stay absent in the model and do not turn into zeros, so no
    // chip at 0 C and no error counters of 0 are made up.
    EXPECT_FALSE(c.chip);
    EXPECT_FALSE(c.memory);
    EXPECT_FALSE(c.preservedCache);
    ASSERT_EQ(c.drives.size(), 1u);
    EXPECT_EQ(c.drives[0].address->path(), "/c0/e322/s2");
    ASSERT_EQ(r.cvs.units.size(), 1u);
    EXPECT_EQ(show(r.cvs.units[0]), "0 23 Optimal ok");
  }
  {
    SCOPED_TRACE("no controller 5: a failure, the controller a number");
    const ControllerReport r = real<Controllers>("controllers/9660-16i_c5-not-found_failure.json");
    ASSERT_EQ(r.controllers.controllers.size(), 1u);
    // This sample exercises the number branch of the controller decoder. The entry is kept with
    // its number, but having no "Response Data" it gets no blocks or lists and hasData stays
    // false.
    EXPECT_EQ(r.controllers.controllers[0].number, 5u);
    EXPECT_FALSE(r.controllers.controllers[0].hasData);
    EXPECT_EQ(r.enclosures.delivery.answered, 0u);
  }
}

// Pins the model drawn from the real drive and system outputs, including a drive that does not
// exist and a host without controllers.
TEST(Storcli2Reports, WhatTheCheckReadsOfTheRealDriveAndSystemReports) {
  SKIP_WITHOUT_FIXTURES2();
  const DriveSet drives = real<Drives>("slots/9660-16i.json");
  EXPECT_EQ(drives.delivery.answered, 1u);
  ASSERT_EQ(drives.drives.size(), 24u);
  // A drive prints as address, temperature, then the media, other, predictive failure and shield
  // counters, and last the S.M.A.R.T alert, where "-" stands for the absent flag.
  EXPECT_EQ(show(drives.drives[0]), "/c0/e306/s0 40 0 0 0 0 -");
  EXPECT_EQ(show(drives.drives[1]), "/c0/e306/s1 43 0 0 0 0 -");
  // The drives are sorted by address, so the twelve of enclosure 306 fill indexes 0 to 11 and
  // enclosure 320 starts at 12.
  EXPECT_EQ(show(drives.drives[12]), "/c0/e320/s0 41 0 0 0 0 -");
  EXPECT_EQ(show(drives.drives[23]), "/c0/e320/s11 41 0 0 0 0 -");

  const DriveSet perc = real<Drives>("slots/perc-h965i.json");
  ASSERT_EQ(perc.drives.size(), 2u);
  EXPECT_EQ(perc.drives[0].address->path(), "/c0/e292/s0");

  // A drive that is not there: StorCLI2 answers for no entry, and names the drive as failed.
  const DriveSet none = real<Drives>("slots/9660-16i_e306s99-no-pd_failure.json");
  EXPECT_EQ(none.delivery.answered, 0u);
  EXPECT_TRUE(none.drives.empty());
  // The entry adds no drive, yet the device it names survives in the delivery, because the entry
  // is noted before its missing data is skipped.
  ASSERT_EQ(none.delivery.failedDevices.size(), 1u);
  EXPECT_EQ(none.delivery.failedDevices[0].path, "/c0/e306/s99");

  // The overview has to read the same from "show all" and from the shorter "show".
  for (const char* file :
       {"system/9660-16i_show-all.json", "system/cisco-ucsc-raid-hp_show.json"}) {
    SCOPED_TRACE(file);
    const OverviewSet sys = real<System>(file);
    ASSERT_EQ(sys.rows.size(), 1u);
    EXPECT_EQ(sys.rows[0].controller, 0u);
    EXPECT_EQ(sys.rows[0].health.text, "Optimal");
    EXPECT_TRUE(sys.rows[0].health.ok);
    EXPECT_EQ(sys.rows[0].health.healthy, "Optimal");
    EXPECT_EQ(sys.rows[0].bbu.text, "Optimal");
    EXPECT_TRUE(sys.rows[0].bbu.ok);
  }
  // A host without controllers is a valid report with no rows, not an error.
  EXPECT_TRUE(real<System>("system/no-controllers_show-all.json").rows.empty());
}

// PercCli2's reports that StorCLI 007's records refuse ("Controller" is a text) are StorCLI2's.
TEST(Storcli2Reports, ThePercCli2FilesThatStorcli007Rejects) {
  // The guard looks under kFixtures, while the files are reached by climbing out of kFixtures2
  // into its sibling "storcli"; both have to lead to the same directory for the skip to fit the
  // files read.
  if (!fs::is_directory(kFixtures / "rejected")) GTEST_SKIP() << "no shared fixtures";
  EXPECT_EQ(real<Controllers>("../storcli/rejected/controllers_perc-h965i-perccli2-schema.json")
                .controllers.controllers.size(),
            1u);
  EXPECT_EQ(real<Drives>("../storcli/rejected/slots_perc-h965i-perccli2-schema.json").drives.size(),
            2u);
}

// The cases fix the order of the evidence. A readable version decides first: 007 means StorCLI,
// 008 and 009 mean StorCLI2. Without one, a text controller means StorCLI2, and a number or
// nothing falls back to StorCLI. A document whose first entry has no command status, or that has
// no entry at all, gives no dialect.
TEST(Storcli2Reports, DialectOfTheControllerReport) {
  const struct {
    const char* json;
    std::optional<Dialect> dialect;
  } cases[] = {
      {R"({"Controllers":[{"Command Status":{"CLI Version":"008.0005.0000.0010 Feb 22, 2023",)"
       R"("Controller":"0"}}]})",
       Dialect::StorCli2},
      // A failure of StorCLI2 writes the controller as a number; its version tells.
      {R"({"Controllers":[{"Command Status":{"CLI Version":"008.0005.0000.0010 Feb 22, 2023",)"
       R"("Controller":5}}]})",
       Dialect::StorCli2},
      {R"({"Controllers":[{"Command Status":{"CLI Version":"009.0001.0000.0000 Jan 01, 2027"}}]})",
       Dialect::StorCli2},
      // Without a version, a text controller tells.
      {R"({"Controllers":[{"Command Status":{"Controller":"0"}}]})", Dialect::StorCli2},
      // Keys as JSON means them, the first of each name.
      {R"({"Co\u006Etrollers":[{"Command Status":{"CLI V\u0065rsion":"008.0005.0000.0010",)"
       R"("CLI Version":"007.2705.0000.0000"}}]})",
       Dialect::StorCli2},
      {R"({"Controllers":[{"Command Status":{"CLI Version":"007.2705.0000.0000 Aug 24, 2023",)"
       R"("Controller":0}}]})",
       Dialect::StorCli},
      // StorCLI 007's version wins over a text controller, which its records then refuse.
      {R"({"Controllers":[{"Command Status":{"CLI Version":"007.2705.0000.0000 Aug 24, 2023",)"
       R"("Controller":"0"}}]})",
       Dialect::StorCli},
      {R"({"Controllers":[{"Command Status":{"CLI Version":"garbled","Controller":0}}]})",
       Dialect::StorCli},
      {R"({"Controllers":[{"Command Status":{}}]})", Dialect::StorCli},
      // Only the first entry is looked at.
      {R"({"Controllers":[{"Command Status":{"Controller":0}},{"Command Status":{"Controller":"1"}}]})",
       Dialect::StorCli},
      {R"({"Controllers":[{"Response Data":{}}]})", std::nullopt},
      {R"({"Controllers":[]})", std::nullopt},
      {R"({})", std::nullopt},
      {R"([1,2])", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    json::Document doc;
    ASSERT_TRUE(doc.open(c.json, 0));
    // The dialect is asked of the opened document itself; no report is decoded, so a text that the
    // chosen dialect's records would refuse can still be given a dialect here.
    EXPECT_EQ(dialectOf(doc), c.dialect);
  }
}

// The cases follow the order in which driveHealth decides. A known state with "Online" or "Good"
// is healthy, then "Rebuild" and "Copyback" are degraded, and the rest is failed. "UBad" with
// "Good" fails because the state is not a known one, and "Conf" with no status fails because the
// status is neither good word. Blanks are trimmed both for judging and for showing.
TEST(Storcli2Reports, DrivesOfTheListJudgedByStateAndStatus) {
  const struct {
    const char* state;
    const char* status;
    const char* want;
  } cases[] = {
      {"Conf", "Online", "Conf Online ok"},
      {"UConf", "Good", "UConf Good ok"},
      {"GHS", "Good", "GHS Good ok"},
      {"DHS", "Good", "DHS Good ok"},
      {"JBOD", "Online", "JBOD Online ok"},
      {"Conf", "Rebuild", "Conf Rebuild degraded"},
      {"Conf", "Copyback", "Conf Copyback degraded"},
      {"Conf", "Offline", "Conf Offline failed"},
      {"Conf", "Failed", "Conf Failed failed"},
      {"UConf", "Bad", "UConf Bad failed"},
      {"UBad", "Good", "UBad Good failed"},
      {"Conf", "", "Conf failed"},
      {" Conf ", " Online ", "Conf Online ok"},
      {"", "Online", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.status);
    auto r = decodeReport<Controllers>(ctrlReport(std::string(R"("PD LIST":[{"EID:Slt":"306:1",)") +
                                                  R"("State":")" + c.state + R"(","Status":")" +
                                                  c.status + R"("}])"));
    ASSERT_TRUE(r.ok()) << r.error().text();
    ASSERT_EQ(r->controllers.controllers[0].drives.size(), 1u);
    // A row with an empty state still makes a drive, but one without a state to judge, which
    // prints as "-" even though its status is "Online".
    EXPECT_EQ(show(r->controllers.controllers[0].drives[0].state), c.want);
  }
}

// The state and the cache are judged apart: a "Dgrd" drive is failed while its "NR,WB" cache is
// ok. The default policy matters only when the current one is write through. "NR,WT" over "NR,WB"
// or "NR,AWB" is degraded, since both defaults mean write back, and "NR,WT" over "NR,WT" is ok.
TEST(Storcli2Reports, VirtualDrivesStateAndWriteCache) {
  const struct {
    const char* state;
    const char* current;
    const char* fallback;  // "DefaultCache"
    const char* wantState;
    const char* wantCache;
  } cases[] = {
      {"Optl", "NR,WB", "NR,WB", "Optl ok", "NR,WB ok"},
      {"Optl", "R,AWB", "R,AWB", "Optl ok", "R,AWB ok"},
      // Fell back to write through: the cache is not protected, or the pack failed.
      {"Optl", "NR,WT", "NR,WB", "Optl ok", "NR,WT degraded"},
      {"Optl", "NR,WT", "NR,AWB", "Optl ok", "NR,WT degraded"},
      // Write through as configured.
      {"Optl", "NR,WT", "NR,WT", "Optl ok", "NR,WT ok"},
      // A policy without a write policy is no policy to judge.
      {"Optl", "NR", "NR,WB", "Optl ok", "-"},
      {"Optl", "", "NR,WB", "Optl ok", "-"},
      {"Pdgd", "NR,WB", "NR,WB", "Pdgd degraded", "NR,WB ok"},
      {"Rec", "NR,WB", "NR,WB", "Rec degraded", "NR,WB ok"},
      {"Dgrd", "NR,WB", "NR,WB", "Dgrd failed", "NR,WB ok"},
      {"OfLn", "NR,WB", "NR,WB", "OfLn failed", "NR,WB ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.current + "/" + c.fallback);
    auto r = decodeReport<Controllers>(ctrlReport(
        std::string(R"("VD LIST":[{"DG/VD":"0/3","State":")") + c.state + R"(","CurrentCache":")" +
        c.current + R"(","DefaultCache":")" + c.fallback + R"("}])"));
    ASSERT_TRUE(r.ok()) << r.error().text();
    // The checked access throws when the list came out empty, which gtest reports as a failure of
    // this test.
    const VirtualDrive& vd = r->controllers.controllers[0].virtualDrives.at(0);
    // "DG/VD" is "0/3" in each case, so the number is 3 whatever the state and the policies are.
    EXPECT_EQ(vd.number, 3u);
    EXPECT_EQ(show(vd.state), c.wantState);
    EXPECT_EQ(show(vd.cache), c.wantCache);
  }
}

// One entry with eight packs: three batteries, four supercaps and one of another type. They are
// split by type with the report's order kept within each set, and the "Flywheel" shows up in
// neither.
TEST(Storcli2Reports, EnergyPacksAndPreservedCache) {
  auto r = decodeReport<Controllers>(ctrlReport(
      R"j("Status":{"Preserved Cache Present":"Yes"},"Enclosure List":[],"Energy Pack Info":[)j"
      R"j({"Type":"Battery","Temperature(C)":35,"Status":"Optimal"},)j"
      R"j({"Type":"Supercap","Temperature(C)":"41 C","Status":"Degraded"},)j"
      R"j({"Type":"Battery","Status":"Charging"},)j"
      R"j({"Type":"Supercap","Temperature(C)":30,"Status":"Learning"},)j"
      R"j({"Type":"Supercap","Temperature(C)":30,"Status":"Failed"},)j"
      R"j({"Type":"Supercap","Temperature(C)":31,"Status":"Degraded (Charging)"},)j"
      R"j({"Type":"Battery","Temperature(C)":"N/A","Status":"Missing"},)j"
      R"j({"Type":"Flywheel","Temperature(C)":20,"Status":"Optimal"}])j"));
  ASSERT_TRUE(r.ok()) << r.error().text();
  // "Yes" is the bad answer here: it says that cache of an offline virtual drive is being held.
  EXPECT_EQ(show(r->controllers.controllers[0].preservedCache), "Yes failed");
  // An empty list is still a list of the entry's enclosures.
  EXPECT_EQ(r->enclosures.delivery.answered, 1u);
  std::vector<std::string> bbus, cvs;
  for (const CacheUnit& u : r->bbus.units) bbus.push_back(show(u));
  for (const CacheUnit& u : r->cvs.units) cvs.push_back(show(u));
  // A missing temperature prints as "-", while "N/A" is kept as an error of that reading alone,
  // and the pack's state is judged all the same. For a drive's temperature "N/A" means no reading
  // instead.
  EXPECT_THAT(bbus, ElementsAre("0 35 Optimal ok", "0 - Charging degraded",
                                R"(0 !invalid number "N/A" Missing failed)"));
  // A learn cycle is no fault, and the state says that one runs.
  EXPECT_THAT(cvs, ElementsAre("0 41 Degraded degraded", "0 30 Learning, learn cycle ok",
                               "0 30 Failed failed", "0 31 Degraded (Charging) degraded"));

  // The word is matched without regard to letter case and to blanks around it. It is shown trimmed
  // but in its own case, so "yes" gives "yes failed". Another word, or none, gives no state at all
  // rather than a failed one.
  const struct {
    const char* word;
    const char* want;
  } preserved[] = {{"No", "No ok"},   {"Yes", "Yes failed"}, {"yes", "yes failed"},
                   {" No ", "No ok"}, {"Unknown", "-"},      {"", "-"}};
  for (const auto& c : preserved) {
    SCOPED_TRACE(c.word);
    auto p = decodeReport<Controllers>(
        ctrlReport(std::string(R"("Status":{"Preserved Cache Present":")") + c.word + R"("})"));
    ASSERT_TRUE(p.ok()) << p.error().text();
    EXPECT_EQ(show(p->controllers.controllers[0].preservedCache), c.want);
  }
}

// A sensor counts as present when its text is not "Absent" and a reading exists. So a reading of
// 58 without the sensor key counts, and an "Absent" sensor does not even with a reading of 40;
// that 40 is still carried along, which means celsius has a meaning only when sensor is true.
TEST(Storcli2Reports, ChipSensorAndReading) {
  const struct {
    const char* hwCfg;
    bool sensor;
    std::int64_t celsius;
  } cases[] = {
      {R"j({"Temperature Sensor for Chip":"Present","Chip temperature(C)":97})j", true, 97},
      {R"j({"Chip temperature(C)":58})j", true, 58},
      {R"({"Temperature Sensor for Chip":"Absent"})", false, 0},
      {R"j({"Temperature Sensor for Chip":"Absent","Chip temperature(C)":40})j", false, 40},
      // A sensor without a reading is not read as 0 C.
      {R"({"Temperature Sensor for Chip":"Present"})", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hwCfg);
    auto r = decodeReport<Controllers>(ctrlReport(std::string(R"("HwCfg":)") + c.hwCfg));
    ASSERT_TRUE(r.ok()) << r.error().text();
    const auto& chip = r->controllers.controllers[0].chip;
    // The "HwCfg" block exists in each case, so the chip is set even where it has no sensor; only
    // a missing block leaves it absent.
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->sensor, c.sensor);
    EXPECT_EQ(chip->celsius, c.celsius);
    // No list: no entry of enclosures.
    EXPECT_EQ(r->enclosures.delivery.answered, 0u);
  }
}

// The units {3, 0, 1} and {1, 7, 0} give 3, 7 and 1, each counter taking its own maximum. The
// drive at 306:1 lacks units and a shield counter and gets zeros. The one at 306:0 has a valid
// place but no detailed block, so it is left out.
TEST(Storcli2Reports, DriveCountersAreTheWorstOfItsUnits) {
  auto r = decodeReport<Drives>(driveReport(
      drive("320:4",
            R"j("Shield Counter":2,"Temperature(C)":44,"LU/NS Properties":[)j"
            R"j({"Media Error Count":3,"Other Error Count":0,"Predictive Failure Count":1},)j"
            R"j({"Media Error Count":1,"Other Error Count":7,"Predictive Failure Count":0}])j") +
      "," + drive("306:1", R"j("Temperature(C)":"39C")j") + "," +
      // A drive without a detailed block has no health to judge.
      R"({"Drive Information":{"EID:Slt":"306:0"}})"));
  ASSERT_TRUE(r.ok()) << r.error().text();
  std::vector<std::string> got;
  for (const Drive& d : r->drives) got.push_back(show(d));
  // By address, as StorCLI 007's drives are read.
  EXPECT_THAT(got, ElementsAre("/c0/e306/s1 39 0 0 0 0 -", "/c0/e320/s4 44 3 7 1 2 -"));
}

// Compares whole error texts, so a change in wording, in the quoted value or in the path of keys
// breaks the test. Array positions are not part of the path: a bad row of "PD LIST" is named by
// its keys alone.
TEST(Storcli2Reports, MalformedReportsFailWithWhereAndWhy) {
  const struct {
    const char* name;
    std::string json;
    const char* error;
  } cases[] = {
      {"controller not a number", R"({"Controllers":[{"Command Status":{"Controller":"zero"}}]})",
       R"(json: invalid number "zero" in field "Controllers.Command Status.Controller", which )"
       R"(names a controller)"},
      {"controller a flag", R"({"Controllers":[{"Command Status":{"Controller":true}}]})",
       R"(json: cannot unmarshal bool into field "Controllers.Command Status.Controller" of type )"
       R"(string)"},
      {"chip temperature a text", ctrlReport(R"j("HwCfg":{"Chip temperature(C)":"hot"})j"),
       R"j(json: cannot unmarshal string into field "Controllers.Response Data.HwCfg.Chip )j"
       R"j(temperature(C)" of type int64)j"},
      {"a drive state that is no text", ctrlReport(R"("PD LIST":[{"EID:Slt":"306:1","State":1}])"),
       R"(json: cannot unmarshal number 1 into field "Controllers.Response Data.PD LIST.State" of )"
       R"(type string)"},
  };
  // These four fail while the JSON is decoded, before toModel sees a record, hence the "json:" at
  // the start of each text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = decodeReport<Controllers>(c.json);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), c.error);
  }

  // The first three cases decode well and are refused by toModel, so their texts speak of the
  // drive report. The last fails in the decode, since the counters are unsigned. In "no place" the
  // empty detailed block is needed: without it the drive would be skipped and the report would
  // pass. In "no controller number" the place is valid, as the number is checked before the place.
  const struct {
    const char* name;
    std::string json;
    const char* error;
  } drives[] = {
      {"a place that does not read", driveReport(drive("306", R"j("Temperature(C)":40)j")),
       R"(the drive report lists a drive of /c0 at "EID:Slt" "306", which is no drive place)"},
      {"no place", driveReport(R"({"Drive Detailed Information":{}})"),
       R"(the drive report lists a drive of /c0 at "EID:Slt" "", which is no drive place)"},
      {"no controller number",
       R"({"Controllers":[{"Response Data":{"Drives List":[)" + drive("306:1", "") + "]}}]}",
       "the drive report lists a drive in an entry without a controller number"},
      {"a counter below zero",
       driveReport(drive("306:1", R"("LU/NS Properties":{"Media Error Count":-1})")),
       R"(json: cannot unmarshal number -1 into field "Controllers.Response Data.Drives )"
       R"(List.Drive Detailed Information.LU/NS Properties.Media Error Count" of type uint64)"},
  };
  for (const auto& c : drives) {
    SCOPED_TRACE(c.name);
    auto r = decodeReport<Drives>(c.json);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), c.error);
  }
}

// "N/A" and no temperature at all report none; any other text that is no number fails the
// drive's evaluation.
TEST(Storcli2Reports, DriveTemperatureThatIsNoNumber) {
  // The second drive has a detailed block without a temperature. It needs some block, because a
  // drive without one would not be in the set at all.
  auto r = decodeReport<Drives>(driveReport(drive("306:1", R"j("Temperature(C)":"N/A")j") + "," +
                                            drive("306:2", R"("Shield Counter":0)")));
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->drives.size(), 2u);
  EXPECT_EQ(show(r->drives[0].health->temperature), "-");
  EXPECT_EQ(show(r->drives[1].health->temperature), "-");
  // The decode succeeds even for "hot": the error is stored in that drive's temperature, so one
  // odd reading does not cost the other drives their report.
  auto hot = decodeReport<Drives>(driveReport(drive("306:1", R"j("Temperature(C)":"hot")j")));
  ASSERT_TRUE(hot.ok()) << hot.error().text();
  EXPECT_EQ(show(hot->drives[0].health->temperature), R"(!invalid number "hot")");
}

// The two columns follow different rules. The health column passes only for the exact word
// "Optimal", so "Opt" and "optimal" are not ok. The energy pack column passes for "N/A" and "na"
// as well, the words for a controller without a pack.
TEST(Storcli2Reports, OverviewHealthAndEnergyPackColumns) {
  const struct {
    const char* status;
    const char* epack;
    bool healthOk, packOk;
  } cases[] = {
      {"Optimal", "Optimal", true, true}, {"Optimal", "N/A", true, true},
      {"Optimal", "na", true, true},      {"Needs Attention", "Degraded", false, false},
      {"Opt", "Opt", false, false},       {"optimal", "Failed", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + "/" + c.epack);
    // The entry has no command status, so the controller number 2 can only come from the row's
    // "Ctrl".
    auto r = decodeReport<System>(
        std::string(
            R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctrl":2,"Status":")") +
        c.status + R"(","EPack":")" + c.epack + R"("}]}}]})");
    ASSERT_TRUE(r.ok()) << r.error().text();
    ASSERT_EQ(r->rows.size(), 1u);
    EXPECT_EQ(r->rows[0].controller, 2u);
    EXPECT_EQ(r->rows[0].health.text, c.status);
    EXPECT_EQ(r->rows[0].health.ok, c.healthOk);
    EXPECT_EQ(r->rows[0].bbu.text, c.epack);
    EXPECT_EQ(r->rows[0].bbu.ok, c.packOk);
    // The healthy word stays "Optimal" in each row, also where "N/A" was accepted as ok.
    EXPECT_EQ(r->rows[0].bbu.healthy, "Optimal");
  }
}

}  // namespace

// Where nothing is kept, a malformed value still fails the report with a whole parse's error.
TEST(Storcli2Reports, MalformedWhereNothingIsKept) {
  // Each text hides its mistake under a key that no record keeps: a broken literal "fals" in a
  // drive's information, a trailing comma inside an enclosure row, and the number "1e400x" in
  // "ASO". They fail only if skipped values are still checked as JSON.
  const struct {
    const char* what;
    std::function<Expected<void>(const std::string&)> decode;
    const char* json;
  } cases[] = {
      {"the drive list", decodeAs<Drives>,
       R"({"Controllers":[{"Response Data":{"Drives List":[{"Drive Information":{"x":fals}}]}}]})"},
      {"the enclosure list", decodeAs<Controllers>,
       R"({"Controllers":[{"Response Data":{"Enclosure List":[{"EID":306,"x":{"y":1,}}]}}]})"},
      {"the overview", decodeAs<System>,
       R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctrl":0}],"ASO":[1e400x]}}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected error is not written out here: the helper takes the same text and compares the
    // decoder's error with that of a whole parse, so skipping may not change what is reported.
    test::expectWholeParseError(c.json, c.decode(c.json));
  }
}

}  // namespace vornalt::storcli::v2
