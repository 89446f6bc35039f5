#pragma once

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "util/expected.h"

namespace vornalt::storcli {

// One StorCLI process after it has ended or failed to start. Whoever receives it owns it.
struct CmdRun {
  std::string program;            // the StorCLI executable as the caller gave it
  std::vector<std::string> args;  // the argument vector, target first
  std::optional<int> exitStatus;  // absent when the process never ran to its end
  std::string out;                // everything written to standard output
  std::string err;                // everything written to standard error

  // The command line for logs: the program path and each argument, separated by single blanks.
  std::string text() const;
};

// The argument vector for one target: the target, "show", "all", "nolog", "J"; without a
// target the last four alone. The target stays one argument whatever it holds.
std::vector<std::string> storcliArgs(const std::string& pathSpec);

// Runs StorCLI (bin) once for the target pathSpec (empty: no target) and waits for its end.
// run is filled in every outcome. A non-zero exit is no error; failing to start or to wait
// is, with the process facility's text unchanged, and so is a crash, named with the command.
Expected<void> execStorcli(const std::string& bin, const std::string& pathSpec, CmdRun& run);

// How a fetch runs StorCLI: execStorcli in the program, a fake in tests.
using Runner =
    std::function<Expected<void>(const std::string& bin, const std::string& pathSpec, CmdRun& run)>;

// The runs of one fetch, one position per target in target order; a position stays empty
// when the fetch stopped before its target.
using RunList = std::vector<std::optional<CmdRun>>;

// Runs StorCLI once per target in order and merges what the runs report into one set.
// A run that exits 0 has its whole standard output decoded into a fresh Set by
// decode(bytes, set); its entries (the list member `list`) are appended in StorCLI's order.
// A non-zero exit contributes nothing and is no error. The first run that fails to start and
// the first decode that fails end the fetch with that error; the entries gathered so far are
// dropped, but runs keeps every run made.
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
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  }
  return merged;
}

// Runs StorCLI once without a target and decodes its standard output into out whatever the
// exit status: StorCLI may fail for one controller yet still describe the others. out is
// reset first and holds what was decoded even when the decode reports an error; it stays
// empty when the run fails to start.
template <class Set, class Decode>
Expected<void> fetchWithoutTarget(const std::string& storCliPath, Decode decode, Set& out,
                                  CmdRun& run, const Runner& runner = execStorcli) {
  out = Set{};
  if (Expected<void> r = runner(storCliPath, std::string(), run); !r) return r;
  return decode(run.out, out);
}

}  // namespace vornalt::storcli
