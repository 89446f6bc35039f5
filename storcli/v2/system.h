#pragma once

// The records of StorCLI2's system overview ("show all J" without a target): one row per
// controller with its "Status" and energy pack ("EPack") columns, where StorCLI 007 has "Hlth"
// and "BBU". The records keep the controller number and those two columns; the rest is
// checked against a table.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/model.h"
#include "storcli/v2/envelope.h"

namespace vornalt::storcli::v2 {

// One row of "System Overview".
struct SysOverview {
  std::uint64_t Ctrl = 0;
  std::string Status;
  std::string EPack;
};
std::span<const json::Field<SysOverview>> jsonFields(const SysOverview*);

// The "Response Data" of the system report.
struct SysData {
  std::vector<SysOverview> Overview;
};
std::span<const json::Field<SysData>> jsonFields(const SysData*);

// The system report.
using System = Answer<Report<SysData>>;

// The report as the check reads it: every row of every entry, in order, judged as StorCLI
// 007's rows are with StorCLI2's word for healthy, "Optimal".
OverviewSet toModel(System&& report);

}  // namespace vornalt::storcli::v2
