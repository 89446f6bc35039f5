#pragma once

#include <functional>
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

}  // namespace vornalt::storcli
