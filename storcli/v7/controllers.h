#pragma once

// The records of StorCLI's controller report ("/cN show all J"): one entry per controller with
// its command status and a large object of named blocks. The records hold what the check
// reads (the chip temperature, the memory error counters, the virtual drive and drive lists,
// the state of its battery or CacheVault, whether it has a cache); nothing else of the report
// is read, so keys of any shape that no rule reads fail nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli::v7 {

// Block "Status": the memory error counters and whether an offline virtual drive's cache is
// preserved ("Yes" or "No").
struct CtrlrStatus {
  std::int64_t MemoryCorrectableErrors = 0;
  std::int64_t MemoryUncorrectableErrors = 0;
  std::optional<std::string> AnyOfflineVDCachePreserved;
};
std::span<const json::Field<CtrlrStatus>> jsonFields(const CtrlrStatus*);

// Block "HwCfg": whether the chip (ROC) has a temperature sensor, its reading, and how much
// memory the controller has for its cache ("0MB" on an HBA).
struct CtrlrHwCfg {
  std::string TemperatureSensorForROC;
  std::int64_t ROCTemperatureDegreeCelsius = 0;
  std::string OnBoardMemorySize;
};
std::span<const json::Field<CtrlrHwCfg>> jsonFields(const CtrlrHwCfg*);

// Block "Version": the driver's name, which tells an HBA ("mpt3sas") from a RAID controller.
struct CtrlrVersion {
  std::string DriverName;
};
std::span<const json::Field<CtrlrVersion>> jsonFields(const CtrlrVersion*);

// One row of "VD LIST", the controller's short list of virtual drives: "DG/VD" holds the drive
// group and the virtual drive number, e.g. "0/239" (a WarpDrive writes the number 0); an HBA in
// IR mode writes the number alone under "VD".
struct CtrlrVD {
  std::optional<NumOrString> DGVD;
  std::optional<NumOrString> VD;
  std::string State;
  std::string Cache;  // the cache policy abbreviated, e.g. "RWBD" (write-back), "NRWTD"
};
std::span<const json::Field<CtrlrVD>> jsonFields(const CtrlrVD*);

// One row of "PD LIST", the controller's short list of drives: "EID:Slt" is the drive's place,
// e.g. "252:1", or " :0" for a drive without an enclosure.
struct CtrlrPD {
  std::string EIDSlt;
  std::string State;
};
std::span<const json::Field<CtrlrPD>> jsonFields(const CtrlrPD*);

// "Physical Device Information", where an HBA in IT mode lists its drives instead of a "PD
// LIST": the rows under each "Drive /c0/e23/s0" key; the drives' detailed blocks are not read.
struct CtrlrPDInfo {
  std::vector<CtrlrPD> rows;
};
void decodeJson(CtrlrPDInfo& out, json::Value& e, json::Ctx& c);

// The state words of the rows of "BBU_Info" or "Cachevault_Info", the controller's battery or
// CacheVault, e.g. "Optimal". Only the cache switches read them, and reports were judged
// without them before, so rows of another shape add no word and never fail the report.
struct CtrlrUnits {
  std::vector<std::string> states;
};
void decodeJson(CtrlrUnits& out, json::Value& e, json::Ctx& c);

// The "Response Data" of one controller entry. Blocks StorCLI leaves out stay absent; blocks
// no table names are ignored.
struct CtrlrData {
  std::optional<CtrlrVersion> Version;
  std::optional<CtrlrStatus> Status;
  std::optional<CtrlrHwCfg> HardwareConfig;
  std::string DriverName;  // in "/cN show J" without "all", outside any block
  std::vector<CtrlrVD> VDs;
  std::vector<CtrlrPD> PDs;
  CtrlrPDInfo PDInfo;
  CtrlrUnits BBUs;
  CtrlrUnits CacheVaults;
};
std::span<const json::Field<CtrlrData>> jsonFields(const CtrlrData*);

// The controller report: one entry per controller StorCLI answered for.
using Controllers = Answer<Report<CtrlrData>>;

// The report as the check reads it, entries in report order.
ControllerSet toModel(Controllers&& report);

}  // namespace vornalt::storcli::v7
