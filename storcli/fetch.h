#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storcli/dialect.h"
#include "storcli/envelope.h"
#include "storcli/model.h"
#include "storcli/run.h"
#include "storcli/targets.h"
#include "storcli/text_answer.h"

namespace vornalt::storcli {

// The reports of StorCLI the check asks for, named by the records they decode into, and the
// data set the check reads of each.
struct Controllers;
struct Enclosures;
struct Slots;
struct BBUs;
struct CacheVaults;
struct System;
template <class Report>
struct SetOf;
template <>
struct SetOf<Controllers> {
  using type = ControllerSet;
};
template <>
struct SetOf<Enclosures> {
  using type = EnclosureSet;
};
template <>
struct SetOf<Slots> {
  using type = DriveSet;
};
template <>
struct SetOf<BBUs> {
  using type = UnitSet;
};
template <>
struct SetOf<CacheVaults> {
  using type = UnitSet;
};
template <>
struct SetOf<System> {
  using type = OverviewSet;
};
// StorCLI2's reports.
struct Controllers2;
struct Drives2;
struct System2;
template <>
struct SetOf<Controllers2> {
  using type = ControllerReport;
};
template <>
struct SetOf<Drives2> {
  using type = DriveSet;
};
template <>
struct SetOf<System2> {
  using type = OverviewSet;
};

// Decodes one whole StorCLI report (exactly one JSON document) into the records of Report and
// hands over what the check reads of them. A syntax error takes nothing; a value of the wrong
// type fails although the other values decode. capacity: how many bytes from bytes.data() may
// be read; with room for the parser's read-ahead behind the report it is read in place.
template <class Report>
Expected<typename SetOf<Report>::type> decodeReport(std::string_view bytes,
                                                    std::size_t capacity = 0);

// Shown each run of a fetch as soon as it has ended, before its output is decoded: its position
// in the run list and the run. The fetches drop the standard output of a run once they have
// decoded it, so this is where it can still be read (the check logs it here).
using RunSeen = std::function<void(std::size_t position, const CmdRun& run)>;

// The fetch operations: one StorCLI run per target built from ids (all devices when empty),
// reports decoded and merged in target order. runs gets one position per target; on an error
// the set is dropped but the runs made so far stay for the caller to log. A run's standard
// output is dropped once decoded; seen is shown it before. A run that answers with text instead
// of JSON (text_answer.h) fails the fetch whatever its exit status.

// The controller report comes first and tells the dialect: the first run whose output is JSON
// and has a command status tells it, even one that exits non-zero (a controller that is not
// there); the runs that exit 0 are decoded in that dialect. Without any such run it is StorCLI
// 007's.
Expected<ControllerReport> fetchControllers(const std::string& storCliPath, DeviceIds ids,
                                            RunList& runs, const Runner& runner = execStorcli,
                                            const RunSeen& seen = {});
Expected<EnclosureSet> fetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                       const Runner& runner = execStorcli,
                                       const RunSeen& seen = {});
// The drive report, decoded in dialect.
Expected<DriveSet> fetchDrives(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                               RunList& runs, const Runner& runner = execStorcli,
                               const RunSeen& seen = {});
Expected<UnitSet> fetchBbus(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                            const Runner& runner = execStorcli, const RunSeen& seen = {});
Expected<UnitSet> fetchCacheVaults(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                   const Runner& runner = execStorcli, const RunSeen& seen = {});

// The system overview: StorCLI without a target, decoded in dialect whatever its exit status,
// as StorCLI may fail for one controller yet still describe the others.
Expected<OverviewSet> fetchSystem(const std::string& storCliPath, Dialect dialect, CmdRun& run,
                                  const Runner& runner = execStorcli, const RunSeen& seen = {});

// Runs StorCLI for the target at position i into run and shows run to seen (when given). A run
// that fails to start or answers with text instead of JSON is an error.
Expected<void> runTarget(const std::string& storCliPath, const std::string& target, std::size_t i,
                         CmdRun& run, const Runner& runner, const RunSeen& seen);

// The fetches with targets: runs StorCLI once per target in order and merges what the runs
// report into one set. Each run is shown to seen (when given) as soon as it has ended. A run
// that exits 0 has its whole standard output decoded by decode(run.out), which may take the
// bytes, into a Set that merge(merged, std::move(set)) appends in target order. A non-zero exit
// contributes nothing and is no error; what StorCLI said in it is kept as the set's failure
// when the set has one. The first run that fails to start, the first that
// answers with text and the first decode that fails end the fetch with that error; what was
// gathered so far is dropped, but runs keeps every run made.
template <class Set, class Decode>
Expected<Set> fetchSet(const std::string& storCliPath, const std::vector<std::string>& targets,
                       Decode decode, RunList& runs, const Runner& runner = execStorcli,
                       const RunSeen& seen = {}) {
  runs.assign(targets.size(), std::nullopt);
  Set merged{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    CmdRun& run = runs[i].emplace();
    if (auto ran = runTarget(storCliPath, targets[i], i, run, runner, seen); !ran) {
      return ran.error();
    }
    // StorCLI reports a target it cannot serve (no such controller, no BBU) by its exit status.
    if (!run.exitStatus || *run.exitStatus != 0) {
      if constexpr (requires { merged.failure; }) {
        if (!merged.failure) merged.failure = failureDescription(run.out);
      }
      continue;
    }
    Expected<Set> one = decode(run.out);
    if (!one) return one.error();
    merge(merged, std::move(*one));
  }
  return merged;
}

}  // namespace vornalt::storcli
