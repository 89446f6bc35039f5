/*
 * Turns a BBU or CacheVault report into a UnitSet. The jsonFields tables map JSON keys to record
 * members, taking the section keys from the Sections type, so one template serves both reports.
 * toModel then walks the decoded entries in order, and the explicit instantiations at the end
 * provide both templates to other source files.
 */
#include "storcli/v7/units.h"

#include <algorithm>

#include "json/decode.h"
#include "storcli/temperature.h"
#include "storcli/unit_flags.h"

namespace vornalt::storcli::v7 {

std::span<const json::Field<UnitProperty>> jsonFields(const UnitProperty*) {
  // Static storage keeps the table alive after the return, since the span only points at it.
  static constexpr json::Field<UnitProperty> kFields[] = {
      json::field<&UnitProperty::Property>("Property"),
      json::field<&UnitProperty::Value>("Value"),
  };
  return kFields;
}

template <class Sections>
std::span<const json::Field<UnitData<Sections>>> jsonFields(const UnitData<Sections>*) {
  using D = UnitData<Sections>;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Info>(Sections::kInfo),
      json::field<&D::FirmwareStatus>(Sections::kFirmwareStatus),
  };
  return kFields;
}

template <class Sections>
UnitSet toModel(Answer<Report<UnitData<Sections>>>&& report) {
  UnitSet set;
  set.units.reserve(report.Controllers.size());
  for (const auto& entry : report.Controllers) {
    // Whether noteEntry counted the entry as answered is seen by comparing the counter before and
    // after the call.
    const std::size_t answered = set.delivery.answered;
    noteEntry(set.delivery, entry);
    // An entry StorCLI failed for ("use /cx/cv", "Cachevault doesn't exist") reports no unit.
    if (set.delivery.answered == answered) continue;
    CacheUnit& unit = set.units.emplace_back();
    if (entry.CmdStat) unit.controller = entry.CmdStat->Controller;
    // An answered entry without data still leaves its unit in the set, with neither temperature
    // nor flags.
    if (!entry.Data) continue;
    const auto& info = entry.Data->Info;
    const auto it = std::find_if(info.begin(), info.end(),
                                 [](const UnitProperty& p) { return p.Property == "Temperature"; });
    if (it != info.end()) unit.temperature = unitCelsius(it->Value);
    if (const auto& flags = entry.Data->FirmwareStatus) {
      // Created before the flags are looked at, so an empty list means a firmware status with
      // nothing raised, and an absent one means no such section.
      auto& raised = unit.flags.emplace();
      for (const UnitProperty& p : *flags) {
        if (auto c = raisedFlag(p.Property, valueText(p.Value))) raised.push_back(std::move(*c));
      }
    }
  }
  return set;
}

template std::span<const json::Field<UnitData<BbuSections>>> jsonFields(
    const UnitData<BbuSections>*);
template std::span<const json::Field<UnitData<CvSections>>> jsonFields(const UnitData<CvSections>*);
template UnitSet toModel(BBUs&& report);
template UnitSet toModel(CacheVaults&& report);

}  // namespace vornalt::storcli::v7
