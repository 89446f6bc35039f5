// Real StorCLI outputs published by others: every one must decode, the rejected ones must not.
// They are read where they lie and never copied into the project.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "json/decode.h"
#include "storcli/bbus.h"
#include "storcli/cachevaults.h"
#include "storcli/enclosures.h"
#include "storcli/slots.h"
#include "storcli/system.h"
#include "util/test_files.h"

namespace vornalt::storcli {

namespace {

namespace fs = std::filesystem;

// The path comes from the build as a macro. The folder may be absent, in which case the tests
// below skip.
const fs::path kRoot = VORNALT_FIXTURES;

using vornalt::testfiles::readFile;

// A failed decode is recorded without ending the test, and an empty T is returned. Callers
// therefore check sizes or use at() before they read an element.
template <class T>
T load(const char* relative) {
  std::string bytes = readFile(kRoot / relative);
  auto r = json::decodeAs<T>(bytes);
  EXPECT_TRUE(r.ok()) << relative << ": " << r.error().text();
  return r.ok() ? std::move(*r) : T{};
}

using Decoder = std::function<Expected<void>(std::string_view)>;

// Hides the report type behind one signature so that a single table can hold all five kinds. The
// decoded value is dropped; just success or the error comes out.
template <class T>
Decoder decoderOf() {
  return [](std::string_view bytes) -> Expected<void> {
    auto r = json::decodeAs<T>(bytes);
    if (!r) return r.error();
    return {};
  };
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, and from a helper
// function the test itself would carry on.
#define SKIP_WITHOUT_FIXTURES() \
  if (!fs::is_directory(kRoot)) GTEST_SKIP() << "no real StorCLI outputs at " << kRoot

}  // namespace

TEST(RealOutputs, EveryFileDecodes) {
  SKIP_WITHOUT_FIXTURES();
  const std::pair<const char*, Decoder> folders[] = {
      {"enclosures", decoderOf<Enclosures>()},
      {"slots", decoderOf<Slots>()},
      {"bbus", decoderOf<BBUs>()},
      {"cvs", decoderOf<CacheVaults>()},
      {"system", decoderOf<System>()},
  };
  for (const auto& [folder, decode] : folders) {
    // Counted so that a folder without JSON files fails instead of passing with nothing decoded. A
    // missing folder makes directory_iterator throw.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
      if (entry.path().extension() != ".json") continue;
      ++files;
      // The file's text is a temporary that ends with this statement. That is enough, as the
      // result holds no decoded report that could still refer to it.
      auto r = decode(readFile(entry.path()));
      // An EXPECT, so that one bad file does not hide the others in the folder.
      EXPECT_TRUE(r.ok()) << entry.path() << ": " << r.error().text();
    }
    EXPECT_GT(files, 0) << folder;
  }
}

// These reports write the controller as a string, and the error has to name the field and the
// expected type, not merely occur.
TEST(RealOutputs, RejectedSlotReportsFailWithTheTypeError) {
  SKIP_WITHOUT_FIXTURES();
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kRoot / "rejected")) {
    // Files with another prefix are passed over, so the count below covers the slot reports alone.
    if (!entry.path().filename().string().starts_with("slots_")) continue;
    ++files;
    auto r = json::decodeAs<Slots>(readFile(entry.path()));
    ASSERT_FALSE(r.ok()) << entry.path();
    EXPECT_EQ(
        r.error().text(),
        R"(json: cannot unmarshal string into field "Controllers.Command Status.Controller" of type uint64)")
        << entry.path();
  }
  EXPECT_GT(files, 0);
}

TEST(RealOutputs, DriveStateBlocks) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* file;
    // Controller, enclosure, slot and the kind of entry. A drive has two entries in the map that
    // differ in the kind alone, so 16 entries mean 8 drives.
    SlotID drive;
    const char* temperature;
    std::size_t entries;  // drives × 2 (row and detailed block)
  };
  const Case cases[] = {
      {"slots/9270cv-8i.json", {0, 252, 0, SltDataTypeDetailed}, " 61C (141.80 F)", 16},
      {"slots/perc-h755-ugood.json", {0, 252, 0, SltDataTypeDetailed}, " 28C (82.40 F)", 16},
      {"slots/9361-4i-numeric-enclosure-position.json",
       {0, 252, 1, SltDataTypeDetailed},
       " 28C (82.40 F)",
       8},
      {"slots/perc-h740p-hot-spares.json", {0, 64, 11, SltDataTypeDetailed}, " 32C (89.60 F)", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Slots set = load<Slots>(c.file);
    ASSERT_EQ(set.Slots.size(), 1u);
    ASSERT_TRUE(set.Slots[0].Data);
    const auto& data = *set.Slots[0].Data;
    EXPECT_EQ(data.size(), c.entries);
    // Looks for the detailed entry; the basic one of the same drive has no state block to read.
    auto it = data.find(c.drive);
    ASSERT_NE(it, data.end());
    const SltDataDetailed* d = asDetailed(*it->second);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->State);
    // The text is kept as StorCLI prints it, including the blank in front: " 61C (141.80 F)".
    EXPECT_EQ(d->State->DriveTemperature, c.temperature);
    EXPECT_EQ(d->State->ShieldCounter, 0u);
    EXPECT_EQ(d->State->MediaErrorCount, 0u);
    EXPECT_EQ(d->State->OtherErrorCount, 0u);
    EXPECT_EQ(d->State->PredictiveFailureCount, 0u);
    EXPECT_EQ(d->State->SMARTAlertFlaggedByDrive, "No");
    EXPECT_TRUE(d->DeviceAttrs);
    EXPECT_TRUE(d->Policies);
  }
}

TEST(RealOutputs, HotSparesAndNumbersInTextFields) {
  SKIP_WITHOUT_FIXTURES();
  Slots spares = load<Slots>("slots/perc-h740p-hot-spares.json");
  const auto& data = *spares.Slots.at(0).Data;
  // The cast to a reference throws when the entry is of another kind, and at() throws when the
  // drive is missing, so neither can pass unnoticed.
  const auto& spareRow = dynamic_cast<const SltDataBasic&>(*data.at({0, 64, 5, SltDataTypeBasic}));
  // A NumOrString fills one of its two sides: "-" leaves the number empty and sets the text.
  EXPECT_EQ(spareRow.Disks.at(0).DG, (NumOrString{std::nullopt, "-"}));
  EXPECT_EQ(spareRow.Disks.at(0).State, "GHS");

  Slots old = load<Slots>("slots/lsi-romb-old-cli-ugood.json");
  const SltDataDetailed* d =
      asDetailed(*old.Slots.at(0).Data->at({0, 252, 0, SltDataTypeDetailed}));
  ASSERT_TRUE(d && d->Policies);
  // The same type with a number: 0 is a value here and must not be taken for a missing one.
  EXPECT_EQ(d->Policies->EnclosurePosition, (NumOrString{0, std::nullopt}));
}

TEST(RealOutputs, EnclosureKeysWithTrailingBlanks) {
  SKIP_WITHOUT_FIXTURES();
  Enclosures set = load<Enclosures>("enclosures/9580-8i8e-two-shelves.json");
  ASSERT_EQ(set.Enclosures.size(), 1u);
  const auto& data = *set.Enclosures[0].Data;
  std::vector<std::string> ids;
  for (const auto& [id, encl] : data) ids.push_back(encl.GetID());
  // The IDs are compared in the map's own order and must come out without the blanks that trail
  // the keys in the report.
  EXPECT_EQ(ids, (std::vector<std::string>{"/c0/e242", "/c0/e245"}));
  const Enclosure& e242 = data.at({0, 242});
  EXPECT_EQ(e242.Information->DeviceID, 242u);
  EXPECT_EQ(e242.Information->PartnerDeviceID, (NumOrString{241, std::nullopt}));
  EXPECT_EQ(e242.Inquiry->ProductIdentification, "DS424IOM12A");
  EXPECT_EQ(e242.Properties.at(0).PD, 22u);
}

TEST(RealOutputs, CacheVaultAndBbuReports) {
  SKIP_WITHOUT_FIXTURES();
  CacheVaults cvs = load<CacheVaults>("cvs/9270cv-8i.json");
  const CV& cv = cvs.Controllers.at(0);
  EXPECT_EQ(cv.GetID(), "/c0/cv");
  ASSERT_TRUE(cv.Data);
  const CvProperty& temp = cv.Data->Info.at(1);
  EXPECT_EQ(temp.Property, "Temperature");
  // A value with a unit stays text, "40 C", while the gas gauge below gives the number 93 through
  // the same type.
  EXPECT_EQ(temp.Value, (NumOrString{std::nullopt, "40 C"}));
  EXPECT_EQ(cv.Data->GasGauge.at(2).Value, (NumOrString{93, std::nullopt}));

  BBUs bbus = load<BBUs>("bbus/9270cv-8i_no-bbu_failure.json");
  EXPECT_EQ(bbus.Controllers.at(0).GetID(), "/c0/bbu");
  // A report of a failure still decodes and names its unit, but has no data, so Data has to be
  // tested before it is read.
  EXPECT_FALSE(bbus.Controllers.at(0).Data);
}

TEST(RealOutputs, SystemOverviewRows) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* file;
    std::size_t rows;
    const char* bbu;
    // Both texts are null in the rows that expect no overview lines; the loop below does not run
    // for those, so the null pointers are not compared.
    const char* health;
  };
  const Case cases[] = {
      {"system/2x-rs3dc080_show.json", 2, "N/A", "Opt"},
      {"system/perc-h730p_show.json", 1, "Opt", "Opt"},
      {"system/hba9400-16i-it-mode_show.json", 0, nullptr, nullptr},
      {"system/no-controllers_show.json", 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    System sys = load<System>(c.file);
    const auto& rows = sys.Controllers.at(0).Data->Overview;
    // An ASSERT because the loop runs over the actual rows: a surplus row in a file that expects
    // none would be compared with a null pointer.
    ASSERT_EQ(rows.size(), c.rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].ControllerID, i);
      EXPECT_EQ(rows[i].BBU, c.bbu);
      EXPECT_EQ(rows[i].Health, c.health);
    }
  }
}

}  // namespace vornalt::storcli
