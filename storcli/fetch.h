#pragma once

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
// fields filled but still fails.
template <class Set>
Expected<void> decodeReport(std::string_view bytes, Set& out);

// The fetch operations: one StorCLI run per target built from ids (all devices when empty),
// responses decoded and merged in target order. runs gets one position per target; on an
// error the set is dropped but the runs made so far stay for the caller to log.
Expected<Controllers> FetchCtrls(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                 const Runner& runner = execStorcli);
Expected<Enclosures> FetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                     const Runner& runner = execStorcli);
Expected<Slots> FetchSlots(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                           const Runner& runner = execStorcli);
Expected<BBUs> FetchBBUs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                         const Runner& runner = execStorcli);
Expected<CacheVaults> FetchCVs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                               const Runner& runner = execStorcli);

// The system overview: StorCLI without a target, decoded whatever its exit status. out holds
// what was decoded even when an error comes back.
Expected<void> FetchSystem(const std::string& storCliPath, System& out, CmdRun& run,
                           const Runner& runner = execStorcli);

// The five fetches with targets: runs StorCLI once per target in order and merges what the
// runs report into one set. A run that exits 0 has its whole standard output decoded into a
// fresh Set by decode(bytes, set); its entries (the list member `list`) are appended in
// StorCLI's order. A non-zero exit contributes nothing and is no error. The first run that
// fails to start and the first decode that fails end the fetch with that error; the entries
// gathered so far are dropped, but runs keeps every run made.
template <class Set, class Entry, class Decode>
Expected<Set> fetchSet(const std::string& storCliPath, const std::vector<std::string>& targets,
                       std::vector<Entry> Set::*list, Decode decode, RunList& runs,
                       const Runner& runner = execStorcli) {
  runs.assign(targets.size(), std::nullopt);
  Set merged{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    CmdRun& run = runs[i].emplace();
    if (Expected<void> r = runner(storCliPath, targets[i], run); !r) return r.error();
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
// others. out is reset first and holds what was decoded even when the decode reports an
// error; it stays empty when the run fails to start.
template <class Set, class Decode>
Expected<void> fetchWithoutTarget(const std::string& storCliPath, Decode decode, Set& out,
                                  CmdRun& run, const Runner& runner = execStorcli) {
  out = Set{};
  if (Expected<void> r = runner(storCliPath, std::string(), run); !r) return r;
  return decode(run.out, out);
}

}  // namespace vornalt::storcli
