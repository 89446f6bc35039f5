#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "check/results.h"
#include "check/source.h"
#include "config/params.h"
#include "util/expected.h"

namespace vornalt {

// Results of a run picked out by state: references into its Results, nothing copied.
using ResultRefs = std::vector<std::reference_wrapper<const Result>>;

// One check run: the thresholds it was measured against, its results and its overall state.
struct Status {
  vornalt::Source Source;                      // the decoded StorCLI data sets of the run
  const StatusParams* Thresholds = nullptr;    // owned by the caller; null: none configured
  std::optional<std::vector<Result>> Results;  // absent until the evaluation pass starts
  icingaStatus State = IcingaStatusUnknown;    // UNKNOWN until the evaluation pass completes

  // The results grouped by state, each list in evaluation order. A state is a key only when
  // a result has it. The lists refer to Results and live as long as they stay unchanged.
  std::map<icingaStatus, ResultRefs> ResultMap() const;

  // The states in output order, worst first: CRITICAL, WARN, OK, UNKNOWN.
  static constexpr std::array<icingaStatus, 4> ResultOrder() {
    return {IcingaStatusCrit, IcingaStatusWarn, IcingaStatusOK, IcingaStatusUnknown};
  }

  // The results of one state, in evaluation order; empty when there are none. They refer to
  // Results, as those of ResultMap do.
  ResultRefs Criticals() const { return withLevel(IcingaStatusCrit); }
  ResultRefs Warnings() const { return withLevel(IcingaStatusWarn); }
  ResultRefs Oks() const { return withLevel(IcingaStatusOK); }
  ResultRefs Unknowns() const { return withLevel(IcingaStatusUnknown); }

  // The evaluation pass: appends the results of every rule group in their fixed order and
  // derives the overall state. Without controllers, enclosures, drives or the system overview
  // it appends nothing and leaves the state UNKNOWN. A rule that cannot read its value stops
  // the pass with that error, and the state is not derived. The explicit devices of the
  // thresholds narrow the virtual drive and drive lists of the controller report, which holds
  // every device of a controller however narrow the fetch was.
  Expected<void> Check();

 private:
  ResultRefs withLevel(icingaStatus level) const;
};

}  // namespace vornalt
