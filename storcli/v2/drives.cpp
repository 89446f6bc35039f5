/*
 * Decodes StorCLI2's drive report and turns it into the DriveSet that the check judges. The field
 * tables and one hand-written decoder fill the records from JSON; toModel then walks the entries,
 * joins each entry's controller number to a drive's place to form its address, and has healthOf
 * reduce the drive's units to one set of counters. A drive that has details but no usable address
 * fails the whole report instead of being dropped.
 */
#include "storcli/v2/drives.h"
#include "storcli/temperature.h"

#include <algorithm>
#include <string>
#include <utility>

#include "json/custom.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli::v2 {

// The pointer only selects the overload and is not read. The returned span refers to the table,
// which therefore has to be static.
std::span<const json::Field<DrvInfo>> jsonFields(const DrvInfo*) {
  using I = DrvInfo;
  static constexpr json::Field<I> kFields[] = {
      json::field<&I::EIDSlt>("EID:Slt"),
  };
  return kFields;
}

std::span<const json::Field<DrvLuNsProps>> jsonFields(const DrvLuNsProps*) {
  using P = DrvLuNsProps;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::MediaErrorCount>("Media Error Count"),
      json::field<&P::OtherErrorCount>("Other Error Count"),
      json::field<&P::PredictiveFailureCount>("Predictive Failure Count"),
  };
  return kFields;
}

std::span<const json::Field<DrvDetail>> jsonFields(const DrvDetail*) {
  using D = DrvDetail;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::ShieldCounter>("Shield Counter"),
      json::field<&D::Temperature>("Temperature(C)"),
      json::field<&D::LuNs>("LU/NS Properties"),
  };
  return kFields;
}

void decodeJson(DrvLuNs& out, json::Value& e, json::Ctx& c) {
  if (json::typeOf(e, c) == json::Type::Array) {
    json::decodeValue(out.units, e, c);
    return;
  }
  // A value that is no array is decoded as a single unit, so healthOf needs one loop for both
  // shapes. Clearing first keeps out units from an earlier decode into the same record.
  out.units.clear();
  json::decodeValue(out.units.emplace_back(), e, c);
}

std::span<const json::Field<DrvDrive>> jsonFields(const DrvDrive*) {
  using D = DrvDrive;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Info>("Drive Information"),
      json::field<&D::Detail>("Drive Detailed Information"),
  };
  return kFields;
}

std::span<const json::Field<DrvData>> jsonFields(const DrvData*) {
  static constexpr json::Field<DrvData> kFields[] = {
      json::field<&DrvData::Drives>("Drives List"),
  };
  return kFields;
}

namespace {

// The health of a drive of several logical units or namespaces is that of the worst: the
// highest of each counter.
DriveHealth healthOf(const DrvDetail& detail) {
  DriveHealth h;
  h.temperature = driveCelsius(detail.Temperature);
  h.shieldCounter = detail.ShieldCounter;
  // Each maximum is taken on its own, so the three may come from different units. A drive without
  // units keeps zeros.
  std::uint64_t media = 0, other = 0, predictive = 0;
  for (const DrvLuNsProps& unit : detail.LuNs.units) {
    media = std::max(media, unit.MediaErrorCount);
    other = std::max(other, unit.OtherErrorCount);
    predictive = std::max(predictive, unit.PredictiveFailureCount);
  }
  h.mediaErrors = media;
  h.otherErrors = other;
  h.predictiveFailures = predictive;
  // StorCLI2 reports no S.M.A.R.T alert flag: smartAlert stays absent.
  return h;
}

}  // namespace

Expected<DriveSet> toModel(Drives&& report) {
  DriveSet set;
  for (const Report<DrvData>& entry : report.Controllers) {
    // Noted before the data is looked at, so that an entry without data still counts in the
    // delivery.
    noteEntry(set.delivery, entry);
    if (!entry.Data) continue;
    // Where this entry's drives begin: the sort below starts here and leaves earlier entries in
    // place.
    const std::size_t first = set.drives.size();
    const bool numbered = entry.CmdStat && entry.CmdStat->Controller.value;
    const std::uint64_t ctl = numbered ? *entry.CmdStat->Controller.value : 0;
    for (const DrvDrive& d : entry.Data->Drives) {
      // Skipped before the number and place are checked, so such a drive cannot fail the report.
      if (!d.Detail) continue;
      if (!numbered) {
        return Error{"the drive report lists a drive in an entry without a controller number"};
      }
      // A missing information block gives an empty place, which ends in the error below.
      const std::string place = d.Info ? d.Info->EIDSlt : std::string();
      std::optional<DeviceAddress> address = parsePlace(ctl, place);
      if (!address) {
        return Error{"the drive report lists a drive of " + controllerPath(ctl) +
                     " at \"EID:Slt\" " + quoteText(place) + ", which is no drive place"};
      }
      set.drives.push_back(Drive{std::move(address), place, std::nullopt, healthOf(*d.Detail)});
    }
    // By address within an entry, as StorCLI 007's drive report is read.
    std::stable_sort(set.drives.begin() + static_cast<std::ptrdiff_t>(first), set.drives.end(),
                     [](const Drive& a, const Drive& b) { return *a.address < *b.address; });
  }
  return set;
}

}  // namespace vornalt::storcli::v2
