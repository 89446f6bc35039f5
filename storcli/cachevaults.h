#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"

namespace vornalt::storcli {

// One property and value pair of a CacheVault section; StorCLI writes some values as numbers
// (e.g. "Serial Number" 11751) and others as text (e.g. "Temperature" "40 C").
struct CvProperty {
  std::string Property;
  std::optional<NumOrString> Value;
};
std::span<const json::Field<CvProperty>> jsonFields(const CvProperty*);

// The "Response Data" of a CacheVault entry: five sections of property and value pairs. The
// CacheVault rules read "Temperature" in Info.
struct CvData {
  std::vector<CvProperty> Info;
  std::vector<CvProperty> Firmware;
  std::vector<CvProperty> GasGauge;
  std::vector<CvProperty> Design;
  std::vector<CvProperty> Properties;
};
std::span<const json::Field<CvData>> jsonFields(const CvData*);

// One controller entry of a CacheVault report.
struct CV : Report<CvData> {
  // "/c%d/cv" of the entry's controller; empty without a command status.
  std::string GetID() const { return controllerPath("/cv"); }
};

// The CacheVault report (/cALL/cv show all J): one entry per controller.
struct CacheVaults {
  std::vector<CV> Controllers;
};
std::span<const json::Field<CacheVaults>> jsonFields(const CacheVaults*);

}  // namespace vornalt::storcli
