/*
 * Maps StorCLI2's drive report onto records and turns those into the drive set that the check
 * reads. The jsonFields tables tie JSON keys to members, and decodeJson steps in for the one block
 * whose shape can vary. Once the report is decoded, toModel walks the controller entries, parses
 * each detailed drive's place into an address and reduces its counters through healthOf. An
 * unreadable place or a missing controller number ends the conversion with an error, so no partial
 * set is returned.
 */
#include "storcli/storcli2_drives.h"

#include <algorithm>
#include <string>
#include <utility>

#include "json/decode.h"
#include "storcli/errors.h"
#include "storcli/slots.h"
#include "util/text.h"

namespace vornalt::storcli {

// The pointer parameter is unnamed and only selects the overload by record type. The table is
// static because the returned span refers to it after the call has ended.
std::span<const json::Field<Drv2Info>> jsonFields(const Drv2Info*) {
  using I = Drv2Info;
  static constexpr json::Field<I> kFields[] = {
      json::field<&I::EIDSlt>("EID:Slt"),
  };
  return kFields;
}

std::span<const json::Field<Drv2LuNsProps>> jsonFields(const Drv2LuNsProps*) {
  using P = Drv2LuNsProps;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::MediaErrorCount>("Media Error Count"),
      json::field<&P::OtherErrorCount>("Other Error Count"),
      json::field<&P::PredictiveFailureCount>("Predictive Failure Count"),
  };
  return kFields;
}

std::span<const json::Field<Drv2Detail>> jsonFields(const Drv2Detail*) {
  using D = Drv2Detail;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::ShieldCounter>("Shield Counter"),
      json::field<&D::Temperature>("Temperature(C)"),
      json::field<&D::LuNs>("LU/NS Properties"),
  };
  return kFields;
}

// Accepts both shapes: an array fills units with one element per block, and a value of any other
// type is decoded as a single block into a list of one.
void decodeJson(Drv2LuNs& out, json::Value& e, json::Ctx& c) {
  if (json::typeOf(e, c) == json::Type::Array) {
    json::decodeValue(out.units, e, c);
    return;
  }
  // Drops whatever out held before, so that the single block ends up as the only unit.
  out.units.clear();
  json::decodeValue(out.units.emplace_back(), e, c);
}

std::span<const json::Field<Drv2Drive>> jsonFields(const Drv2Drive*) {
  using D = Drv2Drive;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Info>("Drive Information"),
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

// A temperature written as a number, or as a text such as "38C"; none when StorCLI2 gives
// none (no key, or "N/A").
std::optional<Celsius> driveTemperature(const std::optional<NumOrString>& value) {
  if (!value) return std::nullopt;
  if (value->Number) return Celsius(*value->Number);
  if (!value->String) return std::nullopt;
  return storcli::driveTemperature(*value->String);
}

// The health of a drive of several logical units or namespaces is that of the worst: the
// highest of each counter.
DriveHealth healthOf(const Drv2Detail& detail) {
  DriveHealth h;
  h.temperature = driveTemperature(detail.Temperature);
  h.shieldCounter = detail.ShieldCounter;
  // Each maximum is taken on its own, so the results may come from different units: media 3 and 7
  // with other 5 and 0 give 7 and 5. A drive without units keeps 0 for all three.
  std::uint64_t media = 0, other = 0, predictive = 0;
  for (const Drv2LuNsProps& unit : detail.LuNs.units) {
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

Expected<DriveSet> toModel(Drives2&& report) {
  DriveSet set;
  for (const Report2<Drv2Data>& entry : report.Controllers) {
    // Runs before the skip below, so that an entry without response data is noted in set.delivery
    // too.
    noteEntry(set.delivery, entry);
    if (!entry.Data) continue;
    // Marks where this entry's drives begin: the sort below must reorder only these and leave
    // those of earlier entries in place. Being stable, it keeps drives of equal address in report
    // order.
    const std::size_t first = set.drives.size();
    // Without a number ctl is a mere placeholder 0. It never reaches an address, because the first
    // detailed drive of such an entry returns the error below.
    const bool numbered = entry.CmdStat && entry.CmdStat->Controller.value;
    const std::uint64_t ctl = numbered ? *entry.CmdStat->Controller.value : 0;
    for (const Drv2Drive& d : entry.Data->Drives) {
      // Skipped ahead of the checks, so a drive without details cannot fail the report through its
      // place or a missing controller number.
      if (!d.Detail) continue;
      if (!numbered) {
        return Error{"the drive report lists a drive in an entry without a controller number"};
      }
      const std::string place = d.Info ? d.Info->EIDSlt : std::string();
      std::optional<DeviceAddress> address = parsePlace(ctl, place);
      if (!address) {
        return Error{"the drive report lists a drive of " + controllerPath(ctl) +
                     " at \"EID:Slt\" " + quoteText(place) + ", which is no drive place"};
      }
      // The address is present by now, which the sort's comparator relies on when it dereferences
      // it.
      set.drives.push_back(Drive{std::move(address), place, std::nullopt, healthOf(*d.Detail)});
    }
    // By address within an entry, as StorCLI 007's drive report is read.
    std::stable_sort(set.drives.begin() + static_cast<std::ptrdiff_t>(first), set.drives.end(),
                     [](const Drive& a, const Drive& b) { return *a.address < *b.address; });
  }
  return set;
}

}  // namespace vornalt::storcli
