/*
 * Folds the status of each report entry into the delivery record; an empty field table leaves
 * response data unread.
 */
#include "storcli/v7/enclosures.h"

#include "json/decode.h"

namespace vornalt::storcli::v7 {

std::span<const json::Field<EncData>> jsonFields(const EncData*) {
  return {};
}

EnclosureSet toModel(Enclosures&& report) {
  EnclosureSet set;
  for (const Report<EncData>& entry : report.Controllers) {
    noteEntry(set.delivery, entry);
  }
  return set;
}

}  // namespace vornalt::storcli::v7
