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
#include "storcli/storcli2.h"

namespace vornalt::storcli {

// Block "Status": the memory error counters and whether cache of an offline virtual drive is
// preserved.
struct Ctrl2Status {
  std::int64_t MemoryCorrectableErrors = 0;
  std::int64_t MemoryUncorrectableErrors = 0;
  std::optional<std::string> PreservedCachePresent;
};
std::span<const json::Field<Ctrl2Status>> jsonFields(const Ctrl2Status*);

// Block "HwCfg": whether the chip has a temperature sensor, and its reading.
struct Ctrl2HwCfg {
  std::string TemperatureSensorForChip;
  std::optional<std::int64_t> ChipTemperature;
};
std::span<const json::Field<Ctrl2HwCfg>> jsonFields(const Ctrl2HwCfg*);

// One row of "VD LIST": "DG/VD" as in StorCLI 007, the state, and the cache policy in force
// beside the configured one, e.g. "NR,WB".
struct Ctrl2VD {
  std::optional<NumOrString> DGVD;
  std::string State;
  std::string CurrentCache;
  std::string DefaultCache;
};
std::span<const json::Field<Ctrl2VD>> jsonFields(const Ctrl2VD*);

// One row of "PD LIST": the place "EID:Slt" and the drive's state in two words, its "State"
// (Conf, UConf, GHS, ...) and its "Status" (Online, Good, Rebuild, ...).
struct Ctrl2PD {
  std::string EIDSlt;
  std::string State;
  std::string Status;
};
std::span<const json::Field<Ctrl2PD>> jsonFields(const Ctrl2PD*);

// "Enclosure List": only whether the entry has one; its rows are not read.
struct Ctrl2Enclosures {
  bool listed = false;
};
void decodeJson(Ctrl2Enclosures& out, json::Value& e, json::Ctx& c);

// One row of "Energy Pack Info": a battery ("Type" "Battery") or a supercap ("Supercap"), its
// temperature and its status word.
struct Ctrl2EnergyPack {
  std::string Type;
  std::optional<NumOrString> Temperature;
  std::string Status;
};
std::span<const json::Field<Ctrl2EnergyPack>> jsonFields(const Ctrl2EnergyPack*);

// The "Response Data" of one controller entry. Blocks StorCLI2 leaves out stay absent.
struct Ctrl2Data {
  std::optional<Ctrl2Status> Status;
  std::optional<Ctrl2HwCfg> HardwareConfig;
  std::vector<Ctrl2VD> VDs;
  std::vector<Ctrl2PD> PDs;
  Ctrl2Enclosures Enclosures;
  std::vector<Ctrl2EnergyPack> EnergyPacks;
};
std::span<const json::Field<Ctrl2Data>> jsonFields(const Ctrl2Data*);

// The controller report: one entry per controller StorCLI2 answered for.
struct Controllers2 {
  std::vector<Report2<Ctrl2Data>> Controllers;
};
std::span<const json::Field<Controllers2>> jsonFields(const Controllers2*);

// The report as the check reads it: the controllers in report order, and the enclosure,
// battery and CacheVault sets that StorCLI 007 fetches with reports of their own.
ControllerReport toModel(Controllers2&& report);

}  // namespace vornalt::storcli
