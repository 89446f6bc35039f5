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
#include "storcli/storcli2.h"

namespace vornalt::storcli {

// One row of "System Overview".
struct Sys2Overview {
  std::uint64_t Ctrl = 0;
  std::string Status;
  std::string EPack;
};
std::span<const json::Field<Sys2Overview>> jsonFields(const Sys2Overview*);

// The "Response Data" of the system report.
struct Sys2Data {
  std::vector<Sys2Overview> Overview;
};
std::span<const json::Field<Sys2Data>> jsonFields(const Sys2Data*);

// The system report.
struct System2 {
  std::vector<Report2<Sys2Data>> Controllers;
};
std::span<const json::Field<System2>> jsonFields(const System2*);

// The report as the check reads it: every row of every entry, in order, judged as StorCLI
// 007's rows are with StorCLI2's word for healthy, "Optimal".
OverviewSet toModel(System2&& report);

}  // namespace vornalt::storcli
