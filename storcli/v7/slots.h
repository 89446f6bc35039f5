#pragma once

// The records of StorCLI's drive report ("/cN/eN/sN show all J"). It has no fixed keys: each
// drive is listed under keys that carry its address, "Drive /c0/e252/s1" for its row list and
// "Drive /c0/e252/s1 - Detailed Information" for its detailed block, whose parts are again
// named after the drive ("Drive /c0/e252/s1 State"). The records keep the detailed "State"
// part of each drive; nothing else of the report is read.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "json/fields.h"
#include "storcli/address.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli::v7 {

// A counter of a drive: a number, or "N/A" where StorCLI has none (IT-mode HBAs write that);
// absent then. Any other text is a type error.
struct SltCounter {
  std::optional<std::uint64_t> value = 0;
};
void decodeJson(SltCounter& out, json::Value& e, json::Ctx& c);

// The detailed part whose key ends in "State": the drive's counters, temperature and
// S.M.A.R.T flag.
struct SltDriveState {
  SltCounter ShieldCounter;
  SltCounter MediaErrorCount;
  SltCounter OtherErrorCount;
  std::optional<std::string> DriveTemperature;
  SltCounter PredictiveFailureCount;
  std::optional<std::string> SMARTAlertFlaggedByDrive;
};
std::span<const json::Field<SltDriveState>> jsonFields(const SltDriveState*);

// The drives of one controller entry, by address: the "State" part of each drive's detailed
// block, absent when the block has none. A drive listed only with its rows has no entry; two
// detailed blocks of one address keep the later. Keys that name no drive are not read.
struct SltData {
  std::map<DeviceAddress, std::optional<SltDriveState>> drives;
};
void decodeJson(SltData& out, json::Value& e, json::Ctx& c);

// The drive report: one entry per controller.
using Slots = Answer<Report<SltData>>;

// The report as the check reads it: the drives with a "State" part, entry by entry.
DriveSet toModel(Slots&& report);

}  // namespace vornalt::storcli::v7
