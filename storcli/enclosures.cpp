/*
 * Reduces a decoded enclosure report to how it was delivered: noteEntry records the outcome of
 * each controller entry in one set, and the empty EncData table binds no payload member.
 */
#include "storcli/enclosures.h"

#include "json/decode.h"

namespace vornalt::storcli {

std::span<const json::Field<EncData>> jsonFields(const EncData*) {
  return {};
}

std::span<const json::Field<Enclosures>> jsonFields(const Enclosures*) {
  static constexpr json::Field<Enclosures> kFields[] = {
      json::field<&Enclosures::Controllers>("Controllers"),
  };
  return kFields;
}

EnclosureSet toModel(Enclosures&& report) {
  EnclosureSet set;
  for (const Report<EncData>& entry : report.Controllers) {
    noteEntry(set.delivery, entry);
  }
  return set;
}

}  // namespace vornalt::storcli
