/*
 * Binds StorCLI2's overview keys to record fields and flattens the decoded report: the two tables
 * steer the JSON decoding, then toModel walks the entries and has overviewRow judge each row
 * against "Optimal".
 */
#include "storcli/v2/system.h"

#include "json/decode.h"
#include "util/text.h"

namespace vornalt::storcli::v2 {

namespace {

// StorCLI2's word for a healthy controller and energy pack.
constexpr std::string_view kOptimal = "Optimal";

}  // namespace

std::span<const json::Field<SysOverview>> jsonFields(const SysOverview*) {
  using O = SysOverview;
  static constexpr json::Field<O> kFields[] = {
      json::field<&O::Ctrl>("Ctrl"),
      json::field<&O::Status>("Status"),
      json::field<&O::EPack>("EPack"),
  };
  return kFields;
}

std::span<const json::Field<SysData>> jsonFields(const SysData*) {
  using D = SysData;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Overview>("System Overview"),
  };
  return kFields;
}

OverviewSet toModel(System&& report) {
  OverviewSet set;
  for (const Report<SysData>& entry : report.Controllers) {
    // Comes before the data check, so an entry without response data is still noted in the
    // delivery while adding no rows.
    noteEntry(set.delivery, entry);
    if (!entry.Data) continue;
    for (const SysOverview& row : entry.Data->Overview) {
      set.rows.push_back(overviewRow(row.Ctrl, row.Status, row.EPack, kOptimal));
    }
  }
  return set;
}

}  // namespace vornalt::storcli::v2
