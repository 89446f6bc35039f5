#pragma once

// The records of StorCLI's drive report ("/cN/eN/sN show all J"). It has no fixed keys: each
// drive is listed under keys that carry its address, "Drive /c0/e252/s1" for its row list and
// "Drive /c0/e252/s1 - Detailed Information" for its detailed block, whose parts are again
// named after the drive ("Drive /c0/e252/s1 State"). The records keep the detailed "State"
// part of each drive; the rows and the other parts are checked against tables.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/address.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli {

// The detailed part whose key ends in "State": the drive's counters, temperature and
// S.M.A.R.T flag.
struct SltDriveState {
  std::uint64_t ShieldCounter = 0;
  std::uint64_t MediaErrorCount = 0;
  std::uint64_t OtherErrorCount = 0;
  std::string DriveTemperature;
  std::uint64_t PredictiveFailureCount = 0;
  std::string SMARTAlertFlaggedByDrive;
};
std::span<const json::Field<SltDriveState>> jsonFields(const SltDriveState*);

// The drives of one controller entry, by address: the "State" part of each drive's detailed
// block, absent when the block has none. A drive listed only with its rows has no entry; two
// detailed blocks of one address keep the later.
using SltDrives = std::map<DeviceAddress, std::optional<SltDriveState>>;

// One controller entry of a drive report. Data is absent without "Response Data" and empty when
// it is an empty object or null. Any member other than "Command Status" and "Response Data"
// (letter case counts) fails with errUnknownSlotData; any error fails the whole decode and
// leaves out unchanged.
using SltSlot = Report<SltDrives>;
void decodeJson(SltSlot& out, json::Value& e, json::Ctx& c);

// The drive report: one entry per controller.
struct Slots {
  std::vector<SltSlot> Slots;
};
std::span<const json::Field<Slots>> jsonFields(const Slots*);

// The report as the check reads it: the drives with a "State" part, entry by entry.
DriveSet toModel(Slots&& report);

}  // namespace vornalt::storcli
