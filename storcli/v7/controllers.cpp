#include "storcli/v7/controllers.h"

#include <string>
#include <utility>

#include "json/custom.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli::v7 {

std::span<const json::Field<CtrlrStatus>> jsonFields(const CtrlrStatus*) {
  using S = CtrlrStatus;
  static constexpr json::Field<S> kFields[] = {
      json::field<&S::MemoryCorrectableErrors>("Memory Correctable Errors"),
      json::field<&S::MemoryUncorrectableErrors>("Memory Uncorrectable Errors"),
      json::field<&S::AnyOfflineVDCachePreserved>("Any Offline VD Cache Preserved"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrHwCfg>> jsonFields(const CtrlrHwCfg*) {
  using H = CtrlrHwCfg;
  static constexpr json::Field<H> kFields[] = {
      json::field<&H::OnBoardMemorySize>("On Board Memory Size"),
      json::field<&H::TemperatureSensorForROC>("Temperature Sensor for ROC"),
      json::field<&H::ROCTemperatureDegreeCelsius>("ROC temperature(Degree Celsius)"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrVersion>> jsonFields(const CtrlrVersion*) {
  static constexpr json::Field<CtrlrVersion> kFields[] = {
      json::field<&CtrlrVersion::DriverName>("Driver Name"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrVD>> jsonFields(const CtrlrVD*) {
  using V = CtrlrVD;
  static constexpr json::Field<V> kFields[] = {
      json::field<&V::DGVD>("DG/VD"),
      json::field<&V::VD>("VD"),
      json::field<&V::State>("State"),
      json::field<&V::Cache>("Cache"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrPD>> jsonFields(const CtrlrPD*) {
  using P = CtrlrPD;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::EIDSlt>("EID:Slt"),
      json::field<&P::State>("State"),
  };
  return kFields;
}

void decodeJson(CtrlrPDInfo& out, json::Value& e, json::Ctx& c) {
  if (json::typeOf(e, c) != json::Type::Object) return json::skip(e, c);
  json::eachMember(e, c, [&](std::string_view key, json::Value& value) {
    json::Ctx::Key scope(c, key);
    const auto parsed = parseDriveKey(key);
    if (!parsed || parsed->kind != DriveKeyKind::Rows) return json::skip(value, c);
    std::vector<CtrlrPD> rows;
    json::decodeValue(rows, value, c);
    for (CtrlrPD& row : rows) out.rows.push_back(std::move(row));
  });
}

void decodeJson(CtrlrUnits& out, json::Value& e, json::Ctx& c) {
  if (json::typeOf(e, c) != json::Type::Array) return json::skip(e, c);
  json::eachItem(e, c, [&](json::Value& row) {
    if (json::typeOf(row, c) != json::Type::Object) return json::skip(row, c);
    // As a field table reads it: the key in any letter case, the last text under it.
    std::optional<std::string_view> state;
    json::eachMember(row, c, [&](std::string_view key, json::Value& value) {
      if (!equalFoldAscii(key, "State")) return json::skip(value, c);
      if (auto text = json::stringValue(value, c)) {
        state = text;
      } else {
        json::skip(value, c);
      }
    });
    if (!state || c.aborted()) return;
    if (c.charge(sizeof(std::string) + state->size())) out.states.emplace_back(*state);
  });
}

std::span<const json::Field<CtrlrData>> jsonFields(const CtrlrData*) {
  using D = CtrlrData;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Version>("Version"),
      json::field<&D::Status>("Status"),
      json::field<&D::HardwareConfig>("HwCfg"),
      json::field<&D::DriverName>("Driver Name"),
      json::field<&D::VDs>("VD LIST"),
      json::field<&D::PDs>("PD LIST"),
      json::field<&D::PDInfo>("Physical Device Information"),
      json::field<&D::BBUs>("BBU_Info"),
      json::field<&D::CacheVaults>("Cachevault_Info"),
  };
  return kFields;
}

namespace {

// Online, unconfigured good, hot spares and JBOD drives are healthy; a rebuild or copyback
// is under way; "Offln", "Failed", "UBad", "Msng", "UGUnsp", "UBUnsp" and any state StorCLI
// may add count as failed.
Health driveHealth(std::string_view state) {
  // An HBA in IR mode writes "Online" for the members of its mirrors.
  for (std::string_view ok : {"Onln", "UGood", "GHS", "DHS", "JBOD", "Online"}) {
    if (state == ok) return Health::Ok;
  }
  if (state == "Rbld" || state == "Cpybck") return Health::Degraded;
  return Health::Failed;
}

// A virtual drive's cache policy, e.g. "RWBD" or "NRAWBC": write-back ("WB", "AWB") is healthy,
// write-through ("WT") is degraded: slower, and often a sign that the cache lost its power
// backup. A text naming neither is no policy to judge.
std::optional<Health> writeCacheHealth(std::string_view policy) {
  if (policy.find("WT") != std::string_view::npos) return Health::Degraded;
  if (policy.find("WB") != std::string_view::npos) return Health::Ok;
  return std::nullopt;
}

// An HBA has no cache memory of its own: "On Board Memory Size" reads 0 ("0MB"), or, where the
// report has no hardware block, its driver is that of Broadcom's SAS HBAs.
bool cacheless(const CtrlrData& data) {
  if (const auto& hw = data.HardwareConfig; hw && !hw->OnBoardMemorySize.empty()) {
    const std::string_view size = trimSpace(hw->OnBoardMemorySize);
    const std::size_t digits = size.find_first_not_of("0123456789");
    const std::string_view number = size.substr(0, digits);
    return !number.empty() && number.find_first_not_of('0') == std::string_view::npos;
  }
  const std::string& driver = data.Version ? data.Version->DriverName : data.DriverName;
  return equalFoldAscii(trimSpace(driver), "mpt3sas");
}

// The state of the first row that gives one; none without such a row.
std::optional<UnitCondition> unitOf(const CtrlrUnits& rows) {
  for (const std::string& state : rows.states) {
    const std::string_view word = trimSpace(state);
    if (!word.empty()) return unitWord(word);
  }
  return std::nullopt;
}

}  // namespace

ControllerSet toModel(Controllers&& report) {
  ControllerSet set;
  set.controllers.reserve(report.Controllers.size());
  for (const Report<CtrlrData>& entry : report.Controllers) {
    noteEntry(set.delivery, entry);
    Controller& c = set.controllers.emplace_back();
    if (entry.CmdStat) {
      c.number = entry.CmdStat->Controller;
      c.cliVersion = entry.CmdStat->CLIVer;
    }
    if (!entry.Data) continue;
    const CtrlrData& data = *entry.Data;
    c.hasData = true;
    if (const auto& hw = data.HardwareConfig) {
      c.chip =
          ChipTemperature{hw->TemperatureSensorForROC != "Absent", hw->ROCTemperatureDegreeCelsius};
    }
    if (const auto& st = data.Status) {
      c.memory = MemoryErrors{st->MemoryCorrectableErrors, st->MemoryUncorrectableErrors};
      if (st->AnyOfflineVDCachePreserved) {
        c.preservedCache = knownStateOf(*st->AnyOfflineVDCachePreserved, preservedCacheHealth);
      }
    }
    c.bbu = unitOf(data.BBUs);
    c.cacheVault = unitOf(data.CacheVaults);
    c.virtualDrives.reserve(data.VDs.size());
    c.cacheless = cacheless(data);
    for (const CtrlrVD& vd : data.VDs) {
      VirtualDrive& v = c.virtualDrives.emplace_back();
      const std::optional<NumOrString>& id = vd.DGVD ? vd.DGVD : vd.VD;
      v.number = virtualDriveNumber(id, !vd.DGVD);
      v.id = valueText(id);
      v.state = stateOf(vd.State, virtualDriveHealth);
      v.cache = knownStateOf(vd.Cache, writeCacheHealth);
    }
    c.drives.reserve(data.PDs.size() + data.PDInfo.rows.size());
    for (const std::vector<CtrlrPD>* list : {&data.PDs, &data.PDInfo.rows}) {
      for (const CtrlrPD& pd : *list) {
        std::optional<DeviceAddress> address;
        if (c.number) address = parsePlace(*c.number, pd.EIDSlt);
        c.drives.push_back(Drive{address, pd.EIDSlt, stateOf(pd.State, driveHealth), std::nullopt});
      }
    }
  }
  return set;
}

}  // namespace vornalt::storcli::v7
