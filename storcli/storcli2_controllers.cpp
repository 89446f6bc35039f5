#include "storcli/storcli2_controllers.h"

#include <string>
#include <string_view>
#include <utility>

#include "json/decode.h"
#include "storcli/errors.h"
#include "storcli/storcli2_ctrlr_caps.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// Block "Basics": the controller's identity, serial numbers and clocks.
constexpr json::Check kCtrl2Basics[] = {
    json::text("Product Name"),
    json::text("Board Name"),
    json::text("Board Assembly"),
    json::text("Board Tracer Number"),
    json::text("Board Revision"),
    json::text("Chip Name"),
    json::text("Chip Revision"),
    json::text("Board Mfg Date(yyyy/mm/dd)"),
    json::text("Board Rework Date(yyyy/mm/dd)"),
    json::text("Custom Serial Number"),
    json::text("SAS Address"),
    json::text("Serial Number"),
    json::text("Controller Time(LocalTime yyyy/mm/dd hh:mm:sec)"),
    json::text("System Time(LocalTime yyyy/mm/dd hh:mm:sec)"),
    json::text("OEM"),
    json::integer("SubOEMID"),
    json::any("PCI Slot Number"),
};
// Block "Version": firmware, BIOS and driver versions.
constexpr json::Check kCtrl2Version[] = {
    json::text("Package Version"),
    json::text("Firmware Version"),
    json::text("Firmware Security Version Number"),
    json::text("FMC Version"),
    json::text("FMC Security Version Number"),
    json::text("BSP Version"),
    json::text("BSP Security Version Number"),
    json::text("BIOS Version"),
    json::text("BIOS Security Version Number"),
    json::text("HIIM Version"),
    json::text("HIIM Security Version Number"),
    json::text("HIIA Version"),
    json::text("HIIA Security Version Number"),
    json::text("PSOC Hardware Version"),
    json::text("PSOC Firmware Version"),
    json::text("PSOC Part Number"),
    json::text("NVDATA Version"),
    json::text("Driver Name"),
    json::text("Driver Version"),
    json::text("SL8 Library Version"),
    json::text("OEM Version"),
    json::text("OEM Security Version Number"),
};
// Block "HostInterface": the PCIe link to the host.
constexpr json::Check kCtrl2HostInterface[] = {
    json::text("Max PCIe Link Rate"),
    json::integer("Max PCIe Port Width"),
    json::text("PCI Address"),
    json::text("PCIe Link Width"),
};
// Block "DeviceInterface": drive interfaces and PCI identifiers.
constexpr json::Check kCtrl2DeviceInterface[] = {
    json::text("SAS/SATA"),
    json::text("PCIe"),
    json::text("PCI Vendor ID"),
    json::text("PCI Device ID"),
    json::text("PCI Subsystem Vendor ID"),
    json::text("PCI Subsystem ID"),
};
// Block "External Key Management".
constexpr json::Check kCtrl2KeyMgmt[] = {
    json::text("Capability"),
    json::text("Boot Agent Status"),
    json::text("Configured"),
};
// Block "NVCache Information": the flash that holds the cache on power loss.
constexpr json::Check kCtrl2NvCache[] = {
    json::integer("NVCache Flash Capacity(MiB)"),
    json::integer("Bad Block Capacity(MiB)"),
    json::integer("Allowable bad blocks consumed(%)"),
};
// Block "Scheduled Tasks".
constexpr json::Check kCtrl2SchedTasks[] = {
    json::text("Patrol Read Execution Frequency(hours)"),
    json::text("Next Patrol Read Start time(LocalTime yyyy/mm/dd hh:mm:sec)"),
};
// Block "Secure Boot Details".
constexpr json::Check kCtrl2SecBoot[] = {
    json::text("Secure Boot State"),
    json::text("Secure Boot Mode"),
    json::integer("Total Number Of Key Slots"),
    json::integer("Number Of Key Slots Used"),
    json::integer("Remaining Key Slots"),
    json::text("Current Key Encryption Algorithm"),
    json::text("Key Hash Size"),
    json::text("Key Hash Version"),
    json::text("Security Version Number"),
};
// Block "Security Protocol Details".
constexpr json::Check kCtrl2SecProto[] = {
    json::text("Security Protocol"),
};
// One row of "TOPOLOGY": a drive group, a span or a drive. Rows that are no drive write
// "-" in the drive's columns, and rows of a group write it in "Span" and "Row".
constexpr json::Check kCtrl2Topology[] = {
    json::integer("DG"),  json::any("Span"),  json::any("Row"),    json::text("EID:Slot"),
    json::any("PID"),     json::text("Type"), json::text("State"), json::text("Status"),
    json::text("BT"),     json::text("Size"), json::text("PDC"),   json::text("Secured"),
    json::text("FSpace"),
};
// One row of "LU/NS LIST": a logical unit or NVMe namespace of a drive.
constexpr json::Check kCtrl2LuNs[] = {
    json::integer("PID"), json::text("LUN/NSID"), json::text("Status"),
    json::text("Size"),   json::integer("Index"),
};
// One row of "Enclosure List".
constexpr json::Check kCtrl2Enclosure[] = {
    json::integer("EID"),    json::text("State"),   json::text("DeviceType"),
    json::integer("Slots"),  json::integer("PD"),   json::text("Partner-EID"),
    json::text("Multipath"), json::integer("PS"),   json::integer("Fans"),
    json::integer("TSs"),    json::integer("Alms"), json::integer("SIM"),
    json::text("ProdID"),
};

}  // namespace

std::span<const json::Field<Ctrl2Status>> jsonFields(const Ctrl2Status*) {
  using S = Ctrl2Status;
  static constexpr json::Field<S> kFields[] = {
      json::text("Controller Status"),
      json::integer("VD Count"),
      json::integer("VD Degraded Count"),
      json::integer("VD Offline Count"),
      json::integer("PD Count"),
      json::integer("PD Drive Count"),
      json::integer("Critical Predictive Failure PD Drive Count"),
      json::integer("Failed PD Drive Count"),
      json::field<&S::MemoryCorrectableErrors>("Memory Correctable Errors"),
      json::field<&S::MemoryUncorrectableErrors>("Memory Uncorrectable Errors"),
      json::integer("ECC Bucket Count"),
      json::field<&S::PreservedCachePresent>("Preserved Cache Present"),
      json::text("System Reboot Required"),
      json::text("System Shutdown Required"),
      json::text("Controller Reset Required"),
      json::text("Security Key Assigned"),
      json::text("Security Type"),
      json::text("Failed to get Security key on bootup"),
      json::text("Bios was not detected during boot"),
      json::text("Boot Time Secret Key Provider"),
      json::text("EKM Key Provider"),
      json::text("Controller must be rebooted to complete security operation"),
      json::text("Controller has booted into safe mode"),
      json::text("Controller has trial features enabled"),
      json::text("Personality Change Pending"),
      json::text("Security Key Rekey Pending"),
      json::text("Reconfigure types"),
      json::text("Controller Personality"),
  };
  return kFields;
}

std::span<const json::Field<Ctrl2HwCfg>> jsonFields(const Ctrl2HwCfg*) {
  using H = Ctrl2HwCfg;
  static constexpr json::Field<H> kFields[] = {
      json::text("NVRAM"),
      json::integer("NVRAM Size(KiB)"),
      json::integer("DDR Memory Size(MiB)"),
      json::text("Flash"),
      json::integer("NOR Flash Size(MiB)"),
      json::integer("CacheVault Flash Size(MiB)"),
      json::text("OCM Memory"),
      json::integer("OCM Memory Size(MiB)"),
      json::integer("Current Size of FW Cache(MiB)"),
      json::text("DDR Width"),
      json::text("Energy Pack"),
      json::text("Upgrade Key"),
      json::text("Upgrade Key Slot"),
      json::text("On Board Expander"),
      json::field<&H::TemperatureSensorForChip>("Temperature Sensor for Chip"),
      json::text("Temperature Sensor for Board"),
      json::text("Upgradable Board Logic"),
      json::text("PCI Switch"),
      json::text("Serial Debugger"),
      json::field<&H::ChipTemperature>("Chip temperature(C)"),
      json::integer("Board temperature(C)"),
      json::text("Controller Fan"),
  };
  return kFields;
}

std::span<const json::Field<Ctrl2VD>> jsonFields(const Ctrl2VD*) {
  using V = Ctrl2VD;
  static constexpr json::Field<V> kFields[] = {
      json::field<&V::DGVD>("DG/VD"),
      json::text("TYPE"),
      json::field<&V::State>("State"),
      json::text("Access"),
      json::field<&V::CurrentCache>("CurrentCache"),
      json::field<&V::DefaultCache>("DefaultCache"),
      json::text("Size"),
      json::text("Name"),
  };
  return kFields;
}

std::span<const json::Field<Ctrl2PD>> jsonFields(const Ctrl2PD*) {
  using P = Ctrl2PD;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::EIDSlt>("EID:Slt"),
      json::integer("PID"),
      json::field<&P::State>("State"),
      json::field<&P::Status>("Status"),
      json::any("DG"),  // "-" for a drive in no drive group, e.g. a hot spare
      json::text("Size"),
      json::text("Intf"),
      json::text("Med"),
      json::text("SED_Type"),
      json::text("SeSz"),
      json::text("Model"),
      json::text("Sp"),
      json::integer("LU/NS Count"),
      json::text("Alt-EID"),
  };
  return kFields;
}

void decodeJson(Ctrl2Enclosures& out, json::Value& e, json::Ctx& c) {
  static constexpr json::Check kList = json::list("", kCtrl2Enclosure);
  json::checkValue(kList, e, c);
  out.listed = true;
}

std::span<const json::Field<Ctrl2EnergyPack>> jsonFields(const Ctrl2EnergyPack*) {
  using P = Ctrl2EnergyPack;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::Type>("Type"),     json::text("SubType"),
      json::integer("Voltage(mV)"),      json::field<&P::Temperature>("Temperature(C)"),
      json::field<&P::Status>("Status"),
  };
  return kFields;
}

std::span<const json::Field<Ctrl2Data>> jsonFields(const Ctrl2Data*) {
  using D = Ctrl2Data;
  static constexpr json::Field<D> kFields[] = {
      json::block("Basics", kCtrl2Basics),
      json::block("Version", kCtrl2Version),
      json::block("HostInterface", kCtrl2HostInterface),
      json::block("DeviceInterface", kCtrl2DeviceInterface),
      json::field<&D::Status>("Status"),
      json::block("Supported Controller operations", kCtrl2ControllerOps),
      json::block("External Key Management", kCtrl2KeyMgmt),
      json::block("Supported PD operations", kCtrl2PdOps),
      json::block("Supported VD operations", kCtrl2VdOps),
      json::field<&D::HardwareConfig>("HwCfg"),
      json::block("Max. Supported Config", kCtrl2MaxConfig),
      json::block("Properties", kCtrl2Properties),
      json::block("Capabilities", kCtrl2Caps),
      json::block("NVCache Information", kCtrl2NvCache),
      json::block("Scheduled Tasks", kCtrl2SchedTasks),
      json::block("Secure Boot Details", kCtrl2SecBoot),
      json::block("Security Protocol Details", kCtrl2SecProto),
      json::integer("Drive Groups"),
      json::list("TOPOLOGY", kCtrl2Topology),
      json::integer("Virtual Drives"),
      json::field<&D::VDs>("VD LIST"),
      json::integer("Physical Drives"),
      json::field<&D::PDs>("PD LIST"),
      json::list("LU/NS LIST", kCtrl2LuNs),
      json::integer("Enclosures"),
      json::field<&D::Enclosures>("Enclosure List"),
      json::field<&D::EnergyPacks>("Energy Pack Info"),
  };
  return kFields;
}

std::span<const json::Field<Controllers2>> jsonFields(const Controllers2*) {
  static constexpr json::Field<Controllers2> kFields[] = {
      json::field<&Controllers2::Controllers>("Controllers"),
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
std::optional<State> cacheState(const Ctrl2VD& vd) {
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
std::optional<State> driveState(const Ctrl2PD& pd) {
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

// A temperature written as a number, or as a text such as "38 C".
Celsius packTemperature(const NumOrString& value) {
  if (value.Number) return *value.Number;
  return parseInt64(firstWord(value.String.value_or("")));
}

}  // namespace

ControllerReport toModel(Controllers2&& report) {
  ControllerReport out;
  out.dialect = Dialect::StorCli2;
  std::vector<Controller>& controllers = out.controllers.controllers;
  controllers.reserve(report.Controllers.size());
  for (const Report2<Ctrl2Data>& entry : report.Controllers) {
    Controller& c = controllers.emplace_back();
    if (entry.CmdStat) {
      c.number = entry.CmdStat->Controller.value;
      c.cliVersion = entry.CmdStat->CLIVer;
    }
    if (!entry.Data) continue;
    const Ctrl2Data& data = *entry.Data;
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
    for (const Ctrl2VD& vd : data.VDs) {
      VirtualDrive& v = c.virtualDrives.emplace_back();
      v.number = parseVirtualDriveNumber(vd.DGVD);
      v.id = vd.DGVD;
      v.state = stateOf(vd.State, virtualDriveHealth);
      v.cache = cacheState(vd);
    }
    c.drives.reserve(data.PDs.size());
    for (const Ctrl2PD& pd : data.PDs) {
      std::optional<DeviceAddress> address;
      if (c.number) address = parsePlace(*c.number, pd.EIDSlt);
      c.drives.push_back(Drive{address, pd.EIDSlt, driveState(pd), std::nullopt});
    }
    if (data.Enclosures.listed) ++out.enclosures.entries;
    for (const Ctrl2EnergyPack& pack : data.EnergyPacks) {
      UnitSet* units = pack.Type == "Battery"    ? &out.bbus
                       : pack.Type == "Supercap" ? &out.cvs
                                                 : nullptr;
      // A pack of a type StorCLI2 may add is neither a battery nor a CacheVault.
      if (!units) continue;
      CacheUnit& unit = units->units.emplace_back();
      unit.controller = c.number;
      if (pack.Temperature) unit.temperature = packTemperature(*pack.Temperature);
      // An energy pack's "Status" is in the words of a battery's or CacheVault's state.
      const std::string_view word = trimSpace(pack.Status);
      if (!word.empty()) unit.state = unitState(unitWord(word), {});
    }
  }
  return out;
}

}  // namespace vornalt::storcli
