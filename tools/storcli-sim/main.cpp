// The simulated StorCLI: answers "show all nolog J" commands from the files of a scenario
// folder (see README.md), so that tests and the demo run without a RAID controller.

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "tools/storcli-sim/helper.h"
#include "tools/storcli-sim/scenario.h"
#include "util/decimal.h"
#include "util/text.h"

namespace {

using vornalt::sim::Dialect;
using vornalt::sim::Scenario;

constexpr int kUsageStatus = 2;      // the simulator itself is set up wrongly
constexpr int kFailureStatus = 255;  // StorCLI exits with the error code it reports

void appendLog(const char* path, const std::vector<std::string>& args) {
  std::string line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) line += '\t';
    line += args[i];
  }
  line += '\n';
  std::ofstream log(path, std::ios::binary | std::ios::app);
  log << line;
}

[[noreturn]] void hang() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

void write(std::FILE* f, const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), f);
}

int fail(const std::string& message) {
  write(stderr, "storcli-sim: " + message + "\n");
  return kUsageStatus;
}

// A sidecar holding one integer from lo to hi; fallback when the file does not exist.
bool readNumber(const Scenario& sc, const std::string& name, int lo, int hi, int fallback,
                int& value, std::string& problem) {
  value = fallback;
  auto path = sc.find(name);
  if (!path) return true;
  const std::string text = vornalt::sim::readFile(*path).value_or("");
  const auto n = vornalt::parseDecimalInt64(vornalt::trimSpace(text));
  if (!n || n.value < lo || n.value > hi) {
    problem = path->string() + " must hold a number from " + std::to_string(lo) + " to " +
              std::to_string(hi);
    return false;
  }
  value = static_cast<int>(n.value);
  return true;
}

// Ends the process as a crashed program ends: killed by SIGABRT on POSIX. On Windows the C
// runtime's abort merely exits with 3; a real crash ends with an exception code, here that of
// a fail-fast abort (STATUS_STACK_BUFFER_OVERRUN).
[[noreturn]] void crash() {
#ifdef _WIN32
  std::_Exit(static_cast<int>(0xC0000409u));
#else
  std::abort();
#endif
}

}  // namespace

int main(int argc, char** argv) {
  vornalt::platform::setBinaryStdio();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == vornalt::sim::kHelperArg) {
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(args[1].c_str())));
    return 0;
  }
  vornalt::sim::recordProcessId(vornalt::sim::processId());
  if (const char* log = std::getenv("STORCLI_SIM_LOG"); log != nullptr && *log != '\0') {
    appendLog(log, args);
  }
  const char* dir = std::getenv("STORCLI_SIM_SCENARIO");
  if (dir == nullptr || *dir == '\0') return fail("STORCLI_SIM_SCENARIO is not set");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    return fail(std::string("scenario folder ") + dir + " does not exist");
  }
  Scenario sc(dir);
  if (!sc.problem().empty()) return fail(sc.problem());

  std::string problem;
  const std::optional<Dialect> dialect = vornalt::sim::readDialect(sc, problem);
  if (!dialect) return fail(problem);
  const std::string version = vornalt::sim::cliVersion(*dialect);

  const std::string target = args.empty() || args[0].empty() || args[0][0] != '/' ? "" : args[0];
  // A StorCLI that reaches no controller without root rights, as it is when an agent's
  // account runs it without sudo.
  if (sc.find("root-only") && !vornalt::sim::runsAsRoot()) {
    write(stdout, vornalt::sim::failureResponse(target, "not running as root", version));
    return kFailureStatus;
  }
  std::optional<std::string> stem = vornalt::sim::responseStem(args);
  if (!stem) {
    write(stdout, *dialect == Dialect::StorCli
                      ? vornalt::sim::failureResponse(target, "unsupported command", version)
                      : vornalt::sim::textFailure(*dialect, "syntax error"));
    return kFailureStatus;
  }
  std::optional<std::filesystem::path> response = sc.find(*stem + ".json");
  if (!response) {
    if (*dialect != Dialect::StorCli && vornalt::sim::storcli2Refuses(target)) {
      // Only the CacheVault token is known from a real answer; the BBU one follows its form.
      std::string object = target.substr(target.rfind('/') + 1);
      for (char& ch : object) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      write(stdout,
            vornalt::sim::textFailure(*dialect, "syntax error, unexpected TOKEN_OBJ_" + object));
      return kFailureStatus;
    }
    write(stdout, vornalt::sim::failureResponse(target, "no such device", version));
    return kFailureStatus;
  }
  std::optional<std::string> out = vornalt::sim::readFile(*response);
  if (!out) return fail("cannot read " + response->string());
  std::string err;
  if (auto p = sc.find(*stem + ".stderr")) err = vornalt::sim::readFile(*p).value_or("");
  int status = 0, repeat = 1, helper = -1;
  if (!readNumber(sc, *stem + ".exit", 0, 255, 0, status, problem) ||
      !readNumber(sc, *stem + ".repeat", 0, 1 << 20, 1, repeat, problem) ||
      !readNumber(sc, *stem + ".helper", 0, 86400, -1, helper, problem)) {
    return fail(problem);
  }
  if (sc.find(*stem + ".hang")) hang();

  // Interleaved, so that a caller that drains one stream before the other stalls.
  for (int i = 0; i < repeat; ++i) {
    write(stdout, *out);
    write(stderr, err);
  }
  std::fflush(stdout);
  if (helper >= 0 && !vornalt::sim::leaveHelper(helper)) return fail("cannot start a helper");
  if (sc.find(*stem + ".crash")) crash();
  return status;
}
