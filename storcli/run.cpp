#include "storcli/run.h"

#include <utility>

#include "platform/process.h"

namespace vornalt::storcli {

std::string CmdRun::text() const {
  std::string s = program;
  for (const std::string& a : args) {
    s += ' ';
    s += a;
  }
  return s;
}

std::vector<std::string> storcliArgs(const std::string& pathSpec) {
  std::vector<std::string> args;
  if (!pathSpec.empty()) args.push_back(pathSpec);
  // "nolog" keeps StorCLI from writing its own log file into the working directory.
  for (const char* word : {"show", "all", "nolog", "J"}) args.emplace_back(word);
  return args;
}

Expected<void> execStorcli(const std::string& bin, const std::string& pathSpec, CmdRun& run) {
  run = CmdRun{bin, storcliArgs(pathSpec), std::nullopt, {}, {}};
  platform::ProcessOutput po;
  Expected<void> r = platform::runProcess(bin, run.args, po);
  run.exitStatus = po.exitStatus;
  run.out = std::move(po.out);
  run.err = std::move(po.err);
  if (!r) return r;
  // StorCLI tells a target it cannot serve by its exit status; a crash tells nothing of the
  // kind, and taking it for one would hide the fault behind a missing device.
  if (!po.crash.empty()) return Error{run.text() + ": " + po.crash};
  return {};
}

}  // namespace vornalt::storcli
