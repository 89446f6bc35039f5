#include "check/check.h"

#include <string_view>
#include <utility>
#include <vector>

#include "log/logger.h"
#include "storcli/fetch.h"

namespace vornalt {

namespace {

// What every fetch is given besides the Source it fills.
struct FetchArgs {
  const std::string& storcliPath;
  storcli::DeviceIds ids;
  const storcli::Runner& runner;
};

// One of the six data sets, as the orchestration gathers it.
struct DataSet {
  std::string_view word;  // names the set in log messages
  bool numberedOutput;    // false for the system set: its one run's output line has no number
  // Fetches the set into its Source field; runs gets every run made, also on failure, and
  // seen is shown each run as it ends.
  Expected<void> (*fetch)(const FetchArgs& args, Source& src, storcli::RunList& runs,
                          const storcli::RunSeen& seen);
};

// The five sets fetched per target: the set is stored only when the fetch succeeds.
template <auto field, auto fetchSet>
Expected<void> fetchInto(const FetchArgs& args, Source& src, storcli::RunList& runs,
                         const storcli::RunSeen& seen) {
  auto set = fetchSet(args.storcliPath, args.ids, runs, args.runner, seen);
  if (!set) return set.error();
  src.*field = std::move(*set);
  return {};
}

Expected<void> fetchSystem(const FetchArgs& args, Source& src, storcli::RunList& runs,
                           const storcli::RunSeen& seen) {
  runs.assign(1, std::nullopt);
  auto set = storcli::fetchSystem(args.storcliPath, runs[0].emplace(), args.runner, seen);
  if (!set) return set.error();
  src.System = std::move(*set);
  return {};
}

// The data sets in the order they are gathered.
constexpr DataSet kDataSets[] = {
    {"Controller", true, fetchInto<&Source::Controller, storcli::fetchControllers>},
    {"Enclosure", true, fetchInto<&Source::Enclosures, storcli::fetchEnclosures>},
    {"Slot", true, fetchInto<&Source::Slots, storcli::fetchDrives>},
    {"BBU", true, fetchInto<&Source::BBUs, storcli::fetchBbus>},
    {"Cachevault", true, fetchInto<&Source::CVs, storcli::fetchCacheVaults>},
    {"System", false, fetchSystem},
};

// Logs the captured output of the run at position i, numbered from 1. It is logged as the run
// ends, since the fetch lets go of it once parsed; nothing else is logged during a fetch, so the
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

// Fills one data set by fetching it.
Expected<void> gather(const DataSet& set, Source& src, const FetchArgs& args) {
  const std::string w(set.word);
  logger().debug("Check: " + w + " bytes were not explicitly provided; fetching.");
  storcli::RunList runs;
  storcli::RunSeen seen;
  if (logger().debugEnabled()) {
    seen = [&set](std::size_t i, const storcli::CmdRun& run) { logOutput(set, i, run); };
  }
  Expected<void> fetched = set.fetch(args, src, runs, seen);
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
  const FetchArgs args{storcliPath, *ids, runner};
  for (const DataSet& set : kDataSets) {
    if (auto r = gather(set, status.Source, args); !r) return r.error();
  }

  if (auto r = status.check(); !r) {
    logger().err("Check: Received error checking thresholds: %v", r.error());
    return r.error();
  }
  return status;
}

}  // namespace vornalt
