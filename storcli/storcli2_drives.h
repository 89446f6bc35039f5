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
#include "storcli/storcli2.h"

namespace vornalt::storcli {

// Block "Drive Information": the drive's place, e.g. "306:0".
struct Drv2Info {
  std::string EIDSlt;
};
std::span<const json::Field<Drv2Info>> jsonFields(const Drv2Info*);

// The counters of one logical unit or namespace.
struct Drv2LuNsProps {
  std::uint64_t MediaErrorCount = 0;
  std::uint64_t OtherErrorCount = 0;
  std::uint64_t PredictiveFailureCount = 0;
};
std::span<const json::Field<Drv2LuNsProps>> jsonFields(const Drv2LuNsProps*);

// "LU/NS Properties": one block for a drive of one logical unit or namespace (all real samples
// show that); a list of such blocks is read too.
struct Drv2LuNs {
  std::vector<Drv2LuNsProps> units;
};
void decodeJson(Drv2LuNs& out, json::Value& e, json::Ctx& c);

// Block "Drive Detailed Information".
struct Drv2Detail {
  std::uint64_t ShieldCounter = 0;
  std::optional<NumOrString> Temperature;  // "Temperature(C)", a number in every sample
  Drv2LuNs LuNs;
};
std::span<const json::Field<Drv2Detail>> jsonFields(const Drv2Detail*);

// One element of "Drives List".
struct Drv2Drive {
  std::optional<Drv2Info> Info;
  std::optional<Drv2Detail> Detail;
};
std::span<const json::Field<Drv2Drive>> jsonFields(const Drv2Drive*);

// The "Response Data" of one controller entry.
struct Drv2Data {
  std::vector<Drv2Drive> Drives;
};
std::span<const json::Field<Drv2Data>> jsonFields(const Drv2Data*);

// The drive report: one entry per controller.
struct Drives2 {
  std::vector<Report2<Drv2Data>> Controllers;
};
std::span<const json::Field<Drives2>> jsonFields(const Drives2*);

// The report as the check reads it: the drives with a detailed block, by address within an
// entry, each with the worst counters of its logical units and no S.M.A.R.T alert. A drive
// whose place does not read, or that sits in an entry without a controller number, fails.
Expected<DriveSet> toModel(Drives2&& report);

}  // namespace vornalt::storcli
