#pragma once

// The records of StorCLI's BBU report ("/cN/bbu show all J") and CacheVault report ("/cN/cv show
// all J"), which have one shape: per controller, sections of property and value pairs. The
// records keep the unit's info section and the flags of its firmware status; nothing else of
// the reports is read.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli::v7 {

// One property and value pair of a section. Most values are texts ("Temperature" "28 C"), but
// the CacheVault report writes some as numbers ("Serial Number" 11751) and so does Dell's
// PercCli in the BBU report.
struct UnitProperty {
  std::string Property;
  std::optional<NumOrString> Value;
};
std::span<const json::Field<UnitProperty>> jsonFields(const UnitProperty*);

// The keys of the two sections, which differ between the reports.
struct BbuSections {
  static constexpr std::string_view kInfo = "BBU_Info";
  static constexpr std::string_view kFirmwareStatus = "BBU_Firmware_Status";
};
struct CvSections {
  static constexpr std::string_view kInfo = "Cachevault_Info";
  static constexpr std::string_view kFirmwareStatus = "Firmware_Status";
};

// The "Response Data" of a unit's entry.
template <class Sections>
struct UnitData {
  std::vector<UnitProperty> Info;
  std::optional<std::vector<UnitProperty>> FirmwareStatus;
};
// Defined in units.cpp for the two reports.
template <class Sections>
std::span<const json::Field<UnitData<Sections>>> jsonFields(const UnitData<Sections>*);

// The reports: one entry per controller.
using BBUs = Answer<Report<UnitData<BbuSections>>>;
using CacheVaults = Answer<Report<UnitData<CvSections>>>;

// A report as the check reads it: one unit per entry StorCLI answered for (a controller without
// the unit answers with a failure, "use /cx/cv", and has none), with the temperature of its info
// section and the conditions its raised flags give.
template <class Sections>
UnitSet toModel(Answer<Report<UnitData<Sections>>>&& report);

}  // namespace vornalt::storcli::v7
