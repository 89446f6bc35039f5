#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"

namespace vornalt::storcli {

// One property and value pair of a BBU section. StorCLI writes every BBU value as text, so a
// number here fails the decode.
struct BbuProperty {
  std::string Property;
  std::string Value;
};
std::span<const json::Field<BbuProperty>> jsonFields(const BbuProperty*);

// The "Response Data" of a BBU entry: six sections of property and value pairs. The BBU rules
// read "Temperature" in Info.
struct BbuData {
  std::vector<BbuProperty> Info;
  std::vector<BbuProperty> Firmware;
  std::vector<BbuProperty> GasGauge;
  std::vector<BbuProperty> Capacity;
  std::vector<BbuProperty> Design;
  std::vector<BbuProperty> Properties;
};
std::span<const json::Field<BbuData>> jsonFields(const BbuData*);

// One controller entry of a BBU report.
struct BBU : Report<BbuData> {
  // "/c%d/bbu" of the entry's controller; empty without a command status.
  std::string GetID() const { return controllerPath("/bbu"); }
};

// The BBU report (/cALL/bbu show all J): one entry per controller.
struct BBUs {
  std::vector<BBU> Controllers;
};
std::span<const json::Field<BBUs>> jsonFields(const BBUs*);

}  // namespace vornalt::storcli
