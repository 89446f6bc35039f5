#pragma once

// The records of StorCLI's CacheVault report ("/cN/cv show all J"): per controller, sections
// of property and value pairs. The records keep the "Cachevault_Info" section and the flags of
// "Firmware_Status"; nothing else of the report is read.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli {

// One property and value pair of a CacheVault section; StorCLI writes some values as numbers
// (e.g. "Serial Number" 11751) and others as text (e.g. "Temperature" "40 C").
struct CvProperty {
  std::string Property;
  std::optional<NumOrString> Value;
};
std::span<const json::Field<CvProperty>> jsonFields(const CvProperty*);

// The "Response Data" of a CacheVault entry.
struct CvData {
  std::vector<CvProperty> Info;
  std::optional<std::vector<CvProperty>> FirmwareStatus;
};
std::span<const json::Field<CvData>> jsonFields(const CvData*);

// The CacheVault report: one entry per controller.
struct CacheVaults {
  std::vector<Report<CvData>> Controllers;
};
std::span<const json::Field<CacheVaults>> jsonFields(const CacheVaults*);

// The report as the check reads it: one unit per entry.
UnitSet toModel(CacheVaults&& report);

}  // namespace vornalt::storcli
