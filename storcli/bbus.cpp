/*
 * Binds the keys of the BBU report to its records and condenses the decoded report into cache
 * units. The jsonFields tables drive the decoding; toModel then walks the entries, lets noteEntry
 * keep the delivery counts, and adds a unit for each entry that was answered.
 */
#include "storcli/bbus.h"

#include <algorithm>

#include "json/decode.h"
#include "storcli/errors.h"
#include "storcli/unit_flags.h"
#include "util/text.h"

namespace vornalt::storcli {

// The pointer parameter is unnamed and serves only to pick the overload by record type. The table
// is static because the returned span refers to it after the call.
std::span<const json::Field<BbuProperty>> jsonFields(const BbuProperty*) {
  static constexpr json::Field<BbuProperty> kFields[] = {
      json::field<&BbuProperty::Property>("Property"),
      json::field<&BbuProperty::Value>("Value"),
  };
  return kFields;
}

std::span<const json::Field<BbuData>> jsonFields(const BbuData*) {
  static constexpr json::Field<BbuData> kFields[] = {
      json::field<&BbuData::Info>("BBU_Info"),
      json::field<&BbuData::FirmwareStatus>("BBU_Firmware_Status"),
  };
  return kFields;
}

std::span<const json::Field<BBUs>> jsonFields(const BBUs*) {
  static constexpr json::Field<BBUs> kFields[] = {json::field<&BBUs::Controllers>("Controllers")};
  return kFields;
}

UnitSet toModel(BBUs&& report) {
  UnitSet set;
  set.units.reserve(report.Controllers.size());
  for (const Report<BbuData>& entry : report.Controllers) {
    // noteEntry tells its verdict only through this counter, so the value before the call is kept
    // for comparison.
    const std::size_t answered = set.delivery.answered;
    noteEntry(set.delivery, entry);
    // An entry StorCLI failed for ("use /cx/cv") reports no unit.
    if (set.delivery.answered == answered) continue;
    CacheUnit& unit = set.units.emplace_back();
    if (entry.CmdStat) unit.controller = entry.CmdStat->Controller;
    // The unit is already in the set here: an answered entry without data still counts, with no
    // temperature or flags filled in.
    if (!entry.Data) continue;
    const auto& info = entry.Data->Info;
    const auto it = std::find_if(info.begin(), info.end(),
                                 [](const BbuProperty& p) { return p.Property == "Temperature"; });
    // "28 C", or a number: the first word, in degrees Celsius.
    if (it != info.end()) unit.temperature = parseInt64(firstWord(valueText(it->Value)));
    if (const auto& flags = entry.Data->FirmwareStatus) {
      // The list is created before any flag is looked at, so a status section that raises nothing
      // gives an empty list, while a missing section leaves flags unset.
      auto& raised = unit.flags.emplace();
      for (const BbuProperty& p : *flags) {
        if (auto c = raisedFlag(p.Property, valueText(p.Value))) raised.push_back(std::move(*c));
      }
    }
  }
  return set;
}

}  // namespace vornalt::storcli
