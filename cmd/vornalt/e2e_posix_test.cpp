// The built program at the edges of its process on POSIX: an agent that kills it on its
// timeout, a reader that goes away, standard descriptors closed at start, an account with no
// writable place, a planted symbolic link and an exception that escapes. Each run is started
// here by hand, since each needs something of its process set up that a plain run cannot.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/storcli-sim/sim_pids_posix.h"
#include "tools/storcli-sim/temp_scenario.h"
#include "util/test_files.h"

extern char** environ;

namespace vornalt {
namespace {

namespace fs = std::filesystem;
using testfiles::readFile;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kSim = STORCLI_SIM;
const std::string kDemo = std::string(VORNALT_TESTDATA) + "/scenarios/demo";
// The fatal line's time stamp.
const std::string kStamp = "[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ";

using Env = std::vector<std::pair<std::string, std::string>>;

// How one run of the program is set up.
struct Launch {
  Launch(std::vector<std::string> a, Env e) : args(std::move(a)), env(std::move(e)) {}

  std::vector<std::string> args;
  Env env;                    // besides the inherited environment
  std::string cwd;            // empty: the sandbox
  bool ownGroup = false;      // a process group of its own, as an agent starts a plugin
  std::vector<int> closed;    // standard descriptors closed when it starts
  bool lostReader = false;    // standard output a pipe that nobody reads
  bool unprivileged = false;  // run as nobody when the tests run as root
  rlim_t addressSpace = 0;    // a limit on its address space in bytes; 0: none
};

struct Ended {
  std::optional<int> status;  // exit status; absent when killed by a signal
  int signal = 0;             // the signal that killed it
  std::string out, err;
};

// A run of the program in a sandbox folder that also holds its standard output and error.
class Started {
 public:
  Started(const sim::TempScenario& box, const Launch& how) : box_(box) {
    std::vector<std::string> words = {VORNALT_BIN};
    words.insert(words.end(), how.args.begin(), how.args.end());
    std::vector<std::string> envs;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string var = *e;
      if (!var.starts_with("VORNALT_") && !var.starts_with("STORCLI_SIM_")) envs.push_back(var);
    }
    for (const auto& [name, value] : how.env) envs.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = box.path("stdout"), err = box.path("stderr");
    const std::string cwd = how.cwd.empty() ? box.dir().string() : how.cwd;

    int unread[2] = {-1, -1};
    if (how.lostReader) {
      // The reader is gone before the program starts, so its first write meets no reader.
      if (::pipe(unread) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
      }
      ::close(unread[0]);
    }
    pid_ = ::fork();
    if (pid_ < 0) ADD_FAILURE() << "fork: " << std::strerror(errno);
    if (pid_ == 0) {
      if (how.ownGroup) ::setpgid(0, 0);
      const int o = how.lostReader ? unread[1] : ::open(out.c_str(), O_WRONLY | O_CREAT, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT, 0644);
      ::dup2(o, 1);
      ::dup2(e, 2);
      ::close(o);
      ::close(e);
      for (int fd : how.closed) ::close(fd);
      if (how.addressSpace != 0) {
        const rlimit limit{how.addressSpace, how.addressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
      }
      if (::chdir(cwd.c_str()) != 0) ::_exit(126);
      if (how.unprivileged && ::getuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
          ::_exit(126);
        }
      }
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    if (how.lostReader) ::close(unread[1]);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  ~Started() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }

  // Waits for the end (bounded, so that a run that hangs fails the test instead of holding it).
  Ended wait() {
    Ended e;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pid_t done = 0;
    while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(done, pid_) << "the program did not end";
    if (done != pid_) return e;
    pid_ = 0;
    if (WIFEXITED(status)) e.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
    e.out = readFile(box_.path("stdout"));
    e.err = readFile(box_.path("stderr"));
    return e;
  }

 private:
  const sim::TempScenario& box_;
  pid_t pid_ = -1;
};

// Runs the program to its end.
Ended runToEnd(const sim::TempScenario& box, const Launch& how) {
  Started run(box, how);
  return run.wait();
}

// Waits until the file holds text (bounded).
bool waitFor(const std::string& file, const std::string& text) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (readFile(file).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// StorCLI hangs on the BBU query. However the agent ends the check, no StorCLI stays behind:
// on SIGTERM the program kills it and fails the check naming the signal; a SIGKILL of the
// whole group takes it along; a SIGKILL of the program alone reaches it through the
// parent-death signal.
TEST(E2ePosix, NoStorcliOutlivesTheCheck) {
  const struct {
    const char* name;
    int signal;
    bool group;
  } cases[] = {
      {"SIGTERM of the program", SIGTERM, false},
      {"SIGKILL of its process group", SIGKILL, true},
      {"SIGKILL of the program alone", SIGKILL, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario box;
    box.put("base", kDemo + "\n");
    box.put("cALL_bbu.hang", "");
    const std::string pids = box.path("pids"), calls = box.path("calls");
    Launch how({"-s" + kSim}, {{"STORCLI_SIM_SCENARIO", box.dir().string()},
                               {"STORCLI_SIM_PIDS", pids},
                               {"STORCLI_SIM_LOG", calls},
                               {"VORNALT_LOG", box.path("vornalt.log")}});
    how.ownGroup = true;
    Started run(box, how);
    ASSERT_TRUE(waitFor(calls, "/cALL/bbu\t")) << readFile(calls);
    ::kill(c.group ? -run.pid() : run.pid(), c.signal);
    const Ended e = run.wait();
    const std::vector<long> started = sim::recordedPids(pids);
    EXPECT_EQ(sim::stillRunning(started, std::chrono::seconds(10)), std::vector<long>{});
    sim::killRunning(started);
    EXPECT_EQ(started.size(), 4u);  // controllers, enclosures, drives, then the BBUs
    EXPECT_EQ(e.out, "");
    if (c.signal == SIGTERM) {
      EXPECT_EQ(e.status, 2);
      EXPECT_THAT(e.err, MatchesRegex(kStamp + "received SIGTERM while waiting for " + kSim +
                                      ", which was killed\n"));
      EXPECT_THAT(readFile(box.path("vornalt.log")),
                  HasSubstr("[err] main: Received error running check: received SIGTERM"));
    } else {
      EXPECT_EQ(e.signal, SIGKILL);
    }
  }
}

// A reader that went away, or standard output closed at start: the output reaches nobody, so
// the check fails with status 2, never an OK; and nothing of it lands in the log file, which
// on a closed descriptor 1 would otherwise have taken its number.
TEST(E2ePosix, OutputThatReachesNobodyFailsTheCheck) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<int> closed;
    bool lostReader;
    std::string error;  // empty: standard error is closed too
  } cases[] = {
      {"version, reader gone", {"-v"}, {}, true, "write /dev/stdout: Broken pipe"},
      {"check, reader gone", {"-s" + kSim}, {}, true, "write /dev/stdout: Broken pipe"},
      {"version, stdout closed", {"-v"}, {1}, false, "write /dev/stdout: Bad file descriptor"},
      {"check, stdout closed", {"-s" + kSim}, {1}, false, "write /dev/stdout: Bad file descriptor"},
      {"check, all three closed", {"-s" + kSim}, {0, 1, 2}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario box;
    const std::string log = box.path("vornalt.log");
    Launch how(c.args, {{"STORCLI_SIM_SCENARIO", kDemo}, {"VORNALT_LOG", log}});
    how.closed = c.closed;
    how.lostReader = c.lostReader;
    const Ended e = runToEnd(box, how);
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.out, "");
    EXPECT_THAT(e.err, MatchesRegex(c.error.empty() ? "" : kStamp + c.error + "\n"));
    const std::string error = c.error.empty() ? "write /dev/stdout: " : c.error;
    EXPECT_THAT(readFile(log), MatchesRegex("Vornalt [^\n]* \\[err\\] main: Received error writing "
                                            "stdout: " +
                                            error + "[^\n]*\n"));
  }
}

TEST(E2ePosix, ClosedInputOrErrorDoNotStopTheCheck) {
  for (const std::vector<int>& closed : {std::vector<int>{0}, std::vector<int>{2}}) {
    SCOPED_TRACE(closed[0]);
    sim::TempScenario box;
    const std::string log = box.path("vornalt.log");
    Launch how({"-s" + kSim}, {{"STORCLI_SIM_SCENARIO", kDemo}, {"VORNALT_LOG", log}});
    how.closed = closed;
    const Ended e = runToEnd(box, how);
    EXPECT_EQ(e.status, 0);
    EXPECT_THAT(e.out, StartsWith("OK: /c0 Controller operational health (Opt)\r\n"));
    EXPECT_EQ(readFile(log), "");
  }
}

// An account that may write nowhere, in "/" with a home that does not exist: the records go to
// syslog, which needs no place of its own, and the check runs.
TEST(E2ePosix, UnprivilegedRunWithoutAWritablePlace) {
  if (::getuid() != 0 && ::access("/", W_OK) == 0) GTEST_SKIP() << "\"/\" is writable";
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"-v"}, ""},
      {{"-d", "-s" + kSim}, "OK: /c0 Controller operational health (Opt)\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    sim::TempScenario box;
    Launch how(c.args, {{"STORCLI_SIM_SCENARIO", kDemo}, {"HOME", "/nonexistent"}});
    how.cwd = "/";
    how.unprivileged = true;
    const Ended e = runToEnd(box, how);
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.err, "");
    EXPECT_THAT(e.out, StartsWith(c.out));
    EXPECT_THAT(e.out, EndsWith("\n"));
  }
}

// The log file asked for is never reached through a symbolic link, and one that cannot be
// opened fails the run clearly. Without it, a link planted as vornalt.log in the working
// directory is left alone: nothing is written there.
TEST(E2ePosix, LogFileAskedForAndPlantedLinks) {
  const struct {
    const char* name;
    std::string log;  // VORNALT_LOG; empty: unset
    int status;
    std::string error;
  } cases[] = {
      {"a link to a file", "link", 2, "a symbolic link, which is not followed"},
      {"a link to a file not yet there", "dangling", 2, "a symbolic link, which is not followed"},
      {"in a missing folder", "missing/v.log", 2, "No such file or directory"},
      {"not asked for", "", 0, ""},
      {"a new file", "v.log", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario box;
    box.put("target", "keep\n");
    fs::create_symlink(box.dir() / "target", box.dir() / "link");
    fs::create_symlink(box.dir() / "created", box.dir() / "dangling");
    fs::create_symlink(box.dir() / "target", box.dir() / "vornalt.log");
    Env env;
    if (!c.log.empty()) env.emplace_back("VORNALT_LOG", box.path(c.log));
    const Ended e = runToEnd(box, Launch({"-d", "-v"}, env));
    EXPECT_EQ(e.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(e.err, "");
      EXPECT_THAT(e.out, EndsWith("\n"));
    } else {
      EXPECT_EQ(e.out, "");
      EXPECT_THAT(e.err,
                  MatchesRegex(kStamp + "VORNALT_LOG " + box.path(c.log) + ": " + c.error + "\n"));
    }
    EXPECT_EQ(readFile(box.path("target")), "keep\n");
    EXPECT_FALSE(fs::exists(box.dir() / "created"));
    if (c.log == "v.log") {
      EXPECT_EQ(fs::status(box.path("v.log")).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_THAT(readFile(box.path("v.log")),
                  HasSubstr("[debug] Logger: writing to the file sink"));
    }
  }
}

// Memory runs out while StorCLI's output grows: the exception that escapes ends the check
// through the fatal path with status 2, not through an abort.
TEST(E2ePosix, EscapedExceptionIsAFailedCheck) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
#else
  sim::TempScenario box;
  box.put("base", kDemo + "\n");
  box.put("cALL.json", std::string(1 << 20, 'x'));
  box.put("cALL.repeat", "512");
  Launch how({"-s" + kSim}, {{"STORCLI_SIM_SCENARIO", box.dir().string()},
                             {"VORNALT_LOG", box.path("vornalt.log")}});
  how.addressSpace = rlim_t{256} << 20;
  const Ended e = runToEnd(box, how);
  EXPECT_EQ(e.status, 2);
  EXPECT_EQ(e.out, "");
  EXPECT_THAT(e.err, MatchesRegex(kStamp + "unexpected exception: std::bad_alloc\n"));
  EXPECT_THAT(readFile(box.path("vornalt.log")),
              HasSubstr("[err] main: Received error that nothing caught: unexpected exception: "
                        "std::bad_alloc\n"));
#endif
}

// StorCLI through sudo against a StorCLI that answers root alone: root, whom sudo asks for no
// rule, gets the check; an account without a rule gets sudo's refusal, and without --sudo a
// check that judged nothing; a StorCLI that hangs under sudo is ended by the time limit, which
// sudo relays to it, and nothing of it stays. sudo clears the environment, so a script at the
// StorCLI path hands the simulator its scenario.
TEST(E2ePosix, StorcliThroughSudo) {
  if (::getuid() != 0 || !fs::exists("/usr/bin/sudo")) GTEST_SKIP() << "needs root and sudo";
  const struct {
    const char* name;
    bool unprivileged, sudo, hang;
    int status;
    std::string out;  // {box}: the sandbox; a trailing "..." compares the start alone
  } cases[] = {
      {"root through sudo", false, true, false, 0,
       "OK: /c0 Controller operational health (Opt)\r\n..."},
      {"no rule", true, true, false, 3,
       "UNKNOWN - sudo refused to run \"{box}/storcli64 /cALL show all nolog J\": sudo: a "
       "password is required |\n"},
      {"without sudo", true, false, false, 3, "UNKNOWN - ..."},
      {"hangs under sudo", false, true, true, 3,
       "UNKNOWN - StorCLI did not answer \"/cALL/eALL/sALL show all nolog J\" within 1 s |\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario box;
    fs::permissions(box.dir(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    box.put("base", kDemo + "\n");
    box.put("root-only", "");
    if (c.hang) box.put("cALL_eALL_sALL.hang", "");
    const std::string pids = box.path("pids"), storcli = box.path("storcli64");
    box.put("storcli64", "#!/bin/sh\nSTORCLI_SIM_SCENARIO='" + box.dir().string() +
                             "' STORCLI_SIM_PIDS='" + pids + "' exec '" + kSim + "' \"$@\"\n");
    fs::permissions(storcli,
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Written by the simulator whoever it runs as.
    box.put("pids", "");
    fs::permissions(pids, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_write);
    std::vector<std::string> args = {"-d", "-s" + storcli, "--timeout=1"};
    if (!c.hang) args.back() = "--timeout=60";
    if (c.sudo) args.push_back("--sudo");
    Launch how(args, {{"VORNALT_LOG", box.path("vornalt.log")}});
    how.unprivileged = c.unprivileged;
    if (c.unprivileged) {
      how.cwd = "/";
      how.env = {{"HOME", "/nonexistent"}};
    }
    const Ended e = runToEnd(box, how);
    const std::vector<long> started = sim::recordedPids(pids);
    EXPECT_EQ(sim::stillRunning(started, std::chrono::seconds(10)), std::vector<long>{});
    sim::killRunning(started);
    std::string want = c.out;
    for (std::size_t at; (at = want.find("{box}")) != std::string::npos;) {
      want.replace(at, 5, box.dir().string());
    }
    EXPECT_EQ(e.status, c.status) << e.err;
    EXPECT_EQ(e.err, "");
    if (want.ends_with("...")) {
      EXPECT_THAT(e.out, StartsWith(want.substr(0, want.size() - 3)));
    } else {
      EXPECT_EQ(e.out, want);
    }
    // Every StorCLI run is logged as sudo was started for it.
    if (c.sudo && !c.unprivileged) {
      EXPECT_THAT(readFile(box.path("vornalt.log")),
                  HasSubstr("('/usr/bin/sudo -n -- " + storcli + " /cALL show all nolog J')"));
    }
    EXPECT_EQ(started.size(), c.unprivileged && c.sudo ? 0u : c.hang ? 3u : 6u);
  }
}

}  // namespace
}  // namespace vornalt
