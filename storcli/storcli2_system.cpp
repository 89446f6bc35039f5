/*
 * Decodes StorCLI2's system overview and judges its controller rows. The field tables bring the
 * report into records, and toModel flattens the rows of all entries into one set, storing each
 * column's text with a verdict and the word that stands for healthy. An unexpected word is no
 * error here, it only makes the verdict false.
 */
#include "storcli/storcli2_system.h"

#include "json/decode.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// StorCLI2's word for a healthy controller and energy pack.
constexpr std::string_view kOptimal = "Optimal";

}  // namespace

std::span<const json::Field<Sys2Overview>> jsonFields(const Sys2Overview*) {
  using O = Sys2Overview;
  static constexpr json::Field<O> kFields[] = {
      json::field<&O::Ctrl>("Ctrl"),
      json::field<&O::Status>("Status"),
      json::field<&O::EPack>("EPack"),
  };
  return kFields;
}

std::span<const json::Field<Sys2Data>> jsonFields(const Sys2Data*) {
  using D = Sys2Data;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::Overview>("System Overview"),
  };
  return kFields;
}

std::span<const json::Field<System2>> jsonFields(const System2*) {
  static constexpr json::Field<System2> kFields[] = {
      json::field<&System2::Controllers>("Controllers"),
  };
  return kFields;
}

OverviewSet toModel(System2&& report) {
  OverviewSet set;
  for (const Report2<Sys2Data>& entry : report.Controllers) {
    // Comes before the skip, so that an entry without response data is still noted.
    noteEntry(set.delivery, entry);
    if (!entry.Data) continue;
    for (const Sys2Overview& row : entry.Data->Overview) {
      // The match is exact, case included: "optimal" is not healthy, while a pack of "n/a" still
      // passes below.
      const bool healthy = row.Status == kOptimal;
      // "N/A" and "NA" say that the column reports no energy pack, not that one failed.
      const bool pack = row.EPack == kOptimal || equalFoldAscii(row.EPack, "N/A") ||
                        equalFoldAscii(row.EPack, "NA");
      set.rows.push_back(OverviewRow{row.Ctrl,
                                     {row.Status, healthy, std::string(kOptimal)},
                                     {row.EPack, pack, std::string(kOptimal)}});
    }
  }
  return set;
}

}  // namespace vornalt::storcli
