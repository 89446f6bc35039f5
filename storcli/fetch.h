#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storcli/dialect.h"
#include "storcli/model.h"
#include "storcli/run.h"
#include "storcli/targets.h"
#include "storcli/text_answer.h"

namespace vornalt::storcli {

// Shown each run of a fetch as soon as it has ended, before its output is decoded: its position
// in the run list and the run. The fetches drop the standard output of a run once they have
// decoded it, so this is where it can still be read (the check logs it here).
using RunSeen = std::function<void(std::size_t position, const CmdRun& run)>;

// The fetch operations: one StorCLI run per target built from ids (all devices when empty),
// reports decoded and merged in target order. runs gets one position per target; on an error
// the set is dropped but the runs made so far stay for the caller to log. A run's standard
// output is dropped once decoded; seen is shown it before. A run that answers with text instead
// of JSON (text_answer.h) fails the fetch whatever its exit status.
//
// Every answer that is JSON is decoded whatever StorCLI's exit status: StorCLI exits non-zero
// when it failed for one drive of many and still reports the others, and its "Command Status"
// says which entries it answered for (the set's Delivery keeps that). An answer of a run that
// exited non-zero and is no JSON throughout adds nothing; one of a run that exited 0 fails its
// decode. A decode error names the command it answered (answerError).

// The controller report comes first and tells the dialect: the first run whose output is JSON
// and has a command status tells it, even one that exits non-zero (a controller that is not
// there). Without any such run it is StorCLI 007's.
Expected<ControllerReport> fetchControllers(const std::string& storCliPath, DeviceIds ids,
                                            RunList& runs, const Runner& runner = execStorcli,
                                            const RunSeen& seen = {});

// The other reports, each decoded in dialect by its generation's records (dialect.h). A report
// the generation does not have is an error: its controller report carries that set.
Expected<EnclosureSet> fetchEnclosures(const std::string& storCliPath, DeviceIds ids,
                                       Dialect dialect, RunList& runs,
                                       const Runner& runner = execStorcli,
                                       const RunSeen& seen = {});
Expected<DriveSet> fetchDrives(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                               RunList& runs, const Runner& runner = execStorcli,
                               const RunSeen& seen = {});
Expected<UnitSet> fetchBbus(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                            RunList& runs, const Runner& runner = execStorcli,
                            const RunSeen& seen = {});
Expected<UnitSet> fetchCacheVaults(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                                   RunList& runs, const Runner& runner = execStorcli,
                                   const RunSeen& seen = {});

// The system overview: StorCLI without a target, decoded in dialect whatever its exit status,
// as StorCLI may fail for one controller yet still describe the others.
Expected<OverviewSet> fetchSystem(const std::string& storCliPath, Dialect dialect, CmdRun& run,
                                  const Runner& runner = execStorcli, const RunSeen& seen = {});

// Runs StorCLI for the target at position i into run and shows run to seen (when given). A run
// that fails to start or answers with text instead of JSON is an error.
Expected<void> runTarget(const std::string& storCliPath, const std::string& target, std::size_t i,
                         CmdRun& run, const Runner& runner, const RunSeen& seen);

}  // namespace vornalt::storcli
