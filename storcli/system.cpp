#include "storcli/system.h"

#include "json/decode.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// StorCLI's word for a healthy controller and battery.
constexpr std::string_view kOptimal = "Opt";

}  // namespace

std::span<const json::Field<SysControllerOverview>> jsonFields(const SysControllerOverview*) {
  using O = SysControllerOverview;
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

std::span<const json::Field<System>> jsonFields(const System*) {
  static constexpr json::Field<System> kFields[] = {
      json::field<&System::Controllers>("Controllers"),
  };
  return kFields;
}

OverviewSet toModel(System&& report) {
  OverviewSet set;
  for (const Report<SysControllerData>& entry : report.Controllers) {
    noteEntry(set.delivery, entry);
    if (!entry.Data) continue;
    for (const SysControllerOverview& row : entry.Data->Overview) {
      const bool healthy = row.Health == kOptimal;
      // "N/A" and "NA" say that the column reports no battery (none fitted, or a CacheVault it
      // does not describe), not that one failed.
      const bool battery =
          row.BBU == kOptimal || equalFoldAscii(row.BBU, "N/A") || equalFoldAscii(row.BBU, "NA");
      set.rows.push_back(OverviewRow{row.ControllerID,
                                     {row.Health, healthy, std::string(kOptimal)},
                                     {row.BBU, battery, std::string(kOptimal)}});
    }
  }
  return set;
}

}  // namespace vornalt::storcli
