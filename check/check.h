#pragma once

#include <map>
#include <string>

#include "check/status.h"
#include "config/params.h"
#include "storcli/run.h"
#include "util/expected.h"

namespace vornalt {

// One check run: gathers the six data sets (controllers, enclosures, drives, BBUs,
// CacheVaults, system) by running StorCLI at storcliPath through runner, logs each run's
// output at the debug level, and evaluates them against params. StorCLI 007 answers a report
// per set; when the controller report is StorCLI2's, the enclosure, BBU and CacheVault sets
// come from it and only the drive and system reports are fetched besides. Without a warning set and
// a critical set it returns at once with the state UNKNOWN. On failure the error is logged and
// returned, and no Status comes back.
Expected<Status> runCheck(const std::string& storcliPath, const StatusParams* params,
                          const storcli::Runner& runner = storcli::execStorcli);

// One answer of StorCLI, saved: what it wrote and how it exited.
struct SavedAnswer {
  std::string out;
  int exit = 0;
};
// Saved answers by target: "/cALL", "/cALL/eALL/sALL", ..., "" for the system report.
using SavedAnswers = std::map<std::string, SavedAnswer>;

// A whole check over saved answers of either generation, as runCheck runs it against a StorCLI
// that answers each target from answers: a target without an answer exits 1 without output, as
// StorCLI does for one it cannot serve. params must outlive the Status.
Expected<Status> judgeSaved(const SavedAnswers& answers, const StatusParams& params);

}  // namespace vornalt
