#pragma once

// The records of StorCLI's BBU report ("/cN/bbu show all J"): per controller, sections of
// property and value pairs. The records keep the "BBU_Info" section and the flags of
// "BBU_Firmware_Status"; nothing else of the report is read.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli {

// One property and value pair of a BBU section. Most values are texts ("Temperature" "28 C"),
// but Dell's PercCli writes some as numbers.
struct BbuProperty {
  std::string Property;
  std::optional<NumOrString> Value;
};
std::span<const json::Field<BbuProperty>> jsonFields(const BbuProperty*);

// The "Response Data" of a BBU entry.
struct BbuData {
  std::vector<BbuProperty> Info;
  std::optional<std::vector<BbuProperty>> FirmwareStatus;
};
std::span<const json::Field<BbuData>> jsonFields(const BbuData*);

// The BBU report: one entry per controller.
struct BBUs {
  std::vector<Report<BbuData>> Controllers;
};
std::span<const json::Field<BBUs>> jsonFields(const BBUs*);

// The report as the check reads it: one unit per entry.
UnitSet toModel(BBUs&& report);

}  // namespace vornalt::storcli
