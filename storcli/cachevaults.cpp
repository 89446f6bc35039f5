/*
 * Turns StorCLI's CacheVault report into cache units, in two stages. The field tables tell the
 * JSON decoder which keys fill which members, and toModel reads the filled records, skipping
 * entries that were not answered and taking the temperature and the raised flags from the rest.
 */
#include "storcli/cachevaults.h"

#include <algorithm>

#include "json/decode.h"
#include "storcli/errors.h"
#include "storcli/unit_flags.h"
#include "util/text.h"

namespace vornalt::storcli {

std::span<const json::Field<CvProperty>> jsonFields(const CvProperty*) {
  static constexpr json::Field<CvProperty> kFields[] = {
      json::field<&CvProperty::Property>("Property"),
      json::field<&CvProperty::Value>("Value"),
  };
  return kFields;
}

std::span<const json::Field<CvData>> jsonFields(const CvData*) {
  static constexpr json::Field<CvData> kFields[] = {
      json::field<&CvData::Info>("Cachevault_Info"),
      json::field<&CvData::FirmwareStatus>("Firmware_Status"),
  };
  return kFields;
}

std::span<const json::Field<CacheVaults>> jsonFields(const CacheVaults*) {
  static constexpr json::Field<CacheVaults> kFields[] = {
      json::field<&CacheVaults::Controllers>("Controllers"),
  };
  return kFields;
}

UnitSet toModel(CacheVaults&& report) {
  UnitSet set;
  // An upper bound: entries that were not answered add no unit.
  set.units.reserve(report.Controllers.size());
  for (const Report<CvData>& entry : report.Controllers) {
    // The count is read before noteEntry may raise it; an unchanged count afterwards marks the
    // entry as not answered.
    const std::size_t answered = set.delivery.answered;
    noteEntry(set.delivery, entry);
    // An entry StorCLI failed for ("Cachevault doesn't exist") reports no unit.
    if (set.delivery.answered == answered) continue;
    CacheUnit& unit = set.units.emplace_back();
    if (entry.CmdStat) unit.controller = entry.CmdStat->Controller;
    // Leaving here keeps the unit with just its controller number, so an answer without data is
    // not mistaken for a missing unit.
    if (!entry.Data) continue;
    const auto& info = entry.Data->Info;
    const auto it = std::find_if(info.begin(), info.end(),
                                 [](const CvProperty& p) { return p.Property == "Temperature"; });
    // "32 C", or a number: the first word, in degrees Celsius.
    if (it != info.end()) unit.temperature = parseInt64(firstWord(valueText(it->Value)));
    if (const auto& flags = entry.Data->FirmwareStatus) {
      // Engaging the list first keeps "section read, nothing raised" apart from "no such section".
      auto& raised = unit.flags.emplace();
      for (const CvProperty& p : *flags) {
        if (auto c = raisedFlag(p.Property, valueText(p.Value))) raised.push_back(std::move(*c));
      }
    }
  }
  return set;
}

}  // namespace vornalt::storcli
