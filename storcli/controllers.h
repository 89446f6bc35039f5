#pragma once

// The records of StorCLI's controller report ("/cN show all J"): one entry per controller with
// its command status and a large object of named blocks. The records hold what the check
// reads (the chip temperature, the memory error counters, the virtual drive and drive lists,
// the state of its battery or CacheVault); every other key of the report is checked against a
// table and not kept.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli {

// Block "Status": the memory error counters and whether an offline virtual drive's cache is
// preserved ("Yes" or "No").
struct CtrlrStatus {
  std::int64_t MemoryCorrectableErrors = 0;
  std::int64_t MemoryUncorrectableErrors = 0;
  std::optional<std::string> AnyOfflineVDCachePreserved;
};
std::span<const json::Field<CtrlrStatus>> jsonFields(const CtrlrStatus*);

// Block "HwCfg": whether the chip (ROC) has a temperature sensor, and its reading.
struct CtrlrHwCfg {
  std::string TemperatureSensorForROC;
  std::int64_t ROCTemperatureDegreeCelsius = 0;
};
std::span<const json::Field<CtrlrHwCfg>> jsonFields(const CtrlrHwCfg*);

// One row of "VD LIST", the controller's short list of virtual drives: "DG/VD" holds the drive
// group and the virtual drive number, e.g. "0/239".
struct CtrlrVD {
  std::string DGVD;
  std::string State;
  std::string Cache;  // the cache policy abbreviated, e.g. "RWBD" (write-back), "NRWTD"
};
std::span<const json::Field<CtrlrVD>> jsonFields(const CtrlrVD*);

// One row of "PD LIST", the controller's short list of drives: "EID:Slt" is the drive's place,
// e.g. "252:1".
struct CtrlrPD {
  std::string EIDSlt;
  std::string State;
};
std::span<const json::Field<CtrlrPD>> jsonFields(const CtrlrPD*);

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
  std::optional<CtrlrStatus> Status;
  std::optional<CtrlrHwCfg> HardwareConfig;
  std::vector<CtrlrVD> VDs;
  std::vector<CtrlrPD> PDs;
  CtrlrUnits BBUs;
  CtrlrUnits CacheVaults;
};
std::span<const json::Field<CtrlrData>> jsonFields(const CtrlrData*);

// The controller report: one entry per controller StorCLI answered for.
struct Controllers {
  std::vector<Report<CtrlrData>> Controllers;
};
std::span<const json::Field<Controllers>> jsonFields(const Controllers*);

// The report as the check reads it, entries in report order.
ControllerSet toModel(Controllers&& report);

}  // namespace vornalt::storcli
