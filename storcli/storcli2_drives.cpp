/*
 * Turns StorCLI2's drive report into the check's DriveSet in two steps. The jsonFields tables,
 * nested from Drives2 down to Drv2LuNsProps, tell the JSON decoder which keys fill a member and
 * which are only checked for their kind, while decodeJson takes the one block that may be an
 * object or a list. toModel then walks the decoded entries, reduces each drive to one DriveHealth
 * and sorts within the entry. A value of the wrong kind fails in the first step, a bad place or a
 * missing controller number in the second.
 */
#include "storcli/storcli2_drives.h"

#include <algorithm>
#include <string>
#include <utility>

#include "json/decode.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// One element of "LU/NS Information".
constexpr json::Check kDrv2LuNsInfo[] = {
    json::integer("PID"),
    json::text("LUN/NSID"),
    json::text("Status"),
    json::text("Size"),
};
// One element of "Path Information". PercCli2 writes "Num Phys/Lanes used" as "Unknown".
constexpr json::Check kDrv2Path[] = {
    json::text("SASAddress"),
    json::integer("DevicePID"),
    json::text("Path"),
    json::integer("ConnectorIndex"),
    json::text("Negotiated Speed"),
    json::any("Num Phys/Lanes used"),
};
// One element of "Connector Information".
constexpr json::Check kDrv2Connector[] = {
    json::integer("ConnId"),
    json::text("Name"),
    json::text("Location"),
    json::text("Type"),
};

}  // namespace

// The unnamed pointer is never read; its type alone selects this overload.
std::span<const json::Field<Drv2Info>> jsonFields(const Drv2Info*) {
  using I = Drv2Info;
  // Static because the returned span refers to the table; an automatic array would be gone before
  // the decoder reads it.
  static constexpr json::Field<I> kFields[] = {
      json::field<&I::EIDSlt>("EID:Slt"),
      json::integer("PID"),
      json::text("State"),
      json::text("Status"),
      json::any("DG"),  // "-" for a drive in no drive group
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

std::span<const json::Field<Drv2LuNsProps>> jsonFields(const Drv2LuNsProps*) {
  using P = Drv2LuNsProps;
  // The three kept counters are unsigned, so -1 is refused while decoding, and a key that is left
  // out keeps the member's 0.
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::MediaErrorCount>("Media Error Count"),
      json::field<&P::OtherErrorCount>("Other Error Count"),
      json::field<&P::PredictiveFailureCount>("Predictive Failure Count"),
      json::integer("Last Predictive Failure Event Sequence Number"),
      json::text("Logical Sector Size"),
      json::text("Physical Sector Size"),
      json::text("Raw size"),
      json::text("Coerced size"),
      json::text("FW managed drive security"),
      json::text("Secured"),
      json::text("Locked"),
      json::text("PI Formatted"),
      json::any("PI type"),  // a number, or "No PI" from PercCli2
      json::text("Number of bytes of user data in LBA"),
      json::text("Current Write Cache"),
      json::text("Default Write Cache"),
      json::text("Write Cache Changeable"),
  };
  return kFields;
}

std::span<const json::Field<Drv2Detail>> jsonFields(const Drv2Detail*) {
  using D = Drv2Detail;
  // The temperature is kept as number or text, so both 44 and "39C" get through decoding;
  // driveTemperature reads them later.
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::ShieldCounter>("Shield Counter"),
      json::field<&D::Temperature>("Temperature(C)"),
      json::text("Serial Number"),
      json::text("Vendor"),
      json::text("Model"),
      json::text("WWN"),
      json::text("Firmware Revision Level"),
      json::text("Firmware Release Number"),
      json::text("Logical Sector Size"),
      json::text("Physical Sector Size"),
      json::text("Raw size"),
      json::text("Coerced size"),
      json::text("Capable Speed"),
      json::text("Capable Link Width"),
      json::text("Negotiated Link Width"),
      json::text("Drive position"),
      json::integer("Sequence Number"),
      json::text("Commissioned Spare"),
      json::text("Emergency Spare"),
      json::text("Successful Shield Diagnostics completed on(Localtime yyyy/mm/dd hh:mm:sec)"),
      json::text("SED Capable"),
      json::text("ISE Capable"),
      json::text("Unmap Capable for Single Drive RAID 0 VDs"),
      json::text("Unmap Capable for RAID 0 VDs"),
      json::text("Unmap Capable for RAID 1 VDs"),
      json::text("Unmap Capable for RAID 5/6 VDs"),
      json::text("Unmap Capable"),
      json::text("Writesame Unmap Capable for Single Drive RAID 0 VDs"),
      json::text("Writesame Unmap Capable for RAID 0 VDs"),
      json::text("Writesame Unmap Capable for RAID 1 VDs"),
      json::text("Writesame Unmap Capable for RAID 5/6 VDs"),
      json::text("Writesame Unmap Capable"),
      json::text("T10 Power Mode"),
      json::text("Needs EKM Attention"),
      json::text("Secured By EKM"),
      json::text("Certified"),
      json::text("Supported Data Format"),
      json::integer("Hard Disk Drive RPM"),
      json::integer("Device port count"),
      json::list("Path Information", kDrv2Path),
      json::list("Connector Information", kDrv2Connector),
      json::field<&D::LuNs>("LU/NS Properties"),
      json::text("Inquiry Data"),
  };
  return kFields;
}

// Gives healthOf one shape to loop over: a list fills units with its elements, and a single block
// becomes a list of one.
void decodeJson(Drv2LuNs& out, json::Value& e, json::Ctx& c) {
  if (json::typeOf(e, c) == json::Type::Array) {
    json::decodeValue(out.units, e, c);
    return;
  }
  // Units already in the record are dropped, so exactly the one block decoded next remains.
  out.units.clear();
  json::decodeValue(out.units.emplace_back(), e, c);
}

// Both blocks are optional so that toModel can tell a missing block from an empty one: a missing
// detail skips the drive, an empty one does not.
std::span<const json::Field<Drv2Drive>> jsonFields(const Drv2Drive*) {
  using D = Drv2Drive;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Info>("Drive Information"),
      json::list("LU/NS Information", kDrv2LuNsInfo),
      json::field<&D::Detail>("Drive Detailed Information"),
  };
  return kFields;
}

std::span<const json::Field<Drv2Data>> jsonFields(const Drv2Data*) {
  static constexpr json::Field<Drv2Data> kFields[] = {
      json::field<&Drv2Data::Drives>("Drives List"),
  };
  return kFields;
}

std::span<const json::Field<Drives2>> jsonFields(const Drives2*) {
  static constexpr json::Field<Drives2> kFields[] = {
      json::field<&Drives2::Controllers>("Controllers"),
  };
  return kFields;
}

namespace {

// A temperature written as a number, or as a text such as "38C"; none reads as no number.
Celsius driveTemperature(const std::optional<NumOrString>& value) {
  if (value && value->Number) return *value->Number;
  // An absent temperature becomes an empty word, which parseInt64 turns into an error instead of a
  // reading of 0.
  std::string_view word = firstWord(value && value->String ? *value->String : std::string_view());
  // One capital C at the end is cut: "39C" reads as 39, while "N/A" stays whole and comes back as
  // an error.
  if (!word.empty() && word.back() == 'C') word.remove_suffix(1);
  return parseInt64(word);
}

// The health of a drive of several logical units or namespaces is that of the worst: the
// highest of each counter.
DriveHealth healthOf(const Drv2Detail& detail) {
  DriveHealth h;
  // A temperature that does not read is stored here as an error and not returned, so the report
  // and the drive's counters survive it.
  h.temperature = driveTemperature(detail.Temperature);
  h.shieldCounter = detail.ShieldCounter;
  // Each counter is taken on its own: units with media/other/predictive 3/0/1 and 1/7/0 give
  // 3/7/1, a mix that neither unit has.
  for (const Drv2LuNsProps& unit : detail.LuNs.units) {
    h.mediaErrors = std::max(h.mediaErrors, unit.MediaErrorCount);
    h.otherErrors = std::max(h.otherErrors, unit.OtherErrorCount);
    h.predictiveFailures = std::max(h.predictiveFailures, unit.PredictiveFailureCount);
  }
  // StorCLI2 reports no S.M.A.R.T alert flag: smartAlert stays absent.
  return h;
}

}  // namespace

Expected<DriveSet> toModel(Drives2&& report) {
  DriveSet set;
  // Counts every entry, also one without data, so a failed command still shows as an entry with no
  // drives.
  set.entries = report.Controllers.size();
  for (const Report2<Drv2Data>& entry : report.Controllers) {
    if (!entry.Data) continue;
    // Marks where this entry's drives begin; the sort below starts here and leaves the drives of
    // earlier entries in place.
    const std::size_t first = set.drives.size();
    const bool numbered = entry.CmdStat && entry.CmdStat->Controller.value;
    // The 0 is a filler that looks like a real controller, so it must not reach an address; the
    // check in the loop returns first.
    const std::uint64_t ctl = numbered ? *entry.CmdStat->Controller.value : 0;
    for (const Drv2Drive& d : entry.Data->Drives) {
      // Comes before the number and place checks, so a drive without details is dropped even if
      // its place would not read.
      if (!d.Detail) continue;
      if (!numbered) {
        return Error{"the drive report lists a drive in an entry without a controller number"};
      }
      // Without an information block the place is empty, which parsePlace refuses, and the error
      // then quotes "".
      const std::string place = d.Info ? d.Info->EIDSlt : std::string();
      std::optional<DeviceAddress> address = parsePlace(ctl, place);
      if (!address) {
        return Error{"the drive report lists a drive of " + controllerPath(ctl) +
                     " at \"EID:Slt\" " + quoteText(place) + ", which is no drive place"};
      }
      // Only drives with a parsed address get here, which the sort relies on when it dereferences
      // both addresses.
      set.drives.push_back(Drive{std::move(address), place, std::nullopt, healthOf(*d.Detail)});
    }
    // By address within an entry, as StorCLI 007's drive report is read.
    std::stable_sort(set.drives.begin() + static_cast<std::ptrdiff_t>(first), set.drives.end(),
                     [](const Drive& a, const Drive& b) { return *a.address < *b.address; });
  }
  return set;
}

}  // namespace vornalt::storcli
