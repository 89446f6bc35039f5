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

// Opens the answer of run in doc: whether it is to be decoded, and whether it opened.
// StorCLI's exit status does not say whether it answered (it exits 46 when it failed for one
// drive and reports the others), so every answer that is JSON is. A run that exited non-zero
// tells only in an answer that is JSON throughout; one that exited 0 is decoded whatever it is,
// so that a fault is the decode's error.
struct Opened {
  bool decode = false;
  bool opened = false;
};
Opened openAnswer(const CmdRun& run, json::Document& doc) {
  const bool opened = doc.open(run.out, run.out.capacity());
  if (run.exitStatus && *run.exitStatus == 0) return {true, opened};
  return {opened && doc.wellFormed(), opened};
}

Delivery& deliveryOf(ControllerReport& report) {
  return report.controllers.delivery;
}
template <class Set>
Delivery& deliveryOf(Set& set) {
  return set.delivery;
}

// Decodes the opened answer of run into its records, keeps StorCLI's words when it answered
// for no entry, and lets the bytes go before the records become the set the check reads.
template <class Report>
Expected<typename SetOf<Report>::type> decodeAnswer(CmdRun& run, json::Document& doc) {
  Report report{};
  if (auto r = doc.decode(report); !r) return answerError(run, r.error());
  Delivery seen;
  for (const auto& entry : report.Controllers) noteEntry(seen, entry);
  // What StorCLI said of a failure, in the words a whole parse reads (the first of each name).
  std::optional<std::string> failure;
  const bool exited0 = run.exitStatus && *run.exitStatus == 0;
  if ((seen.answered == 0 || !exited0) && doc.wellFormed()) failure = failureDescription(doc);
  std::string().swap(run.out);  // decoded: the records hold what they keep
  auto set = toModel(std::move(report));
  if constexpr (requires { set.ok(); }) {
    if (!set) return answerError(run, set.error());
    if (!deliveryOf(*set).failure) deliveryOf(*set).failure = std::move(failure);
  } else {
    if (!deliveryOf(set).failure) deliveryOf(set).failure = std::move(failure);
  }
  return set;
}

// One run per target, each answer decoded as Report and merged in target order. The first run
// that fails to start, the first that answers with text and the first decode that fails end
// the fetch with that error; runs keeps every run made.
template <class Report>
Expected<typename SetOf<Report>::type> fetchAnswers(const std::string& storCliPath,
                                                    const std::vector<std::string>& targets,
                                                    RunList& runs, const Runner& runner,
                                                    const RunSeen& seen) {
  using Set = typename SetOf<Report>::type;
  runs.assign(targets.size(), std::nullopt);
  Set merged{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    CmdRun& run = runs[i].emplace();
    if (auto ran = runTarget(storCliPath, targets[i], i, run, runner, seen); !ran) {
      return ran.error();
    }
    json::Document doc;
    if (!openAnswer(run, doc).decode) continue;
    Expected<Set> one = decodeAnswer<Report>(run, doc);
    if (!one) return one.error();
    merge(merged, std::move(*one));
  }
  return merged;
}

}  // namespace

std::string commandWords(const CmdRun& run) {
  std::string words;
  for (const std::string& a : run.args) {
    if (!words.empty()) words += ' ';
    words += a;
  }
  return words;
}

Error answerError(const CmdRun& run, const Error& err) {
  return Error{"StorCLI's answer to \"" + commandWords(run) + "\": " + err.text()};
}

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
    json::Document doc;
    const Opened answer = openAnswer(run, doc);
    if (!answer.decode) continue;
    if (!dialect && answer.opened) dialect = dialectOf(doc);
    Expected<ControllerReport> one =
        dialect == Dialect::StorCli2 ? decodeAnswer<Controllers2>(run, doc) : [&] {
          Expected<ControllerSet> set = decodeAnswer<Controllers>(run, doc);
          if (!set) return Expected<ControllerReport>(set.error());
          ControllerReport report;
          report.controllers = std::move(*set);
          return Expected<ControllerReport>(std::move(report));
        }();
    if (!one) return one.error();
    merge(merged, std::move(*one));
  }
  merged.dialect = dialect.value_or(Dialect::StorCli);
  return merged;
}

Expected<EnclosureSet> fetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                       const Runner& runner, const RunSeen& seen) {
  return fetchAnswers<Enclosures>(storCliPath, enclosureTargets(ids), runs, runner, seen);
}

Expected<DriveSet> fetchDrives(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                               RunList& runs, const Runner& runner, const RunSeen& seen) {
  const std::vector<std::string> targets = slotTargets(ids);
  if (dialect == Dialect::StorCli2) {
    return fetchAnswers<Drives2>(storCliPath, targets, runs, runner, seen);
  }
  return fetchAnswers<Slots>(storCliPath, targets, runs, runner, seen);
}

Expected<UnitSet> fetchBbus(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                            const Runner& runner, const RunSeen& seen) {
  return fetchAnswers<BBUs>(storCliPath, bbuTargets(ids), runs, runner, seen);
}

Expected<UnitSet> fetchCacheVaults(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                   const Runner& runner, const RunSeen& seen) {
  return fetchAnswers<CacheVaults>(storCliPath, cvTargets(ids), runs, runner, seen);
}

Expected<OverviewSet> fetchSystem(const std::string& storCliPath, Dialect dialect, CmdRun& run,
                                  const Runner& runner, const RunSeen& seen) {
  Expected<void> ran = runner(storCliPath, std::string(), run);
  if (seen) seen(0, run);
  if (!ran) return ran.error();
  if (auto text = textAnswerError(run)) return *text;
  // Decoded whatever the exit status, and an answer that is no JSON fails, as StorCLI may fail
  // for one controller yet still describe the others.
  json::Document doc;
  doc.open(run.out, run.out.capacity());
  if (dialect == Dialect::StorCli2) return decodeAnswer<System2>(run, doc);
  return decodeAnswer<System>(run, doc);
}

}  // namespace vornalt::storcli
