#pragma once

#include <string>

#include "check/status.h"
#include "config/params.h"
#include "storcli/run.h"
#include "util/expected.h"

namespace vornalt {

// One check run: gathers the six data sets (controllers, enclosures, drives, BBUs,
// CacheVaults, system) by running StorCLI at storcliPath through runner, logs each run's
// output at the debug level, and evaluates them against params. Without a warning set and a
// critical set it returns at once with the state UNKNOWN. On failure the error is logged and
// returned, and no Status comes back.
Expected<Status> runCheck(const std::string& storcliPath, const StatusParams* params,
                          const storcli::Runner& runner = storcli::execStorcli);

}  // namespace vornalt
