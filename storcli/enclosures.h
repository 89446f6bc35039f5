#pragma once

// The records of StorCLI's enclosure report ("/cN/eALL show all J"). It lists the enclosures of
// each controller under keys that carry their address, e.g. "Enclosure /c0/e252". The check
// only needs to know that enclosures were reported: the keys are read as addresses and the
// values checked against a table, and nothing of them is kept.

#include <span>
#include <vector>

#include "json/fields.h"
#include "storcli/model.h"

namespace vornalt::storcli {

// One controller entry of an enclosure report. Only the members "Command Status" and
// "Response Data" (letter case counts) are read, and the rest ignored; a key that is no
// enclosure address and any error inside them fail the whole decode.
struct EncController {};
void decodeJson(EncController& out, json::Value& e, json::Ctx& c);

// The enclosure report: one entry per controller.
struct Enclosures {
  std::vector<EncController> Enclosures;
};
std::span<const json::Field<Enclosures>> jsonFields(const Enclosures*);

// The report as the check reads it.
EnclosureSet toModel(Enclosures&& report);

}  // namespace vornalt::storcli
