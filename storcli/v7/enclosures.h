#pragma once

// The records of StorCLI's enclosure report ("/cN/eALL show all J"). It lists the enclosures of
// each controller under keys that carry their address, e.g. "Enclosure /c0/e252". No rule reads
// them: the check keeps only what the command status of each entry says.

#include <span>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli::v7 {

// The "Response Data" of an enclosure entry, of which nothing is kept.
struct EncData {};
std::span<const json::Field<EncData>> jsonFields(const EncData*);

// The enclosure report: one entry per controller.
using Enclosures = Answer<Report<EncData>>;

// The report as the check reads it.
EnclosureSet toModel(Enclosures&& report);

}  // namespace vornalt::storcli::v7
