#include "check/check.h"

#include <string_view>
#include <utility>
#include <vector>

#include "log/logger.h"
#include "storcli/fetch.h"

namespace vornalt {

namespace {

// What every fetch is given besides the Source it fills, and what the orchestration learns on
// the way: the dialect of the controller report, fetched first, and the sets that a StorCLI2
// controller report holds besides its controllers.
struct Gathering {
  const std::string& storcliPath;
  storcli::DeviceIds ids;
  const storcli::Runner& runner;
  storcli::ControllerReport controllerReport{};  // its controllers moved to the Source
};

// One of the six data sets, as the orchestration gathers it.
struct DataSet {
  std::string_view word;  // names the set in log messages
  bool numberedOutput;    // false for the system set: its one run's output line has no number
  // Fetches the set into its Source field; runs gets every run made, also on failure, and
  // seen is shown each run as it ends.
  Expected<void> (*fetch)(Gathering& g, Source& src, storcli::RunList& runs,
                          const storcli::RunSeen& seen);
  // For a set that a generation may have no report of (its controller report carries the set
  // instead): the generation's report, and how to take the set from the controller report.
  // Both null for a set that every generation reports.
  bool (*reported)(const storcli::Generation& generation);
  void (*carried)(Gathering& g, Source& src);
};

Expected<void> fetchControllers(Gathering& g, Source& src, storcli::RunList& runs,
                                const storcli::RunSeen& seen) {
  auto report = storcli::fetchControllers(g.storcliPath, g.ids, runs, g.runner, seen);
  if (!report) return report.error();
  g.controllerReport = std::move(*report);
  src.Controller = std::move(g.controllerReport.controllers);
  return {};
}

// The enclosure, drive, BBU and CacheVault sets, read in the dialect of the controller report:
// the set is stored only when the fetch succeeds.
template <auto field, auto fetchSet>
Expected<void> fetchInto(Gathering& g, Source& src, storcli::RunList& runs,
                         const storcli::RunSeen& seen) {
  auto set = fetchSet(g.storcliPath, g.ids, g.controllerReport.dialect, runs, g.runner, seen);
  if (!set) return set.error();
  src.*field = std::move(*set);
  return {};
}

Expected<void> fetchSystem(Gathering& g, Source& src, storcli::RunList& runs,
                           const storcli::RunSeen& seen) {
  runs.assign(1, std::nullopt);
  auto set = storcli::fetchSystem(g.storcliPath, g.controllerReport.dialect, runs[0].emplace(),
                                  g.runner, seen);
  if (!set) return set.error();
  src.System = std::move(*set);
  return {};
}

template <auto field, auto from>
void takeCarried(Gathering& g, Source& src) {
  src.*field = std::move(g.controllerReport.*from);
}

template <auto report>
bool reported(const storcli::Generation& generation) {
  return generation.*report != nullptr;
}

// The data sets in the order they are gathered.
constexpr DataSet kDataSets[] = {
    {"Controller", true, fetchControllers, nullptr, nullptr},
    {"Enclosure", true, fetchInto<&Source::Enclosures, storcli::fetchEnclosures>,
     reported<&storcli::Generation::enclosures>,
     takeCarried<&Source::Enclosures, &storcli::ControllerReport::enclosures>},
    {"Slot", true, fetchInto<&Source::Slots, storcli::fetchDrives>, nullptr, nullptr},
    {"BBU", true, fetchInto<&Source::BBUs, storcli::fetchBbus>,
     reported<&storcli::Generation::bbus>,
     takeCarried<&Source::BBUs, &storcli::ControllerReport::bbus>},
    {"Cachevault", true, fetchInto<&Source::CVs, storcli::fetchCacheVaults>,
     reported<&storcli::Generation::cvs>,
     takeCarried<&Source::CVs, &storcli::ControllerReport::cvs>},
    {"System", false, fetchSystem, nullptr, nullptr},
};

// Logs the captured output of the run at position i, numbered from 1. It is logged as the run
// ends, since the fetch lets go of it once decoded; nothing else is logged during a fetch, so the
// lines come in the order of the run list all the same.
void logOutput(const DataSet& set, std::size_t i, const storcli::CmdRun& run) {
  if (run.out.empty()) return;
  const std::string prefix = "Check: " + std::string(set.word) + " bytes fetching output command ";
  if (set.numberedOutput) {
    logger().debug(prefix + "%d ('%s') STDOUT:\n%s", i + 1, run.text(), run.out);
  } else {
    logger().debug(prefix + "('%s') STDOUT:\n%s", run.text(), run.out);
  }
}

void logRunErrors(const DataSet& set, const storcli::RunList& runs) {
  if (!logger().debugEnabled()) return;
  const std::string prefix = "Check: " + std::string(set.word) + " bytes fetching output command ";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& run = runs[i];
    if (!run || run->err.empty()) continue;
    logger().debug(prefix + "%d ('%s') STDERR:\n%s", i + 1, run->text(), run->err);
  }
}

// Fills one data set by fetching it, or from the controller report where StorCLI2 has no
// report of it.
Expected<void> gather(const DataSet& set, Source& src, Gathering& g) {
  const std::string w(set.word);
  const storcli::Generation& generation = storcli::generation(g.controllerReport.dialect);
  if (set.reported && !set.reported(generation)) {
    logger().debug("Check: " + w + " bytes come with " + std::string(generation.name) +
                   "'s controller report; not fetching.");
    set.carried(g, src);
    return {};
  }
  logger().debug("Check: " + w + " bytes were not explicitly provided; fetching.");
  storcli::RunList runs;
  storcli::RunSeen seen;
  if (logger().debugEnabled()) {
    seen = [&set](std::size_t i, const storcli::CmdRun& run) { logOutput(set, i, run); };
  }
  Expected<void> fetched = set.fetch(g, src, runs, seen);
  if (!fetched) {
    logger().err("Check: Received error fetching " + w + " bytes: %v", fetched.error());
    logRunErrors(set, runs);
    return fetched;
  }
  return {};
}

}  // namespace

Expected<Status> runCheck(const std::string& storcliPath, const StatusParams* params,
                          const storcli::Runner& runner) {
  Status status;
  status.Thresholds = params;
  if (!params || (!params->Warn && !params->Crit)) {
    logger().warning("Check: No configured thresholds; bailing early with UNKNOWN.");
    status.State = IcingaStatus::Unknown;
    return status;
  }
  logger().debug("Check: Performing checks.");

  auto ids = toIds(*params);
  if (!ids) {
    logger().err("Check: Received error rendering explicit controllers to IDs: %v", ids.error());
    return ids.error();
  }
  Gathering g{storcliPath, *ids, runner};
  for (const DataSet& set : kDataSets) {
    if (auto r = gather(set, status.Source, g); !r) return r.error();
  }

  if (auto r = status.check(*ids); !r) {
    logger().err("Check: Received error checking thresholds: %v", r.error());
    return r.error();
  }
  return status;
}

Expected<Status> judgeSaved(const SavedAnswers& answers, const StatusParams& params) {
  const storcli::Runner saved = [&answers](const std::string& bin, const std::string& target,
                                           storcli::CmdRun& run) -> Expected<void> {
    run = storcli::CmdRun{bin, storcli::storcliArgs(target), 1, {}, {}};
    if (const auto it = answers.find(target); it != answers.end()) {
      run.exitStatus = it->second.exit;
      run.out = it->second.out;
    }
    return {};
  };
  return runCheck("storcli", &params, saved);
}

}  // namespace vornalt
