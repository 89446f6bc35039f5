#pragma once

// The records of StorCLI2's drive report ("/cN/eALL/sALL show all J"): per controller entry a
// list "Drives List", each drive with its "Drive Information" row (the place "EID:Slt"), its
// logical units or namespaces, and a "Drive Detailed Information" block with the temperature,
// the shield counter and the error counters of its "LU/NS Properties". Unlike StorCLI 007 it
// names no drive in a key, and it has no S.M.A.R.T alert flag. The records hold what the
// check reads; every other key is checked against a table and not kept.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"
#include "storcli/v2/envelope.h"

namespace vornalt::storcli::v2 {

// Block "Drive Information": the drive's place, e.g. "306:0".
struct DrvInfo {
  std::string EIDSlt;
};
std::span<const json::Field<DrvInfo>> jsonFields(const DrvInfo*);

// The counters of one logical unit or namespace.
struct DrvLuNsProps {
  std::uint64_t MediaErrorCount = 0;
  std::uint64_t OtherErrorCount = 0;
  std::uint64_t PredictiveFailureCount = 0;
};
std::span<const json::Field<DrvLuNsProps>> jsonFields(const DrvLuNsProps*);

// "LU/NS Properties": one block for a drive of one logical unit or namespace (all real samples
// show that); a list of such blocks is read too.
struct DrvLuNs {
  std::vector<DrvLuNsProps> units;
};
void decodeJson(DrvLuNs& out, json::Value& e, json::Ctx& c);

// Block "Drive Detailed Information".
struct DrvDetail {
  std::uint64_t ShieldCounter = 0;
  std::optional<NumOrString> Temperature;  // "Temperature(C)", a number in every sample
  DrvLuNs LuNs;
};
std::span<const json::Field<DrvDetail>> jsonFields(const DrvDetail*);

// One element of "Drives List".
struct DrvDrive {
  std::optional<DrvInfo> Info;
  std::optional<DrvDetail> Detail;
};
std::span<const json::Field<DrvDrive>> jsonFields(const DrvDrive*);

// The "Response Data" of one controller entry.
struct DrvData {
  std::vector<DrvDrive> Drives;
};
std::span<const json::Field<DrvData>> jsonFields(const DrvData*);

// The drive report: one entry per controller.
using Drives = Answer<Report<DrvData>>;

// The report as the check reads it: the drives with a detailed block, by address within an
// entry, each with the worst counters of its logical units and no S.M.A.R.T alert. A drive
// whose place does not read, or that sits in an entry without a controller number, fails.
Expected<DriveSet> toModel(Drives&& report);

}  // namespace vornalt::storcli::v2
