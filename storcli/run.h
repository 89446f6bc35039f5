#pragma once

#include <chrono>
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
  // What ran StorCLI, before program: "/usr/bin/sudo", "-n", "--"; empty: StorCLI itself.
  std::vector<std::string> launcher{};

  // The command line for logs, as it was started: the launcher's words, the program path and
  // each argument, separated by single blanks.
  std::string text() const;
  // The words after the program, e.g. "/cALL show all nolog J", as the lines about its answer
  // name the command.
  std::string words() const;
};

// An error about the answer to run, naming its command: StorCLI's answer to "/cALL show all
// nolog J": json: ...
Error answerError(const CmdRun& run, const Error& err);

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

// Where sudo is expected on POSIX systems.
inline constexpr const char* kSudoPath = "/usr/bin/sudo";

// How the check runs StorCLI beyond the plain default of execStorcli.
struct RunSettings {
  bool sudo = false;  // through "sudo -n --": StorCLI as root, nothing else
  // The whole run's limit and when the run began; every StorCLI run ends by start + limit.
  std::optional<std::chrono::seconds> limit;
  std::chrono::steady_clock::time_point start{};
};

// A runner for settings. A StorCLI run that the deadline cuts short is ended (through sudo
// too, which relays the SIGTERM) and fails; so does a run that sudo refused. Either puts the
// one line that tells the administrator why into unanswered, e.g.
// `StorCLI did not answer "/cALL show all nolog J" within 110 s` or
// `sudo refused to run "/opt/MegaRAID/storcli/storcli64 /cALL show all nolog J": sudo: a
// password is required`. unanswered must outlive the runner.
Runner makeRunner(const RunSettings& settings, std::string& unanswered);

// The line of a sudo that refused to run the command: its standard output is empty, it exits
// 1, and its last line on standard error is its own ("sudo: ..." or "Sorry, user ..."), which
// StorCLI never prints. Absent for any other run.
std::optional<std::string> sudoRefusal(const CmdRun& run);

// The runs of one fetch, one position per target in target order; a position stays empty
// when the fetch stopped before its target.
using RunList = std::vector<std::optional<CmdRun>>;

}  // namespace vornalt::storcli
