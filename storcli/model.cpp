/*
 * Turns StorCLI's state words into Health classes and adds up the data sets that several runs
 * give. The word judges compare literal text and mostly fall back to Failed, so an unfamiliar word
 * raises an alarm instead of passing as healthy. unitWord judges one battery or CacheVault word,
 * and unitState then joins that result with the conditions its flags raise. The merge overloads
 * move the lists of one set behind those of another and leave the shared Delivery part to a single
 * overload, so the order of the calls decides the order of the entries.
 */
#include "storcli/model.h"

#include <algorithm>
#include <concepts>
#include <iterator>

namespace vornalt::storcli {

namespace {

// A defaulted == whose member does not compare is deleted silently: every record must keep one.
template <class... R>
constexpr bool allCompare = (std::equality_comparable<R> && ...);
// The list is kept by hand: a new record is checked only once it is named here.
static_assert(
    allCompare<State, HealthWord, OverviewRow, ChipTemperature, MemoryErrors, VirtualDrive,
               DriveHealth, Drive, UnitCondition, Controller, CacheUnit, DeviceFailure, Delivery,
               ControllerSet, EnclosureSet, DriveSet, UnitSet, OverviewSet>);

template <class T>
void append(std::vector<T>& into, std::vector<T>&& from) {
  if (into.empty()) {
    into = std::move(from);  // the common case of one run: no second list at all
  } else {
    into.insert(into.end(), std::make_move_iterator(from.begin()),
                std::make_move_iterator(from.end()));
  }
}

}  // namespace

Health virtualDriveHealth(std::string_view state) {
  if (state == "Optl") return Health::Ok;
  if (state == "Rec" || state == "Pdgd") return Health::Degraded;
  return Health::Failed;
}

// Unlike the other judges this one gives no class for an unknown word, which lets knownStateOf
// drop the state.
std::optional<Health> preservedCacheHealth(std::string_view flag) {
  if (equalFoldAscii(flag, "No")) return Health::Ok;
  if (equalFoldAscii(flag, "Yes")) return Health::Failed;
  return std::nullopt;
}

UnitCondition unitWord(std::string_view word) {
  UnitCondition u{std::string(word), Health::Failed};
  if (word == "Optimal") {
    // Failed is preset above, so each branch only has to lower it.
    u.health = Health::Ok;
  } else if (word == "Degraded" || word.starts_with("Degraded (") ||
             word.starts_with("Degraded(") || word == "Charging") {
    u.health = Health::Degraded;
  } else if (word == "Learning") {
    u.health = Health::Degraded;
    u.learnCycle = true;
  }
  return u;
}

State unitState(const UnitCondition& word, std::span<const UnitCondition> flags) {
  State state{word.text, word.health};
  bool learning = word.learnCycle;
  for (const UnitCondition& flag : flags) {
    learning = learning || flag.learnCycle;
    if (flag.learnCycle) continue;  // said once, at the end
    state.text += ", " + flag.text;
    // std::max relies on Health being declared from best to worst; reordering the enum would break
    // this.
    state.health = std::max(state.health, flag.health);
  }
  // A pack that discharges and recharges for its learn cycle looks degraded for hours; only
  // a failed one is news then.
  if (learning) {
    state.text += ", learn cycle";
    // For example "Charging" with a learn cycle flag becomes "Charging, learn cycle" and Ok, while
    // "Failed" stays Failed.
    if (state.health != Health::Failed) state.health = Health::Ok;
  }
  return state;
}

bool notAvailable(std::string_view word) {
  return equalFoldAscii(word, "N/A") || equalFoldAscii(word, "NA");
}

OverviewRow overviewRow(std::uint64_t controller, std::string_view health, std::string_view battery,
                        std::string_view healthy) {
  // Only the battery column may read "N/A"; the same word as controller health is not ok.
  const bool batteryOk = battery == healthy || notAvailable(battery);
  return OverviewRow{controller,
                     {std::string(health), health == healthy, std::string(healthy)},
                     {std::string(battery), batteryOk, std::string(healthy)}};
}

void merge(Delivery& into, Delivery&& from) {
  into.answered += from.answered;
  // The earliest failure wins, so sets must be merged in run order.
  if (!into.failure) into.failure = std::move(from.failure);
  append(into.failedDevices, std::move(from.failedDevices));
}

void merge(ControllerSet& into, ControllerSet&& from) {
  append(into.controllers, std::move(from.controllers));
  merge(into.delivery, std::move(from.delivery));
}

void merge(EnclosureSet& into, EnclosureSet&& from) {
  merge(into.delivery, std::move(from.delivery));
}

void merge(DriveSet& into, DriveSet&& from) {
  append(into.drives, std::move(from.drives));
  merge(into.delivery, std::move(from.delivery));
}

void merge(UnitSet& into, UnitSet&& from) {
  append(into.units, std::move(from.units));
  merge(into.delivery, std::move(from.delivery));
}

void merge(OverviewSet& into, OverviewSet&& from) {
  append(into.rows, std::move(from.rows));
  merge(into.delivery, std::move(from.delivery));
}

}  // namespace vornalt::storcli
