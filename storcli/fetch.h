#pragma once

#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "storcli/bbus.h"
#include "storcli/cachevaults.h"
#include "storcli/controllers.h"
#include "storcli/enclosures.h"
#include "storcli/run.h"
#include "storcli/slots.h"
#include "storcli/system.h"
#include "storcli/targets.h"

namespace vornalt::storcli {

// Decodes one whole StorCLI response (exactly one JSON document) into out, one of the six
// response sets. A syntax error takes nothing; a value of the wrong type leaves the other
// fields filled but still fails. capacity: how many bytes from bytes.data() may be read; with
// room for the parser's read-ahead behind the response it is parsed in place.
template <class Set>
Expected<void> decodeReport(std::string_view bytes, Set& out, std::size_t capacity = 0);

// Shown each run of a fetch as soon as it has ended, before its output is decoded: its position
// in the run list and the run. The fetches drop the standard output of a run once they have
// parsed it, so this is where it can still be read (the check logs it here).
using RunSeen = std::function<void(std::size_t position, const CmdRun& run)>;

// The fetch operations: one StorCLI run per target built from ids (all devices when empty),
// responses decoded and merged in target order. runs gets one position per target; on an
// error the set is dropped but the runs made so far stay for the caller to log. A run's
// standard output is dropped once parsed; seen is shown it before.
Expected<Controllers> FetchCtrls(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                 const Runner& runner = execStorcli, const RunSeen& seen = {});
Expected<Enclosures> FetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                     const Runner& runner = execStorcli, const RunSeen& seen = {});
Expected<Slots> FetchSlots(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                           const Runner& runner = execStorcli, const RunSeen& seen = {});
Expected<BBUs> FetchBBUs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                         const Runner& runner = execStorcli, const RunSeen& seen = {});
Expected<CacheVaults> FetchCVs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                               const Runner& runner = execStorcli, const RunSeen& seen = {});

// The system overview: StorCLI without a target, decoded whatever its exit status. out holds
// what was decoded even when an error comes back.
Expected<void> FetchSystem(const std::string& storCliPath, System& out, CmdRun& run,
                           const Runner& runner = execStorcli, const RunSeen& seen = {});

// The five fetches with targets: runs StorCLI once per target in order and merges what the
// runs report into one set. Each run is shown to seen (when given) as soon as it has ended. A
// run that exits 0 has its whole standard output decoded into a fresh Set by
// decode(run.out, set), which may take the bytes; its entries (the list member `list`) are
// appended in StorCLI's order. A non-zero exit contributes nothing and is no error. The first
// run that fails to start and the first decode that fails end the fetch with that error; the
// entries gathered so far are dropped, but runs keeps every run made.
template <class Set, class Entry, class Decode>
Expected<Set> fetchSet(const std::string& storCliPath, const std::vector<std::string>& targets,
                       std::vector<Entry> Set::*list, Decode decode, RunList& runs,
                       const Runner& runner = execStorcli, const RunSeen& seen = {}) {
  runs.assign(targets.size(), std::nullopt);
  Set merged{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    CmdRun& run = runs[i].emplace();
    Expected<void> ran = runner(storCliPath, targets[i], run);
    if (seen) seen(i, run);
    if (!ran) return ran.error();
    // StorCLI reports a target it cannot serve (no such controller, no BBU) by its exit status.
    if (!run.exitStatus || *run.exitStatus != 0) continue;
    Set one{};
    if (Expected<void> r = decode(run.out, one); !r) return r.error();
    std::vector<Entry>& from = one.*list;
    std::vector<Entry>& to = merged.*list;
    if (to.empty()) {
      to = std::move(from);  // the common case of one target: no second list at all
    } else {
      to.insert(to.end(), std::make_move_iterator(from.begin()),
                std::make_move_iterator(from.end()));
    }
  }
  return merged;
}

// FetchSystem: runs StorCLI once without a target and decodes its standard output into out
// whatever the exit status, as StorCLI may fail for one controller yet still describe the
// others. The run is shown to seen (position 0) first. out is reset first and holds what was
// decoded even when the decode reports an error; it stays empty when the run fails to start.
template <class Set, class Decode>
Expected<void> fetchWithoutTarget(const std::string& storCliPath, Decode decode, Set& out,
                                  CmdRun& run, const Runner& runner = execStorcli,
                                  const RunSeen& seen = {}) {
  out = Set{};
  Expected<void> ran = runner(storCliPath, std::string(), run);
  if (seen) seen(0, run);
  if (!ran) return ran;
  return decode(run.out, out);
}

}  // namespace vornalt::storcli
