// The built program on Windows at the edge of its process: an agent that terminates it on its
// timeout while StorCLI hangs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/win_util.h"
#include "tools/storcli-sim/sim_pids_win.h"
#include "tools/storcli-sim/temp_scenario.h"
#include "util/test_files.h"

namespace vornalt {
namespace {

using testfiles::readFile;

// Sets an environment variable for the children started while it lives.
class ScopedVar {
 public:
  ScopedVar(const char* name, const std::string& value) : name_(name) { sim::setEnv(name, value); }
  ScopedVar(const ScopedVar&) = delete;
  ScopedVar& operator=(const ScopedVar&) = delete;
  ~ScopedVar() { sim::unsetEnv(name_); }

 private:
  const char* name_;
};

// Starts the program with the given standard handles, inherited, and its own name as the first
// word of its command line.
PROCESS_INFORMATION start(const std::string& args, HANDLE in, HANDLE out, HANDLE err) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  const std::wstring program = platform::widen(VORNALT_BIN);
  std::wstring line = L"\"" + program + L"\" " + platform::widen(args);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &info)) {
    ADD_FAILURE() << "starting " << VORNALT_BIN << ": " << platform::lastErrorText();
    return {};
  }
  CloseHandle(info.hThread);
  return info;
}

// An inheritable handle on a file, created empty; on NUL when name is "NUL".
HANDLE openFile(const std::string& name) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return CreateFileW(platform::widen(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                     name == "NUL" ? OPEN_EXISTING : CREATE_ALWAYS, 0, nullptr);
}

// StorCLI hangs on the BBU query; the agent gives up and terminates the program, as with
// TerminateProcess on its timeout. The job object the program ran StorCLI in goes with it and
// takes StorCLI along.
TEST(E2eWin, TerminatedCheckLeavesNoStorcli) {
  sim::TempScenario box;
  box.put("base", std::string(VORNALT_TESTDATA) + "/scenarios/demo\n");
  box.put("cALL_bbu.hang", "");
  const std::string pids = box.path("pids"), calls = box.path("calls");
  ScopedVar scenario("STORCLI_SIM_SCENARIO", box.dir().string());
  ScopedVar pidFile("STORCLI_SIM_PIDS", pids);
  ScopedVar callFile("STORCLI_SIM_LOG", calls);

  HANDLE nul = openFile("NUL");
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  const PROCESS_INFORMATION info = start("-s" + std::string(STORCLI_SIM), nul, nul, nul);
  CloseHandle(nul);
  ASSERT_NE(info.hProcess, nullptr);

  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (readFile(calls).find("/cALL/bbu\t") == std::string::npos &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const bool hanging = readFile(calls).find("/cALL/bbu\t") != std::string::npos;
  TerminateProcess(info.hProcess, 1);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(info.hProcess);

  const std::vector<long> simulators = sim::recordedPids(pids);
  std::vector<long> left;
  for (long pid : simulators) {
    if (!sim::endsWithin(pid, std::chrono::seconds(10))) left.push_back(pid);
  }
  sim::killRunning(left);
  ASSERT_TRUE(hanging) << readFile(calls);
  EXPECT_EQ(simulators.size(), 4u);  // controllers, enclosures, drives, then the BBUs
  EXPECT_EQ(left, std::vector<long>{});
}

// Standard output closed when the program starts (no valid handle): the output reaches nobody,
// and the check fails with status 2 instead of passing as OK.
TEST(E2eWin, ClosedStandardOutputFailsTheCheck) {
  sim::TempScenario box;
  HANDLE err = openFile(box.path("stderr"));
  ASSERT_NE(err, INVALID_HANDLE_VALUE);
  const PROCESS_INFORMATION info = start("-v", INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, err);
  CloseHandle(err);
  ASSERT_NE(info.hProcess, nullptr);
  ASSERT_EQ(WaitForSingleObject(info.hProcess, 60000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hProcess);
  EXPECT_EQ(code, 2u);
  EXPECT_THAT(readFile(box.path("stderr")),
              ::testing::MatchesRegex("..../../.. ..:..:.. write stdout: Bad file descriptor\n"));
}

}  // namespace
}  // namespace vornalt
