#pragma once

// What the check reads of StorCLI's reports, in one shape whichever report or tool generation
// it came from. The decoders of each report fill it (controllers.h, slots.h, ...); the rules
// read nothing else. Every record compares with ==, member by member, so that tests and fuzz
// harnesses can hold two decodes against each other.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storcli/address.h"
#include "util/expected.h"
#include "util/text.h"

namespace vornalt::storcli {

// How far a state is from healthy.
enum class Health { Ok, Degraded, Failed };

// A state as StorCLI shows it and how healthy it is.
struct State {
  std::string text;
  Health health = Health::Ok;

  bool operator==(const State&) const = default;
};

// A temperature in degrees Celsius, or why StorCLI's text did not read as one.
using Celsius = Expected<std::int64_t>;

// A health column of the system overview: StorCLI's word, whether it is healthy, and the word
// a healthy controller shows.
struct HealthWord {
  std::string text;
  bool ok = false;
  std::string healthy;

  bool operator==(const HealthWord&) const = default;
};

// One controller's row of the system overview.
struct OverviewRow {
  std::uint64_t controller = 0;
  HealthWord health;  // the controller's operational health
  HealthWord bbu;     // its battery column

  bool operator==(const OverviewRow&) const = default;
};

// Whether StorCLI's word says it has no such value: "N/A" or "NA", in any letter case.
bool notAvailable(std::string_view word);

// A row of the system overview from its words: the controller's health and its battery (or
// energy pack) column, each healthy when it reads healthy, the word of the generation that
// answered ("Opt", "Optimal"). A battery column of "N/A" or "NA" (any letter case) reports no
// battery (none fitted, or a CacheVault it does not describe) and is healthy too.
OverviewRow overviewRow(std::uint64_t controller, std::string_view health, std::string_view battery,
                        std::string_view healthy);

// The temperature of a controller's chip (the RAID-on-chip), when it has a sensor.
struct ChipTemperature {
  bool sensor = true;
  std::int64_t celsius = 0;

  bool operator==(const ChipTemperature&) const = default;
};

// A controller's memory error counters.
struct MemoryErrors {
  std::int64_t correctable = 0;
  std::int64_t uncorrectable = 0;

  bool operator==(const MemoryErrors&) const = default;
};

// A virtual drive as its controller lists it. A row whose number or state does not read keeps
// what StorCLI wrote, so that the check can say what it skipped.
struct VirtualDrive {
  std::optional<std::uint64_t> number;  // from StorCLI's "DG/VD", e.g. "0/239"
  std::string id;                       // that "DG/VD" as written
  std::optional<State> state;           // absent when StorCLI wrote none
  std::optional<State> cache;           // its write cache policy: write-back, write-through

  bool operator==(const VirtualDrive&) const = default;
};

// What a drive's detailed report tells of its health. A value StorCLI does not give ("N/A",
// as IT-mode HBAs write their counters) is absent; a counter whose key is missing reads 0.
struct DriveHealth {
  std::optional<std::string> smartAlert;  // "Yes" when the drive flags one; absent: not reported
  std::optional<Celsius> temperature;     // absent: not reported
  std::optional<std::uint64_t> mediaErrors = 0;
  std::optional<std::uint64_t> otherErrors = 0;
  std::optional<std::uint64_t> predictiveFailures = 0;
  std::optional<std::uint64_t> shieldCounter = 0;

  bool operator==(const DriveHealth&) const = default;
};

// One drive, from either report: its controller's drive list gives its place and state, the
// drive report its health. A list row whose place or state does not read keeps what StorCLI
// wrote, so that the check can say what it skipped.
struct Drive {
  std::optional<DeviceAddress> address;  // absent for a list row whose place does not read
  std::string place;                     // StorCLI's "EID:Slt" in the list, e.g. "252:1"
  std::optional<State> state;            // as the list shows it
  std::optional<DriveHealth> health;     // as the drive report shows it

  bool operator==(const Drive&) const = default;
};

// What a report tells of a battery's or CacheVault's state: its state word, or a condition
// that its flags raise, each judged by the words of the report's dialect.
struct UnitCondition {
  std::string text;  // e.g. "Optimal", "replacement required"
  Health health = Health::Ok;
  bool learnCycle = false;  // the word or flag says that a learn cycle runs

  bool operator==(const UnitCondition&) const = default;
};

// A battery's or CacheVault's state shown whole: the state word followed by the conditions its
// flags raise ("Optimal, replacement required"), as healthy as the worst of them. During a
// learn cycle any class but failed counts as healthy, and the text ends in "learn cycle".
State unitState(const UnitCondition& word, std::span<const UnitCondition> flags);

// The words both generations write for the same things, and how healthy each is.

// A virtual drive's state: "Optl" is healthy; recovering ("Rec") or partially degraded but
// still redundant ("Pdgd") is degraded; "Dgrd", "OfLn" and any word StorCLI may add count as
// failed.
Health virtualDriveHealth(std::string_view state);

// Whether the cache data of a virtual drive that went offline is pinned in the controller
// ("Any Offline VD Cache Preserved", StorCLI2's "Preserved Cache Present"): "No" is healthy,
// "Yes" failed, any other word none to judge.
std::optional<Health> preservedCacheHealth(std::string_view flag);

// A battery's or CacheVault's state word (StorCLI2's energy pack "Status"): "Optimal" is
// healthy; "Degraded", also with what it waits for ("Degraded (Charging)"), and "Charging" are
// degraded; "Learning" says that a learn cycle runs; "Failed", "Missing" and any other word
// count as failed.
UnitCondition unitWord(std::string_view word);

// StorCLI's word trimmed and judged; none when it wrote no word.
template <class Judge>
std::optional<State> stateOf(std::string_view text, Judge judge) {
  const std::string_view word = trimSpace(text);
  if (word.empty()) return std::nullopt;
  return State{std::string(word), judge(word)};
}

// As stateOf, for a judge that knows only some words: none for the others.
template <class Judge>
std::optional<State> knownStateOf(std::string_view text, Judge judge) {
  const std::string_view word = trimSpace(text);
  const std::optional<Health> health = judge(word);
  if (!health) return std::nullopt;
  return State{std::string(word), *health};
}

// One entry of the controller report. An entry without "Response Data" has no data.
struct Controller {
  std::optional<std::uint64_t> number;  // absent without a command status
  std::string cliVersion;               // the StorCLI version that answered
  bool hasData = false;
  std::optional<ChipTemperature> chip;  // absent without a hardware block
  std::optional<MemoryErrors> memory;   // absent without a status block
  std::optional<State> preservedCache;  // whether an offline virtual drive's cache is pinned
  // The state words of its battery and of its CacheVault, as the report lists them.
  std::optional<UnitCondition> bbu;
  std::optional<UnitCondition> cacheVault;
  std::vector<VirtualDrive> virtualDrives;
  std::vector<Drive> drives;  // as listed: place and state, no health
  // An HBA, which has no cache: a write-through policy says nothing about its health.
  bool cacheless = false;

  bool operator==(const Controller&) const = default;
};

// A battery (BBU) or CacheVault: one entry of its report.
struct CacheUnit {
  std::optional<std::uint64_t> controller;  // absent without a command status
  std::optional<Celsius> temperature;       // absent when the report gives none
  std::optional<State> state;               // its state with what its flags add
  // The conditions its report's flags raise; absent when the report has no flags. A unit
  // without a state of its own takes the state word of its controller's entry in the
  // controller report and adds these (unitState).
  std::optional<std::vector<UnitCondition>> flags;

  bool operator==(const CacheUnit&) const = default;
};

// A device that StorCLI names as failed in the "Detailed Status" of an answer, with its words:
// "/c0/e64/s3", "Failure", error 46.
struct DeviceFailure {
  std::string path;
  std::string status;
  std::optional<std::int64_t> errorCode;
  std::string message;  // "ErrMsg"; empty when StorCLI said nothing ("-")

  bool operator==(const DeviceFailure&) const = default;
};

// What the answers of one report said of themselves: how many of their entries StorCLI
// answered for (with data, or with a status that is no failure), what StorCLI said when it
// answered with a failure instead (the "Description" of the first failed answer, e.g. "No
// Controller found"), so that the check can say why there is nothing to judge, and the devices
// their "Detailed Status" rows name as failed.
struct Delivery {
  std::size_t answered = 0;
  std::optional<std::string> failure;
  std::vector<DeviceFailure> failedDevices;

  bool operator==(const Delivery&) const = default;
};

// The data sets of one check, each filled from its report (several runs merged).
struct ControllerSet {
  std::vector<Controller> controllers;
  Delivery delivery;

  bool operator==(const ControllerSet&) const = default;
};
struct EnclosureSet {
  Delivery delivery;

  bool operator==(const EnclosureSet&) const = default;
};
struct DriveSet {
  std::vector<Drive> drives;  // with their health; in report order, by address in an entry
  Delivery delivery;

  bool operator==(const DriveSet&) const = default;
};
struct UnitSet {
  std::vector<CacheUnit> units;
  Delivery delivery;

  bool operator==(const UnitSet&) const = default;
};
struct OverviewSet {
  std::vector<OverviewRow> rows;
  Delivery delivery;

  bool operator==(const OverviewSet&) const = default;
};

// What the answers of a set said of themselves.
template <class Set>
Delivery& deliveryOf(Set& set) {
  return set.delivery;
}

// Appends from to into, as the reports of several runs of one fetch add up.
void merge(ControllerSet& into, ControllerSet&& from);
void merge(EnclosureSet& into, EnclosureSet&& from);
void merge(DriveSet& into, DriveSet&& from);
void merge(UnitSet& into, UnitSet&& from);
void merge(OverviewSet& into, OverviewSet&& from);
void merge(Delivery& into, Delivery&& from);

}  // namespace vornalt::storcli
