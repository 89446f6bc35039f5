/*
 * Ties the system overview's JSON keys to its records and turns the rows into the model. Decoding
 * fills the records through the two field tables; toModel then hands on each row together with the
 * word that means healthy.
 */
#include "storcli/v7/system.h"

#include "json/decode.h"
#include "util/text.h"

namespace vornalt::storcli::v7 {

namespace {

// StorCLI's word for a healthy controller and battery.
constexpr std::string_view kOptimal = "Opt";

}  // namespace

std::span<const json::Field<SysControllerOverview>> jsonFields(const SysControllerOverview*) {
  using O = SysControllerOverview;
  // Static because the returned span points into it.
  static constexpr json::Field<O> kFields[] = {
      json::field<&O::ControllerID>("Ctl"),
      json::field<&O::BBU>("BBU"),
      json::field<&O::Health>("Hlth"),
  };
  return kFields;
}

std::span<const json::Field<SysControllerData>> jsonFields(const SysControllerData*) {
  using D = SysControllerData;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Overview>("System Overview"),
  };
  return kFields;
}

OverviewSet toModel(System&& report) {
  OverviewSet set;
  for (const Report<SysControllerData>& entry : report.Controllers) {
    // Comes before the data check, so an entry without data is noted too.
    noteEntry(set.delivery, entry);
    if (!entry.Data) continue;
    for (const SysControllerOverview& row : entry.Data->Overview) {
      set.rows.push_back(overviewRow(row.ControllerID, row.Health, row.BBU, kOptimal));
    }
  }
  return set;
}

}  // namespace vornalt::storcli::v7
