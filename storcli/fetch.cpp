#include "storcli/fetch.h"

#include "json/decode.h"

namespace vornalt::storcli {

namespace {

// Opens the answer of run in doc: whether it is to be decoded. StorCLI's exit status does not
// say whether it answered (it exits 46 when it failed for one drive and reports the others),
// so every answer that is JSON is. A run that exited non-zero tells only in an answer that is
// JSON throughout; one that exited 0 is decoded whatever it is, so that a fault is the
// decode's error.
bool openAnswer(const CmdRun& run, json::Document& doc) {
  const bool opened = doc.open(run.out, run.out.capacity());
  if (run.exitStatus && *run.exitStatus == 0) return true;
  return opened && doc.wellFormed();
}

// One run per target, each answer decoded by decode and merged in target order. The first run
// that fails to start, the first that answers with text and the first decode that fails end
// the fetch with that error; runs keeps every run made.
template <class Set, class Decode>
Expected<Set> fetchAnswers(const std::string& storCliPath, const std::vector<std::string>& targets,
                           Decode decode, RunList& runs, const Runner& runner,
                           const RunSeen& seen) {
  runs.assign(targets.size(), std::nullopt);
  Set merged{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    CmdRun& run = runs[i].emplace();
    if (auto ran = runTarget(storCliPath, targets[i], i, run, runner, seen); !ran) {
      return ran.error();
    }
    json::Document doc;
    if (!openAnswer(run, doc)) continue;
    Expected<Set> one = decode(run, doc);
    if (!one) return one.error();
    merge(merged, std::move(*one));
  }
  return merged;
}

// The decoder of a report the dialect has, or the error that it has none.
template <class Set>
Expected<AnswerDecoder<Set>> decoderOf(AnswerDecoder<Set> Generation::*report, Dialect dialect,
                                       const char* what) {
  AnswerDecoder<Set> decode = generation(dialect).*report;
  if (!decode) return Error{std::string("this StorCLI has no ") + what + " report"};
  return decode;
}

template <class Set>
Expected<Set> fetchReport(AnswerDecoder<Set> Generation::*report, const char* what,
                          const std::string& storCliPath, const std::vector<std::string>& targets,
                          Dialect dialect, RunList& runs, const Runner& runner,
                          const RunSeen& seen) {
  auto decode = decoderOf(report, dialect, what);
  if (!decode) return decode.error();
  return fetchAnswers<Set>(storCliPath, targets, *decode, runs, runner, seen);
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
  std::optional<Dialect> dialect;
  // The first answer that tells its dialect decides how every answer is read; a document
  // that failed to open tells none.
  const auto decode = [&dialect](CmdRun& run, json::Document& doc) {
    if (!dialect) dialect = dialectOf(doc);
    return generation(dialect.value_or(Dialect::StorCli)).controllers(run, doc);
  };
  Expected<ControllerReport> merged =
      fetchAnswers<ControllerReport>(storCliPath, ctrlTargets(ids), decode, runs, runner, seen);
  if (merged) merged->dialect = dialect.value_or(Dialect::StorCli);
  return merged;
}

Expected<EnclosureSet> fetchEnclosures(const std::string& storCliPath, DeviceIds ids,
                                       Dialect dialect, RunList& runs, const Runner& runner,
                                       const RunSeen& seen) {
  return fetchReport(&Generation::enclosures, "enclosure", storCliPath, enclosureTargets(ids),
                     dialect, runs, runner, seen);
}

Expected<DriveSet> fetchDrives(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                               RunList& runs, const Runner& runner, const RunSeen& seen) {
  return fetchReport(&Generation::drives, "drive", storCliPath, slotTargets(ids), dialect, runs,
                     runner, seen);
}

Expected<UnitSet> fetchBbus(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                            RunList& runs, const Runner& runner, const RunSeen& seen) {
  return fetchReport(&Generation::bbus, "BBU", storCliPath, bbuTargets(ids), dialect, runs, runner,
                     seen);
}

Expected<UnitSet> fetchCacheVaults(const std::string& storCliPath, DeviceIds ids, Dialect dialect,
                                   RunList& runs, const Runner& runner, const RunSeen& seen) {
  return fetchReport(&Generation::cvs, "CacheVault", storCliPath, cvTargets(ids), dialect, runs,
                     runner, seen);
}

Expected<OverviewSet> fetchSystem(const std::string& storCliPath, Dialect dialect, CmdRun& run,
                                  const Runner& runner, const RunSeen& seen) {
  auto decode = decoderOf(&Generation::system, dialect, "system");
  if (!decode) return decode.error();
  if (auto ran = runTarget(storCliPath, std::string(), 0, run, runner, seen); !ran) {
    return ran.error();
  }
  // Decoded whatever the exit status, and an answer that is no JSON fails, as StorCLI may fail
  // for one controller yet still describe the others.
  json::Document doc;
  doc.open(run.out, run.out.capacity());
  return (*decode)(run, doc);
}

}  // namespace vornalt::storcli
