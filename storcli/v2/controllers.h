#pragma once

// The records of StorCLI2's controller report ("/cN show all J"): one entry per controller
// with named blocks and lists. Besides what StorCLI 007's report gives (the chip temperature,
// the memory error counters, the virtual drive and drive lists) it lists the enclosures
// ("Enclosure List") and the battery or supercap ("Energy Pack Info"), which StorCLI2 has no
// reports of their own for. The records hold what the check reads; nothing else is read.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/dialect.h"
#include "storcli/envelope.h"
#include "storcli/v2/envelope.h"

namespace vornalt::storcli::v2 {

// Block "Status": the memory error counters and whether cache of an offline virtual drive is
// preserved.
struct CtrlStatus {
  std::int64_t MemoryCorrectableErrors = 0;
  std::int64_t MemoryUncorrectableErrors = 0;
  std::optional<std::string> PreservedCachePresent;
};
std::span<const json::Field<CtrlStatus>> jsonFields(const CtrlStatus*);

// Block "HwCfg": whether the chip has a temperature sensor, and its reading.
struct CtrlHwCfg {
  std::string TemperatureSensorForChip;
  std::optional<std::int64_t> ChipTemperature;
};
std::span<const json::Field<CtrlHwCfg>> jsonFields(const CtrlHwCfg*);

// One row of "VD LIST": "DG/VD" as in StorCLI 007, the state, and the cache policy in force
// beside the configured one, e.g. "NR,WB".
struct CtrlVD {
  std::optional<NumOrString> DGVD;
  std::string State;
  std::string CurrentCache;
  std::string DefaultCache;
};
std::span<const json::Field<CtrlVD>> jsonFields(const CtrlVD*);

// One row of "PD LIST": the place "EID:Slt" and the drive's state in two words, its "State"
// (Conf, UConf, GHS, ...) and its "Status" (Online, Good, Rebuild, ...).
struct CtrlPD {
  std::string EIDSlt;
  std::string State;
  std::string Status;
};
std::span<const json::Field<CtrlPD>> jsonFields(const CtrlPD*);

// "Enclosure List": only whether the entry has one; its rows are not read.
struct CtrlEnclosures {
  bool listed = false;
};
void decodeJson(CtrlEnclosures& out, json::Value& e, json::Ctx& c);

// One row of "Energy Pack Info": a battery ("Type" "Battery") or a supercap ("Supercap"), its
// temperature and its status word.
struct CtrlEnergyPack {
  std::string Type;
  std::optional<NumOrString> Temperature;
  std::string Status;
};
std::span<const json::Field<CtrlEnergyPack>> jsonFields(const CtrlEnergyPack*);

// The "Response Data" of one controller entry. Blocks StorCLI2 leaves out stay absent.
struct CtrlData {
  std::optional<CtrlStatus> Status;
  std::optional<CtrlHwCfg> HardwareConfig;
  std::vector<CtrlVD> VDs;
  std::vector<CtrlPD> PDs;
  CtrlEnclosures Enclosures;
  std::vector<CtrlEnergyPack> EnergyPacks;
};
std::span<const json::Field<CtrlData>> jsonFields(const CtrlData*);

// The controller report: one entry per controller StorCLI2 answered for.
using Controllers = Answer<Report<CtrlData>>;

// The report as the check reads it: the controllers in report order, and the enclosure,
// battery and CacheVault sets that StorCLI 007 fetches with reports of their own.
ControllerReport toModel(Controllers&& report);

}  // namespace vornalt::storcli::v2
