/*
 * Turns StorCLI's controller report into the model the check works on, in two stages. First the
 * decoder walks the JSON by the field tables below: a key bound to a struct member is stored
 * there, while the other named keys have just their type checked, and a wrong type fails the
 * decode. Battery and CacheVault rows take a decodeJson of their own, which passes over shapes it
 * does not know. Then toModel copies the filled records into a ControllerSet and judges state
 * words as it goes. A new value for the check therefore needs a member, a table entry that binds
 * it and a line in toModel.
 */
#include "storcli/controllers.h"

#include <string>
#include <utility>

#include "json/decode.h"
#include "storcli/ctrlr_caps.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// Block "Basics": the controller's identity, serial number, clocks and addresses.
constexpr json::Check kCtrlrBasics[] = {
    json::integer("Controller"),
    json::text("Model"),
    json::text("Serial Number"),
    json::text("Current Controller Date/Time"),
    json::text("Current System Date/time"),
    json::text("SAS Address"),
    json::text("PCI Address"),
    json::text("Mfg Date"),
    json::text("Rework Date"),
    json::text("Revision No"),
};
// Block "Version": firmware, BIOS and driver versions.
constexpr json::Check kCtrlrVersion[] = {
    json::text("Firmware Package Build"), json::text("Firmware Version"),
    json::text("NVDATA Version"),         json::text("CBB Version"),
    json::text("Bios Version"),           json::text("HII Version"),
    json::text("HIIA Version"),           json::text("Driver Name"),
    json::text("Driver Version"),
};
// Block "Bus": PCI identifiers and bus location of the controller.
constexpr json::Check kCtrlrBus[] = {
    json::integer("Vendor Id"),    json::integer("Device Id"),     json::integer("SubVendor Id"),
    json::integer("SubDevice Id"), json::text("Host Interface"),   json::text("Device Interface"),
    json::integer("Bus Number"),   json::integer("Device Number"), json::integer("Function Number"),
    json::integer("Domain ID"),
};
// Block "Enterprise Key management".
constexpr json::Check kCtrlrKeyMgmt[] = {
    json::text("Capability"),
    json::text("Boot Agent"),
    json::text("Configured"),
};
// One element of "Advanced Software Option". StorCLI writes two of its keys with a
// leading blank.
constexpr json::Check kCtrlrAdvOp[] = {
    json::text("Adv S/W Opt"),
    json::text(" Time Remaining"),
    json::text(" Mode"),
};
// Block "High Availability".
constexpr json::Check kCtrlrHA[] = {
    json::text("Topology Type"),
    json::text("Cluster Permitted"),
    json::text("Cluster Active"),
};
// Block "Scheduled Tasks". Controllers in IT mode write the text "NA" instead of a block,
// which fails the decode.
constexpr json::Check kCtrlrSchedTasks[] = {
    json::text("Consistency Check Reoccurrence"),
    json::text("Next Consistency check launch"),
    json::text("Patrol Read Reoccurrence"),
    json::text("Next Patrol Read launch"),
    json::text("Battery learn Reoccurrence"),
    json::text("Next Battery Learn"),
    json::text("OEMID"),
};
// Block "Secure Boot".
constexpr json::Check kCtrlrSecBoot[] = {
    json::text("Secure Boot Enabled"),
    json::text("Controller in Soft Secure Mode"),
    json::text("Controller in Hard Secure Mode"),
    json::text("Key Update Pending"),
    json::integer("Remaining Secure Boot Key Slots"),
};
// Block "Security Protocol properties".
constexpr json::Check kCtrlrSecProto[] = {
    json::text("Security Protocol"),
};
// One row of "JBOD LIST": a drive the controller exposes as JBOD.
constexpr json::Check kCtrlrJbod[] = {
    json::integer("ID"), json::text("EID:Slt"), json::integer("DID"), json::text("State"),
    json::text("Intf"),  json::text("Med"),     json::text("Size"),   json::text("SeSz"),
    json::text("Model"), json::text("Vendor"),  json::text("Port"),
};
// One row of "Enclosure LIST".
constexpr json::Check kCtrlrEnc[] = {
    json::integer("EID"), json::text("State"),   json::integer("Slots"),
    json::integer("PD"),  json::integer("PS"),   json::integer("Fans"),
    json::integer("TSs"), json::integer("Alms"), json::integer("SIM"),
    json::text("Port#"),  json::text("ProdID"),  json::text("VendorSpecific"),
};

}  // namespace

// The pointer parameter is unnamed and unread: its type alone selects the overload for a record.
// The other jsonFields functions here follow the same pattern.
std::span<const json::Field<CtrlrStatus>> jsonFields(const CtrlrStatus*) {
  using S = CtrlrStatus;
  // The array must be static, because the returned span only points at it and would dangle if the
  // array ended with the call.
  static constexpr json::Field<S> kFields[] = {
      json::text("Controller Status"),
      json::field<&S::MemoryCorrectableErrors>("Memory Correctable Errors"),
      json::field<&S::MemoryUncorrectableErrors>("Memory Uncorrectable Errors"),
      json::integer("ECC Bucket Count"),
      json::field<&S::AnyOfflineVDCachePreserved>("Any Offline VD Cache Preserved"),
      json::any("BBU Status"),
      json::text("PD Firmware Download in progress"),
      json::text("Support PD Firmware Download"),
      json::text("Lock Key Assigned"),
      json::text("Failed to get lock key on bootup"),
      json::text("Lock key has not been backed up"),
      json::text("Bios was not detected during boot"),
      json::text("Controller must be rebooted to complete security operation"),
      json::text("A rollback operation is in progress"),
      json::text("At least one PFK exists in NVRAM"),
      json::text("SSC Policy is WB"),
      json::text("Controller has booted into safe mode"),
      json::text("Controller shutdown required"),
      json::text("Controller has booted into certificate provision mode"),
      json::text("Current Personality"),
  };
  return kFields;
}

// The reading is bound to a 64-bit integer, so 45.5 or the text "45" fails the decode instead of
// being rounded or converted. The sensor word is kept as text and compared later, in toModel.
std::span<const json::Field<CtrlrHwCfg>> jsonFields(const CtrlrHwCfg*) {
  using H = CtrlrHwCfg;
  static constexpr json::Field<H> kFields[] = {
      json::text("ChipRevision"),
      json::text("BatteryFRU"),
      json::integer("Front End Port Count"),
      json::integer("Backend Port Count"),
      json::text("BBU"),
      json::text("Alarm"),
      json::text("Serial Debugger"),
      json::text("NVRAM Size"),
      json::text("Flash Size"),
      json::text("On Board Memory Size"),
      json::text("CacheVault Flash Size"),
      json::text("TPM"),
      json::text("Upgrade Key"),
      json::text("On Board Expander"),
      json::field<&H::TemperatureSensorForROC>("Temperature Sensor for ROC"),
      json::text("Temperature Sensor for Controller"),
      json::text("Upgradable CPLD"),
      json::text("Upgradable PSOC"),
      json::integer("Current Size of CacheCade (GB)"),
      json::integer("Current Size of FW Cache (MB)"),
      json::field<&H::ROCTemperatureDegreeCelsius>("ROC temperature(Degree Celsius)"),
  };
  return kFields;
}

// The three bound columns are plain strings, so a row without one of them still decodes and leaves
// that member empty. For "Cache", toModel then ends up with no cache state.
std::span<const json::Field<CtrlrVD>> jsonFields(const CtrlrVD*) {
  using V = CtrlrVD;
  static constexpr json::Field<V> kFields[] = {
      json::field<&V::DGVD>("DG/VD"),
      json::text("TYPE"),
      json::field<&V::State>("State"),
      json::text("Access"),
      json::text("Consist"),
      json::field<&V::Cache>("Cache"),
      json::text("Cac"),
      json::text("sCC"),
      json::text("Size"),
      json::text("Name"),
  };
  return kFields;
}

// "EID:Slt" stays text here, since a place such as " :4" has no enclosure number. Splitting it
// into numbers is left to toModel, which also knows the controller.
std::span<const json::Field<CtrlrPD>> jsonFields(const CtrlrPD*) {
  using P = CtrlrPD;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::EIDSlt>("EID:Slt"),
      json::integer("DID"),
      json::field<&P::State>("State"),
      json::any("DG"),
      json::text("Size"),
      json::text("Intf"),
      json::text("Med"),
      json::text("SED"),
      json::text("PI"),
      json::text("SeSz"),
      json::text("Model"),
      json::text("Sp"),
      json::text("Type"),
  };
  return kFields;
}

// Walks the rows by hand, because a field table would turn a mismatch into a decode error. The
// walk has to consume each value it meets, by reading or by skipping it, so that the reader stands
// at the next one.
void decodeJson(CtrlrUnits& out, json::Value& e, json::Ctx& c) {
  // Anything but an array, such as the text "none" or a single object, is passed over whole and
  // leaves the list of states empty.
  if (json::typeOf(e, c) != json::Type::Array) return json::skip(e, c);
  json::eachItem(e, c, [&](json::Value& row) {
    if (json::typeOf(row, c) != json::Type::Object) return json::skip(row, c);
    // As a field table reads it: the key in any letter case, the last text under it.
    std::optional<std::string_view> state;
    // The row is read to its end before a word is stored, so a repeated key adds one word and not
    // two: "State":"A" followed by "state":"B" gives "B".
    json::eachMember(row, c, [&](std::string_view key, json::Value& value) {
      if (!equalFoldAscii(key, "State")) return json::skip(value, c);
      // A value that is not text leaves an earlier word in place: "State":"Optimal" followed by
      // "state":0 still gives "Optimal".
      if (auto text = json::stringValue(value, c)) {
        state = text;
      } else {
        json::skip(value, c);
      }
    });
    // A row without a text state adds nothing. The abort test keeps a half-read row from adding a
    // word once the decode has been given up.
    if (!state || c.aborted()) return;
    // The string object and its characters are charged to the decode's budget before the copy is
    // made, for "Optimal" sizeof(std::string) + 7. If the charge is refused, the word is dropped.
    if (c.charge(sizeof(std::string) + state->size())) out.states.emplace_back(*state);
  });
}

// Bound entries hand over to the records' own readers, block and list entries to the check tables.
// "Pending Images in Flash" has no table, so it must be an object but its keys are free.
// "BBU_Info" and "Cachevault_Info" share the type CtrlrUnits and so go through its decodeJson.
std::span<const json::Field<CtrlrData>> jsonFields(const CtrlrData*) {
  using D = CtrlrData;
  static constexpr json::Field<D> kFields[] = {
      json::block("Basics", kCtrlrBasics),
      json::block("Version", kCtrlrVersion),
      json::block("Bus", kCtrlrBus),
      json::block("Pending Images in Flash"),
      json::field<&D::Status>("Status"),
      json::block("Supported Adapter Operations", kCtrlrAdapterOps),
      json::block("Enterprise Key management", kCtrlrKeyMgmt),
      json::block("Supported PD Operations", kCtrlrPdOps),
      json::block("Supported VD Operations", kCtrlrVdOps),
      json::list("Advanced Software Option", kCtrlrAdvOp),
      json::text("Safe ID"),
      json::field<&D::HardwareConfig>("HwCfg"),
      json::block("Policies", kCtrlrPolicy),
      json::block("Boot", kCtrlrBoot),
      json::block("High Availability", kCtrlrHA),
      json::block("Defaults", kCtrlrDefaults),
      json::block("Capabilities", kCtrlrCaps),
      json::block("Scheduled Tasks", kCtrlrSchedTasks),
      json::block("Secure Boot", kCtrlrSecBoot),
      json::block("Security Protocol properties", kCtrlrSecProto),
      json::integer("JBOD Drives"),
      json::list("JBOD LIST", kCtrlrJbod),
      json::field<&D::VDs>("VD LIST"),
      json::integer("Physical Drives"),
      json::field<&D::PDs>("PD LIST"),
      json::integer("Enclosures"),
      json::list("Enclosure LIST", kCtrlrEnc),
      json::field<&D::BBUs>("BBU_Info"),
      json::field<&D::CacheVaults>("Cachevault_Info"),
  };
  return kFields;
}

// Inside the struct the data member hides the struct's own name, so &Controllers::Controllers is a
// pointer to the vector. The key here is also the first part of the paths in error messages.
std::span<const json::Field<Controllers>> jsonFields(const Controllers*) {
  static constexpr json::Field<Controllers> kFields[] = {
      json::field<&Controllers::Controllers>("Controllers"),
  };
  return kFields;
}

namespace {

// Online, unconfigured good, hot spares and JBOD drives are healthy; a rebuild or copyback
// is under way; "Offln", "Failed", "UBad", "Msng", "UGUnsp", "UBUnsp" and any state StorCLI
// may add count as failed.
Health driveHealth(std::string_view state) {
  // The match is exact, letter case included: "onln" is not "Onln" and falls through to Failed.
  for (std::string_view ok : {"Onln", "UGood", "GHS", "DHS", "JBOD"}) {
    if (state == ok) return Health::Ok;
  }
  if (state == "Rbld" || state == "Cpybck") return Health::Degraded;
  return Health::Failed;
}

// A virtual drive's cache policy, e.g. "RWBD" or "NRAWBC": write-back ("WB", "AWB") is healthy,
// write-through ("WT") is degraded: slower, and often a sign that the cache lost its power
// backup. A text naming neither is no policy to judge.
std::optional<Health> writeCacheHealth(std::string_view policy) {
  // The policy word stands between letters for other settings, so it is searched for anywhere:
  // "NRWTD" has "WT" at index 2, "NRAWBC" has "WB" at index 3, which also covers "AWB". A text
  // with both would count as write-through, as that test comes first.
  if (policy.find("WT") != std::string_view::npos) return Health::Degraded;
  if (policy.find("WB") != std::string_view::npos) return Health::Ok;
  return std::nullopt;
}

// The state of the first row that gives one; none without such a row.
std::optional<UnitCondition> unitOf(const CtrlrUnits& rows) {
  for (const std::string& state : rows.states) {
    // A blank state counts as none given, so the search moves on: for " " and then "Degraded
    // (Charging)" the second row decides. Rows after the first word found are not looked at.
    const std::string_view word = trimSpace(state);
    if (!word.empty()) return unitWord(word);
  }
  return std::nullopt;
}

}  // namespace

// Gives one controller for each entry, even one without command status or data, so positions in
// the set match those in the report.
ControllerSet toModel(Controllers&& report) {
  ControllerSet set;
  set.controllers.reserve(report.Controllers.size());
  for (const Report<CtrlrData>& entry : report.Controllers) {
    Controller& c = set.controllers.emplace_back();
    // Without a command status the number stays absent. A command status that lacks the
    // "Controller" key gives 0 instead, the number a host without a controller is reported under.
    if (entry.CmdStat) {
      c.number = entry.CmdStat->Controller;
      c.cliVersion = entry.CmdStat->CLIVer;
    }
    // hasData stays false here, which tells a controller without response data from one whose
    // drive lists are merely empty.
    if (!entry.Data) continue;
    const CtrlrData& data = *entry.Data;
    c.hasData = true;
    if (const auto& hw = data.HardwareConfig) {
      // The sensor flag travels with the reading, so a reader can tell a measured temperature from
      // the number a chip without a sensor reports.
      c.chip =
          ChipTemperature{hw->TemperatureSensorForROC != "Absent", hw->ROCTemperatureDegreeCelsius};
    }
    if (const auto& st = data.Status) {
      c.memory = MemoryErrors{st->MemoryCorrectableErrors, st->MemoryUncorrectableErrors};
      // The key may be missing, and its text may be neither answer, such as "NA"; both leave
      // preservedCache absent.
      if (st->AnyOfflineVDCachePreserved) {
        c.preservedCache = knownStateOf(*st->AnyOfflineVDCachePreserved, preservedCacheHealth);
      }
    }
    c.bbu = unitOf(data.BBUs);
    c.cacheVault = unitOf(data.CacheVaults);
    c.virtualDrives.reserve(data.VDs.size());
    for (const CtrlrVD& vd : data.VDs) {
      VirtualDrive& v = c.virtualDrives.emplace_back();
      // The number is the part after the slash, 239 for "0/239". A text without that form, such as
      // "6", gives no number, and the id still names the drive.
      v.number = parseVirtualDriveNumber(vd.DGVD);
      v.id = vd.DGVD;
      v.state = stateOf(vd.State, virtualDriveHealth);
      // An unknown policy yields no cache state, whereas an unknown word in the drive's own state,
      // one line up, counts as failed.
      v.cache = knownStateOf(vd.Cache, writeCacheHealth);
    }
    c.drives.reserve(data.PDs.size());
    for (const CtrlrPD& pd : data.PDs) {
      std::optional<DeviceAddress> address;
      // An address needs the controller's number: "251:2" on controller 0 becomes {0, 251, 2}.
      // Without the number, or with a place that does not parse, the drive is still listed under
      // its place text.
      if (c.number) address = parsePlace(*c.number, pd.EIDSlt);
      c.drives.push_back(Drive{address, pd.EIDSlt, stateOf(pd.State, driveHealth), std::nullopt});
    }
  }
  return set;
}

}  // namespace vornalt::storcli
