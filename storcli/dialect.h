#pragma once

// Which generation of StorCLI answers, and the one table of what each generation runs and which
// records read its answers. StorCLI 007 and Dell's PercCli answer six reports (storcli/v7/);
// StorCLI2 (CLI 008) and Dell's PercCli2 answer the controller, drive and system reports only,
// each in a shape of its own, and list the enclosures and the energy pack (battery or
// supercap) inside the controller report (storcli/v2/). The controller report, fetched first,
// tells which.

#include <optional>
#include <string_view>
#include <vector>

#include "json/fields.h"
#include "storcli/model.h"
#include "storcli/run.h"
#include "util/expected.h"

namespace vornalt::storcli {

enum class Dialect { StorCli, StorCli2 };

// The dialect of a controller report (any position; it is rewound), read from its first entry's
// "Command Status": StorCLI2 when its "CLI Version" is 008 or later, StorCLI 007 when it is
// earlier; without a version that reads, StorCLI2 when its "Controller" is a text, StorCLI 007
// otherwise. None when the report has no entry with a command status to tell.
std::optional<Dialect> dialectOf(json::Document& report);

// What the controller fetch gathers: the controllers, the dialect that answered and, for
// StorCLI2, the sets its controller report holds in place of the enclosure, BBU and
// CacheVault reports (empty for StorCLI 007, whose own reports fill them).
struct ControllerReport {
  Dialect dialect = Dialect::StorCli;
  ControllerSet controllers;
  EnclosureSet enclosures;  // an entry per controller entry that lists enclosures
  UnitSet bbus;             // energy packs of type "Battery"
  UnitSet cvs;              // energy packs of type "Supercap"
};

// Appends from to into, as the reports of several runs add up; the dialect is into's.
void merge(ControllerReport& into, ControllerReport&& from);
inline Delivery& deliveryOf(ControllerReport& report) {
  return report.controllers.delivery;
}

// One generation of StorCLI: the reports it answers, each as the decoder of one opened answer
// of a run into the set the check reads (report_decode.h's decodeAnswer over the generation's
// records). A report the generation does not have is null: its controller report carries that
// set. Each generation's folder defines its row.
template <class Set>
using AnswerDecoder = Expected<Set> (*)(CmdRun& run, json::Document& answer);
struct Generation {
  Dialect dialect;
  std::string_view name;  // in debug records, e.g. "StorCLI2"
  AnswerDecoder<ControllerReport> controllers;
  AnswerDecoder<EnclosureSet> enclosures;
  AnswerDecoder<DriveSet> drives;
  AnswerDecoder<UnitSet> bbus;
  AnswerDecoder<UnitSet> cvs;
  AnswerDecoder<OverviewSet> system;
  // Every key its records read, in table order with repeats; the fuzz dictionary and the
  // simulated reports are held against these.
  std::vector<std::string_view> (*keys)();
};

// The row of dialect.
const Generation& generation(Dialect dialect);

}  // namespace vornalt::storcli
