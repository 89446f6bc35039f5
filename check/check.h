#pragma once

#include <optional>
#include <string>

#include "check/status.h"
#include "config/params.h"
#include "storcli/run.h"
#include "util/expected.h"

namespace vornalt {

// Saved StorCLI responses, one per data set. A present input replaces the StorCLI run for
// its set (an empty one counts as present and fails to decode).
struct CheckInputs {
  std::optional<std::string> Ctrl;
  std::optional<std::string> Enc;
  std::optional<std::string> Slot;
  std::optional<std::string> Bbu;
  std::optional<std::string> Cv;
  std::optional<std::string> Sys;
};

// One check run: gathers the six data sets (controllers, enclosures, slots, BBUs,
// CacheVaults, system) from the inputs or by running StorCLI at storcliPath, logs each run's
// output at the debug level, and evaluates them against params. Without a warning set and a
// critical set it returns at once with the state UNKNOWN. On failure the error is logged and
// returned, and no Status comes back.
Expected<Status> Check(const CheckInputs& inputs, const std::string& storcliPath,
                       const StatusParams* params,
                       const storcli::Runner& runner = storcli::execStorcli);

}  // namespace vornalt
