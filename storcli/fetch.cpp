#include "storcli/fetch.h"

#include <algorithm>

#include "json/decode.h"
#include "storcli/bbus.h"
#include "storcli/cachevaults.h"
#include "storcli/controllers.h"
#include "storcli/enclosures.h"
#include "storcli/slots.h"
#include "storcli/storcli2_controllers.h"
#include "storcli/storcli2_drives.h"
#include "storcli/storcli2_system.h"
#include "storcli/system.h"

namespace vornalt::storcli {

namespace {

// The controller report of an opened document in a dialect: StorCLI 007's holds the
// controllers alone.
Expected<ControllerReport> decodeControllers(Dialect dialect, json::Document& doc) {
  if (dialect == Dialect::StorCli2) {
    Controllers2 report{};
    if (auto r = doc.decode(report); !r) return r.error();
    return toModel(std::move(report));
  }
  Controllers report{};
  if (auto r = doc.decode(report); !r) return r.error();
  ControllerReport out;
  out.controllers = toModel(std::move(report));
  return out;
}

}  // namespace

template <class Report>
Expected<typename SetOf<Report>::type> decodeReport(std::string_view bytes, std::size_t capacity) {
  Report report{};
  if (auto r = json::decode(bytes, report, capacity); !r) return r.error();
  return toModel(std::move(report));
}

template Expected<ControllerSet> decodeReport<Controllers>(std::string_view, std::size_t);
template Expected<EnclosureSet> decodeReport<Enclosures>(std::string_view, std::size_t);
template Expected<DriveSet> decodeReport<Slots>(std::string_view, std::size_t);
template Expected<UnitSet> decodeReport<BBUs>(std::string_view, std::size_t);
template Expected<UnitSet> decodeReport<CacheVaults>(std::string_view, std::size_t);
template Expected<OverviewSet> decodeReport<System>(std::string_view, std::size_t);
template Expected<ControllerReport> decodeReport<Controllers2>(std::string_view, std::size_t);
template Expected<DriveSet> decodeReport<Drives2>(std::string_view, std::size_t);
template Expected<OverviewSet> decodeReport<System2>(std::string_view, std::size_t);

namespace {

// The fetches decode each run's output in place, and let the bytes go once the records hold
// what they keep.
template <class Report>
Expected<typename SetOf<Report>::type> consume(std::string& bytes) {
  Report report{};
  if (auto r = json::decodeConsuming(bytes, report); !r) return r.error();
  return toModel(std::move(report));
}

}  // namespace

Expected<void> runTarget(const std::string& storCliPath, const std::string& target, std::size_t i,
                         CmdRun& run, const Runner& runner, const RunSeen& seen) {
  Expected<void> ran = runner(storCliPath, target, run);
  if (seen) seen(i, run);
  if (!ran) return ran;
  if (auto text = textAnswerError(run)) return *text;
  return {};
}

Expected<ControllerReport> fetchControllers(const std::string& storCliPath, DeviceIds ids,
                                            RunList& runs, const Runner& runner,
                                            const RunSeen& seen) {
  const std::vector<std::string> targets = ctrlTargets(ids);
  runs.assign(targets.size(), std::nullopt);
  ControllerReport merged;
  std::optional<Dialect> dialect;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    CmdRun& run = runs[i].emplace();
    if (auto ran = runTarget(storCliPath, targets[i], i, run, runner, seen); !ran) {
      return ran.error();
    }
    const bool answered = run.exitStatus && *run.exitStatus == 0;
    // A run that failed adds no controllers, but may still tell the dialect, and what failed.
    if (!answered && dialect && merged.controllers.failure) continue;
    json::Document doc;
    const bool opened = doc.open(run.out, run.out.capacity());
    if (!answered) {
      // A failed run tells only in a report that is JSON throughout.
      if (!opened || !doc.wellFormed()) continue;
      if (!merged.controllers.failure) merged.controllers.failure = failureDescription(doc);
      if (!dialect) dialect = dialectOf(doc);
      continue;
    }
    // An answer that is no JSON fails its decode.
    if (opened && !dialect) dialect = dialectOf(doc);
    Expected<ControllerReport> one = decodeControllers(dialect.value_or(Dialect::StorCli), doc);
    if (!one) return one.error();
    // Only an answer of failure entries alone says why there is no controller to judge.
    const auto hasData = [](const Controller& c) { return c.hasData; };
    if (!merged.controllers.failure &&
        std::ranges::none_of(one->controllers.controllers, hasData)) {
      merged.controllers.failure = failureDescription(doc);
    }
    std::string().swap(run.out);  // decoded: the records hold what they keep
    merge(merged, std::move(*one));
  }
  merged.dialect = dialect.value_or(Dialect::StorCli);
  return merged;
}

Expected<EnclosureSet> fetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                       const Runner& runner, const RunSeen& seen) {
  return fetchSet<EnclosureSet>(storCliPath, enclosureTargets(ids), consume<Enclosures>, runs,
                                runner, seen);
}

Expected<DriveSet> fetchDrives(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                               RunList& runs, const Runner& runner, const RunSeen& seen) {
  return fetchSet<DriveSet>(storCliPath, slotTargets(ids),
                            dialect == Dialect::StorCli2 ? consume<Drives2> : consume<Slots>, runs,
                            runner, seen);
}

Expected<UnitSet> fetchBbus(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                            const Runner& runner, const RunSeen& seen) {
  return fetchSet<UnitSet>(storCliPath, bbuTargets(ids), consume<BBUs>, runs, runner, seen);
}

Expected<UnitSet> fetchCacheVaults(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                   const Runner& runner, const RunSeen& seen) {
  return fetchSet<UnitSet>(storCliPath, cvTargets(ids), consume<CacheVaults>, runs, runner, seen);
}

Expected<OverviewSet> fetchSystem(const std::string& storCliPath, Dialect dialect, CmdRun& run,
                                  const Runner& runner, const RunSeen& seen) {
  Expected<void> ran = runner(storCliPath, std::string(), run);
  if (seen) seen(0, run);
  if (!ran) return ran.error();
  if (auto text = textAnswerError(run)) return *text;
  return dialect == Dialect::StorCli2 ? consume<System2>(run.out) : consume<System>(run.out);
}

}  // namespace vornalt::storcli
