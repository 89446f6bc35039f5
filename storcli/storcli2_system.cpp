#include "storcli/storcli2_system.h"

#include "json/decode.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// One row of "ASO" (advanced software options), one per controller.
constexpr json::Check kSys2ASO[] = {
    json::integer("Ctrl"), json::text("RP"),    json::text("R0/00"), json::text("R1/10"),
    json::text("R5/50"),   json::text("R6/60"), json::text("JBOD"),
};

// StorCLI2's word for a healthy controller and energy pack.
constexpr std::string_view kOptimal = "Optimal";

}  // namespace

std::span<const json::Field<Sys2Overview>> jsonFields(const Sys2Overview*) {
  using O = Sys2Overview;
  static constexpr json::Field<O> kFields[] = {
      json::field<&O::Ctrl>("Ctrl"),
      json::text("Product Name"),
      json::text("SASAddress"),
      json::text("Personality"),
      json::field<&O::Status>("Status"),
      json::integer("PD(s)"),
      json::integer("VD(s)"),
      json::integer("VNOpt"),
      json::field<&O::EPack>("EPack"),
      json::text("SerialNumber"),
  };
  return kFields;
}

std::span<const json::Field<Sys2Data>> jsonFields(const Sys2Data*) {
  using D = Sys2Data;
  static constexpr json::Field<D> kFields[] = {
      json::integer("Number of Controllers"),
      json::text("Host Name"),
      // StorCLI2 writes the key with a trailing blank.
      json::text("Operating System "),
      json::text("SL8 Library Version"),
      json::field<&D::Overview>("System Overview"),
      json::list("ASO", kSys2ASO),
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
    if (!entry.Data) continue;
    for (const Sys2Overview& row : entry.Data->Overview) {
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
