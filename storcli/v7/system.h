#pragma once

// The records of StorCLI's system overview ("show all J" without a target): one row per
// controller with its health columns. The records keep the controller number and the health
// and battery columns; nothing else is read. An HBA in IT mode writes an "IT System Overview"
// without health columns instead, which gives no rows.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli::v7 {

// One row of "System Overview", one per controller.
struct SysControllerOverview {
  std::uint64_t ControllerID = 0;
  std::string BBU;
  std::string Health;
};
std::span<const json::Field<SysControllerOverview>> jsonFields(const SysControllerOverview*);

// The "Response Data" of the system report.
struct SysControllerData {
  std::vector<SysControllerOverview> Overview;
};
std::span<const json::Field<SysControllerData>> jsonFields(const SysControllerData*);

// The system report.
using System = Answer<Report<SysControllerData>>;

// The report as the check reads it: every row of every entry, in order.
OverviewSet toModel(System&& report);

}  // namespace vornalt::storcli::v7
