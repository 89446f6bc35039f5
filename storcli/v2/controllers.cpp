#include "storcli/v2/controllers.h"
#include "storcli/temperature.h"

#include <string>
#include <string_view>
#include <utility>

#include "json/custom.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli::v2 {

std::span<const json::Field<CtrlStatus>> jsonFields(const CtrlStatus*) {
  using S = CtrlStatus;
  static constexpr json::Field<S> kFields[] = {
      json::field<&S::MemoryCorrectableErrors>("Memory Correctable Errors"),
      json::field<&S::MemoryUncorrectableErrors>("Memory Uncorrectable Errors"),
      json::field<&S::PreservedCachePresent>("Preserved Cache Present"),
  };
  return kFields;
}

std::span<const json::Field<CtrlHwCfg>> jsonFields(const CtrlHwCfg*) {
  using H = CtrlHwCfg;
  static constexpr json::Field<H> kFields[] = {
      json::field<&H::TemperatureSensorForChip>("Temperature Sensor for Chip"),
      json::field<&H::ChipTemperature>("Chip temperature(C)"),
  };
  return kFields;
}

std::span<const json::Field<CtrlVD>> jsonFields(const CtrlVD*) {
  using V = CtrlVD;
  static constexpr json::Field<V> kFields[] = {
      json::field<&V::DGVD>("DG/VD"),
      json::field<&V::State>("State"),
      json::field<&V::CurrentCache>("CurrentCache"),
      json::field<&V::DefaultCache>("DefaultCache"),
  };
  return kFields;
}

std::span<const json::Field<CtrlPD>> jsonFields(const CtrlPD*) {
  using P = CtrlPD;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::EIDSlt>("EID:Slt"),
      json::field<&P::State>("State"),
      json::field<&P::Status>("Status"),
  };
  return kFields;
}

void decodeJson(CtrlEnclosures& out, json::Value& e, json::Ctx& c) {
  json::skip(e, c);
  out.listed = true;
}

std::span<const json::Field<CtrlEnergyPack>> jsonFields(const CtrlEnergyPack*) {
  using P = CtrlEnergyPack;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::Type>("Type"),
      json::field<&P::Temperature>("Temperature(C)"),
      json::field<&P::Status>("Status"),
  };
  return kFields;
}

std::span<const json::Field<CtrlData>> jsonFields(const CtrlData*) {
  using D = CtrlData;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Status>("Status"),
      json::field<&D::HardwareConfig>("HwCfg"),
      json::field<&D::VDs>("VD LIST"),
      json::field<&D::PDs>("PD LIST"),
      json::field<&D::Enclosures>("Enclosure List"),
      json::field<&D::EnergyPacks>("Energy Pack Info"),
  };
  return kFields;
}

namespace {

// A drive is healthy when it is "Online" or "Good" in a configured, unconfigured, hot spare or
// JBOD "State"; a "Rebuild" or "Copyback" is under way; any other pair counts as failed.
Health driveHealth(std::string_view state, std::string_view status) {
  bool knownState = false;
  for (std::string_view ok : {"Conf", "UConf", "GHS", "DHS", "JBOD"}) knownState |= state == ok;
  if (knownState && (status == "Online" || status == "Good")) return Health::Ok;
  if (status == "Rebuild" || status == "Copyback") return Health::Degraded;
  return Health::Failed;
}

// The write policy among the comma-separated words of a cache policy such as "NR,WB": write
// back ("WB", or "AWB", always write back), write through ("WT"), or none.
enum class WritePolicy { None, Back, Through };
WritePolicy writePolicy(std::string_view cache) {
  for (std::string_view word : splitAll(cache, ',')) {
    word = trimSpace(word);
    if (word == "WB" || word == "AWB") return WritePolicy::Back;
    if (word == "WT") return WritePolicy::Through;
  }
  return WritePolicy::None;
}

// The cache in force against the configured one: write back is healthy; write through where
// write back is configured is a fall-back (the controller no longer trusts its energy pack,
// say) and degraded; write through as configured is healthy. A policy that names neither is no
// policy to judge.
std::optional<State> cacheState(const CtrlVD& vd) {
  const std::string_view current = trimSpace(vd.CurrentCache);
  switch (writePolicy(current)) {
    case WritePolicy::Back:
      return State{std::string(current), Health::Ok};
    case WritePolicy::Through:
      return State{std::string(current), writePolicy(vd.DefaultCache) == WritePolicy::Through
                                             ? Health::Ok
                                             : Health::Degraded};
    case WritePolicy::None:
      break;
  }
  return std::nullopt;
}

// The pair "State" "Status" shown as StorCLI2 prints it, "Conf Online"; none without a state.
std::optional<State> driveState(const CtrlPD& pd) {
  const std::string_view state = trimSpace(pd.State);
  const std::string_view status = trimSpace(pd.Status);
  if (state.empty()) return std::nullopt;
  std::string text(state);
  if (!status.empty()) {
    text += ' ';
    text += status;
  }
  return State{std::move(text), driveHealth(state, status)};
}

}  // namespace

ControllerReport toModel(Controllers&& report) {
  ControllerReport out;
  out.dialect = Dialect::StorCli2;
  std::vector<Controller>& controllers = out.controllers.controllers;
  controllers.reserve(report.Controllers.size());
  for (const Report<CtrlData>& entry : report.Controllers) {
    noteEntry(out.controllers.delivery, entry);
    Controller& c = controllers.emplace_back();
    if (entry.CmdStat) {
      c.number = entry.CmdStat->Controller.value;
      c.cliVersion = entry.CmdStat->CLIVer;
    }
    if (!entry.Data) continue;
    const CtrlData& data = *entry.Data;
    c.hasData = true;
    if (const auto& hw = data.HardwareConfig) {
      // A block without a reading is judged as one without a sensor, not as 0 C.
      c.chip = ChipTemperature{hw->TemperatureSensorForChip != "Absent" && hw->ChipTemperature,
                               hw->ChipTemperature.value_or(0)};
    }
    if (const auto& st = data.Status) {
      c.memory = MemoryErrors{st->MemoryCorrectableErrors, st->MemoryUncorrectableErrors};
      if (st->PreservedCachePresent)
        c.preservedCache = knownStateOf(*st->PreservedCachePresent, preservedCacheHealth);
    }
    c.virtualDrives.reserve(data.VDs.size());
    for (const CtrlVD& vd : data.VDs) {
      VirtualDrive& v = c.virtualDrives.emplace_back();
      v.number = virtualDriveNumber(vd.DGVD);
      v.id = valueText(vd.DGVD);
      v.state = stateOf(vd.State, virtualDriveHealth);
      v.cache = cacheState(vd);
    }
    c.drives.reserve(data.PDs.size());
    for (const CtrlPD& pd : data.PDs) {
      std::optional<DeviceAddress> address;
      if (c.number) address = parsePlace(*c.number, pd.EIDSlt);
      c.drives.push_back(Drive{address, pd.EIDSlt, driveState(pd), std::nullopt});
    }
    if (data.Enclosures.listed) ++out.enclosures.delivery.answered;
    for (const CtrlEnergyPack& pack : data.EnergyPacks) {
      UnitSet* units = pack.Type == "Battery"    ? &out.bbus
                       : pack.Type == "Supercap" ? &out.cvs
                                                 : nullptr;
      // A pack of a type StorCLI2 may add is neither a battery nor a CacheVault.
      if (!units) continue;
      CacheUnit& unit = units->units.emplace_back();
      unit.controller = c.number;
      if (pack.Temperature) unit.temperature = unitCelsius(pack.Temperature);
      // An energy pack's "Status" is in the words of a battery's or CacheVault's state.
      const std::string_view word = trimSpace(pack.Status);
      if (!word.empty()) unit.state = unitState(unitWord(word), {});
    }
  }
  return out;
}

}  // namespace vornalt::storcli::v2
