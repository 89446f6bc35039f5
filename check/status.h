#pragma once

#include <array>
#include <optional>
#include <span>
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
  // The order when the run is UNKNOWN with results: a report could not be read, and no result
  // is WARN or CRITICAL.
  static constexpr std::array<IcingaStatus, 4> kUnknownOutputOrder = {
      IcingaStatus::Unknown, IcingaStatus::Crit, IcingaStatus::Warn, IcingaStatus::Ok};

  // The evaluation pass: appends the results of every rule group in their fixed order and
  // derives the overall state. A report the check needs (controllers, drives, system overview)
  // that StorCLI answered for no entry is an UNKNOWN result naming the report and StorCLI's
  // description of its failure; it makes the run UNKNOWN unless another result is WARN or
  // CRITICAL. When nothing at all could be judged, Results stays absent, the state UNKNOWN, and
  // Unjudged says why. A device that a report's "Detailed Status" names as failed is a CRITICAL
  // result. A rule that cannot read its value stops the pass with that error, and the state is
  // not derived. devices, the explicit devices of the thresholds as toIds gives them (empty:
  // all), narrow the virtual drive and drive lists of the controller report, which holds every
  // device of a controller however narrow the fetch was. The result list is allocated once, for
  // as many results as the rule groups can append (rules::resultBound, check/rules.h).
  Expected<void> check(std::span<const DeviceId> devices);
};

}  // namespace vornalt
