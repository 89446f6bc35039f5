#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/expected.h"

namespace vornalt {

// One set of thresholds. An absent field means the rule it feeds does not test this level.
struct ParamSet {
  std::optional<std::int64_t> CtrlTemp;      // controller (ROC) temperature, degrees C
  std::optional<std::uint64_t> Mem;          // correctable memory errors
  std::optional<std::int64_t> PhysTemp;      // drive temperature, degrees C
  std::optional<bool> BBU;                   // a BBU is expected (true) or must be absent
  std::optional<std::int64_t> BbuTemp;       // BBU temperature, degrees C
  std::optional<bool> CV;                    // a CacheVault is expected (true) or must be absent
  std::optional<std::int64_t> CVTemp;        // CacheVault temperature, degrees C
  std::optional<std::uint64_t> MediaErr;     // drive media errors
  std::optional<std::uint64_t> PredictFail;  // drive predictive failures
  std::optional<std::uint64_t> ShieldCount;  // drive shield counter
  std::optional<std::uint64_t> OtherErrs;    // drive other (uncategorized) errors
  std::optional<std::string> MinVer;         // minimum StorCLI version
  std::optional<bool> VDState;               // true: judge the state of each virtual drive
  std::optional<bool> PDState;               // true: judge the state of each drive
  std::optional<bool> BBUState;              // true: judge the state of each battery
  std::optional<bool> CVState;               // true: judge the state of each CacheVault
  std::optional<bool> CachePreserved;        // true: judge each controller's preserved cache
  std::optional<bool> WriteThrough;          // true: judge each virtual drive's write cache

  bool operator==(const ParamSet&) const = default;
};

// The configuration root: the warning set, the critical set and the explicit devices.
struct StatusParams {
  std::optional<ParamSet> Warn;
  std::optional<ParamSet> Crit;
  std::optional<std::vector<std::string>> DevExplicit;  // absent or empty: all devices

  bool operator==(const StatusParams&) const = default;
};

// A device ID: controller, enclosure and slot numbers, in that order (one to three or more).
using DeviceId = std::vector<std::uint64_t>;

// The built-in thresholds: both sets present, the explicit device list absent. Every call
// returns fresh values, so changing one threshold changes no other.
StatusParams defaults();

// The explicit devices as IDs, in entry order; empty when the list is absent or empty (all
// devices). Each entry is split at ":" and each part read as a signed 64-bit decimal kept as
// the unsigned number with the same bits. The first part that is no such integer (an empty
// part too) fails with an error quoting it.
Expected<std::vector<DeviceId>> toIds(const StatusParams& params);

}  // namespace vornalt
