#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "check/results.h"
#include "check/source.h"
#include "config/params.h"
#include "util/expected.h"

namespace vornalt {

// One check run: the thresholds it was measured against, its results and its overall state.
struct Status {
  vornalt::Source Source;                      // what the run read of StorCLI
  const StatusParams* Thresholds = nullptr;    // owned by the caller; null: none configured
  std::optional<std::vector<Result>> Results;  // absent until the evaluation pass starts
  IcingaStatus State = IcingaStatus::Unknown;  // UNKNOWN until the evaluation pass completes
  // Why the state is UNKNOWN when nothing was judged: no thresholds, or nothing to apply them
  // to, e.g. "StorCLI reported no controller (\"No Controller found\")".
  std::string Unjudged = "No thresholds configured!";

  // The states in output order, worst first.
  static constexpr std::array<IcingaStatus, 4> kOutputOrder = {
      IcingaStatus::Crit, IcingaStatus::Warn, IcingaStatus::Ok, IcingaStatus::Unknown};

  // The evaluation pass: appends the results of every rule group in their fixed order and
  // derives the overall state. When StorCLI reported no controller, no enclosure entry, no
  // drive entry or no system overview, it appends nothing, leaves the state UNKNOWN and says
  // so in Unjudged, with StorCLI's own description of its failure where it gave one. A rule that
  // cannot read its value stops the pass with that error, and the state is not derived. The
  // explicit devices of the thresholds narrow the virtual drive and drive lists of the controller
  // report, which holds every device of a controller however narrow the fetch was.
  Expected<void> check();
};

}  // namespace vornalt
