// Real StorCLI outputs published by others: every one must decode, the rejected ones must not.
// They are read where they lie and never copied into the project.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v7/controllers.h"
#include "storcli/v7/enclosures.h"
#include "storcli/v7/slots.h"
#include "storcli/v7/system.h"
#include "storcli/v7/units.h"
#include "util/test_files.h"

namespace vornalt::storcli::v7 {

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = VORNALT_FIXTURES;

using vornalt::testfiles::readFile;

// Decodes one file into the model set that belongs to the report type. On failure it records the
// error and returns an empty set, so callers check sizes before they index.
template <class Report>
SetOf<Report> load(const char* relative) {
  auto r = decodeReport<Report>(readFile(kRoot / relative));
  EXPECT_TRUE(r.ok()) << relative << ": " << r.error().text();
  return r.ok() ? std::move(*r) : SetOf<Report>{};
}

using Decoder = std::function<Expected<void>(std::string_view)>;

// Each report type decodes into a different set, so this wraps the decoder and keeps just success
// or the error. That lets one table hold all of them.
template <class Report>
Decoder decoderOf() {
  return [](std::string_view bytes) -> Expected<void> {
    auto r = decodeReport<Report>(bytes);
    if (!r) return r.error();
    return {};
  };
}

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
    // Counted per folder, so that a folder without JSON files fails instead of passing unchecked.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
      if (entry.path().extension() != ".json") continue;
      ++files;
      // The decoder gets a view of the file's bytes, which last until this statement ends; the
      // result holds no set that could refer to them.
      auto r = decode(readFile(entry.path()));
      EXPECT_TRUE(r.ok()) << entry.path() << ": " << r.error().text();
    }
    EXPECT_GT(files, 0) << folder;
  }
}

TEST(RealOutputs, RejectedDriveReportsFailWithTheTypeError) {
  SKIP_WITHOUT_FIXTURES();
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kRoot / "rejected")) {
    // The folder also holds controller reports, some of which decode well, so the name prefix
    // picks out the drive reports.
    if (!entry.path().filename().string().starts_with("slots_")) continue;
    ++files;
    auto r = decodeReport<Slots>(readFile(entry.path()));
    ASSERT_FALSE(r.ok()) << entry.path();
    EXPECT_EQ(
        r.error().text(),
        R"(json: cannot unmarshal string into field "Controllers.Command Status.Controller" of type uint64)")
        << entry.path();
  }
  EXPECT_GT(files, 0);
}

TEST(RealOutputs, DriveHealth) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* file;
    DeviceAddress drive;
    std::int64_t celsius;
    std::size_t drives;
  };
  // Each address is controller, enclosure, slot: {0, 64, 11} is slot 11 of enclosure 64 on
  // controller 0, expected at 32 degrees among 12 drives.
  const Case cases[] = {
      {"slots/9270cv-8i.json", {0, 252, 0}, 61, 8},
      {"slots/perc-h755-ugood.json", {0, 252, 0}, 28, 8},
      {"slots/9361-4i-numeric-enclosure-position.json", {0, 252, 1}, 28, 4},
      {"slots/perc-h740p-hot-spares.json", {0, 64, 11}, 32, 12},
      {"slots/lsi-romb-old-cli-ugood.json", {0, 252, 0}, 26, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const DriveSet set = load<Slots>(c.file);
    EXPECT_EQ(set.delivery.answered, 1u);
    EXPECT_EQ(set.drives.size(), c.drives);
    // Points into the set, which lives to the end of the loop body; it stays null when no drive
    // has the address.
    const Drive* found = nullptr;
    for (const Drive& d : set.drives) {
      if (d.address == c.drive) found = &d;
    }
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->health);
    const DriveHealth& h = *found->health;
    // The temperature is wrapped twice, and both levels must hold a value before the double
    // dereference below.
    ASSERT_TRUE(h.temperature && *h.temperature);
    EXPECT_EQ(**h.temperature, c.celsius);
    EXPECT_EQ(h.shieldCounter, 0u);
    EXPECT_EQ(h.mediaErrors, 0u);
    EXPECT_EQ(h.otherErrors, 0u);
    EXPECT_EQ(h.predictiveFailures, 0u);
    EXPECT_EQ(h.smartAlert, "No");
  }
}

TEST(RealOutputs, EnclosureKeysWithTrailingBlanks) {
  SKIP_WITHOUT_FIXTURES();
  // Nothing reads the enclosure keys, so the proof is that the entry is still counted.
  EXPECT_EQ(load<Enclosures>("enclosures/9580-8i8e-two-shelves.json").delivery.answered, 1u);
}

TEST(RealOutputs, CacheVaultAndBbuReports) {
  SKIP_WITHOUT_FIXTURES();
  const UnitSet cvs = load<CacheVaults>("cvs/9270cv-8i.json");
  ASSERT_EQ(cvs.units.size(), 1u);
  EXPECT_EQ(cvs.units[0].controller, 0u);
  // As with the drives, both levels of the temperature must be filled before it is compared.
  ASSERT_TRUE(cvs.units[0].temperature && *cvs.units[0].temperature);
  EXPECT_EQ(**cvs.units[0].temperature, 40);

  // What a CacheVault card answers to /c0/bbu: a failed entry without data (StorCLI exits 255),
  // which is no battery, and whose "Detailed Status" names no device.
  const UnitSet bbus = load<BBUs>("bbus/9270cv-8i_no-bbu_failure.json");
  EXPECT_TRUE(bbus.units.empty());
  // A failed entry is not counted as answered, so a missing battery differs from an answered
  // report without units.
  EXPECT_EQ(bbus.delivery.answered, 0u);
  EXPECT_TRUE(bbus.delivery.failedDevices.empty());
}

TEST(RealOutputs, SystemOverviewRows) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* file;
    std::size_t rows;
    const char* bbu;
    const char* health;
  };
  // Reports without rows have nullptr as expected texts; the row loop does not run for them, so
  // these are never compared.
  const Case cases[] = {
      {"system/2x-rs3dc080_show.json", 2, "N/A", "Opt"},
      {"system/perc-h730p_show.json", 1, "Opt", "Opt"},
      {"system/9580-8i8e_show.json", 1, "N/A", "Opt"},
      {"system/hba9400-16i-it-mode_show.json", 0, nullptr, nullptr},
      {"system/no-controllers_show.json", 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const OverviewSet sys = load<System>(c.file);
    // The loop indexes the rows, so a wrong count has to end the test first.
    ASSERT_EQ(sys.rows.size(), c.rows);
    for (std::size_t i = 0; i < sys.rows.size(); ++i) {
      // These reports list their controllers from 0 upwards without gaps, so the row index is the
      // expected number.
      EXPECT_EQ(sys.rows[i].controller, i);
      EXPECT_EQ(sys.rows[i].bbu.text, c.bbu);
      // "N/A" counts as ok too: a controller without a battery is no fault in the overview.
      EXPECT_TRUE(sys.rows[i].bbu.ok);
      EXPECT_EQ(sys.rows[i].health.text, c.health);
      EXPECT_TRUE(sys.rows[i].health.ok);
    }
  }
}

}  // namespace vornalt::storcli::v7
