#include "storcli/run.h"

#include <string_view>
#include <utility>

#include "platform/process.h"
#include "util/text.h"

namespace vornalt::storcli {

std::string CmdRun::text() const {
  std::string s;
  for (const std::string& w : launcher) s += w + ' ';
  s += program;
  for (const std::string& a : args) {
    s += ' ';
    s += a;
  }
  return s;
}

std::string CmdRun::words() const {
  std::string s;
  for (const std::string& a : args) {
    if (!s.empty()) s += ' ';
    s += a;
  }
  return s;
}

Error answerError(const CmdRun& run, const Error& err) {
  return Error{"StorCLI's answer to \"" + run.words() + "\": " + err.text()};
}

std::vector<std::string> storcliArgs(const std::string& pathSpec) {
  std::vector<std::string> args;
  if (!pathSpec.empty()) args.push_back(pathSpec);
  // "nolog" keeps StorCLI from writing its own log file into the working directory.
  for (const char* word : {"show", "all", "nolog", "J"}) args.emplace_back(word);
  return args;
}

namespace {

// A StorCLI that sudo runs as root is beyond our SIGKILL; this is how long sudo may take to
// end it after relaying our SIGTERM before sudo itself is killed.
constexpr std::chrono::milliseconds kSudoGrace{3000};

Expected<void> runStorcli(const std::string& bin, const std::string& pathSpec, CmdRun& run,
                          const RunSettings& settings, std::string* unanswered) {
  run = CmdRun{bin, storcliArgs(pathSpec), std::nullopt, {}, {}};
  std::string program = bin;
  std::vector<std::string> argv = run.args;
  platform::ProcessLimits limits;
  if (settings.sudo) {
    run.launcher = {kSudoPath, "-n", "--"};
    program = kSudoPath;
    argv.insert(argv.begin(), {"-n", "--", bin});
    limits.termGrace = kSudoGrace;
  }
  if (settings.limit) limits.deadline = settings.start + *settings.limit;
  const auto unansweredLine = [&] {
    return "StorCLI did not answer \"" + run.words() + "\" within " +
           std::to_string(settings.limit->count()) + " s";
  };
  if (limits.deadline && std::chrono::steady_clock::now() >= *limits.deadline) {
    // The limit passed before this run could start.
    if (unanswered) *unanswered = unansweredLine();
    return Error{unansweredLine()};
  }
  platform::ProcessOutput po;
  Expected<void> r = platform::runProcess(program, argv, po, limits);
  run.exitStatus = po.exitStatus;
  run.out = std::move(po.out);
  run.err = std::move(po.err);
  if (po.timedOut) {
    if (unanswered) *unanswered = unansweredLine();
    return Error{unansweredLine()};
  }
  if (!r) return r;
  // StorCLI tells a target it cannot serve by its exit status; a crash tells nothing of the
  // kind, and taking it for one would hide the fault behind a missing device.
  if (!po.crash.empty()) return Error{run.text() + ": " + po.crash};
  if (settings.sudo) {
    if (std::optional<std::string> line = sudoRefusal(run)) {
      const std::string why = "sudo refused to run \"" + bin + ' ' + run.words() + "\": " + *line;
      if (unanswered) *unanswered = why;
      return Error{why};
    }
  }
  return {};
}

}  // namespace

Expected<void> execStorcli(const std::string& bin, const std::string& pathSpec, CmdRun& run) {
  return runStorcli(bin, pathSpec, run, RunSettings{}, nullptr);
}

Runner makeRunner(const RunSettings& settings, std::string& unanswered) {
  return [settings, &unanswered](const std::string& bin, const std::string& pathSpec, CmdRun& run) {
    return runStorcli(bin, pathSpec, run, settings, &unanswered);
  };
}

std::optional<std::string> sudoRefusal(const CmdRun& run) {
  if (run.exitStatus != 1 || !run.out.empty()) return std::nullopt;
  std::string_view rest = run.err;
  std::string_view last;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = trimSpace(rest.substr(0, end));
    if (!line.empty()) last = line;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  if (!last.starts_with("sudo: ") && !last.starts_with("Sorry, user ")) return std::nullopt;
  return std::string(last);
}

}  // namespace vornalt::storcli
