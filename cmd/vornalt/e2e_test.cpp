// The built program run end to end against the simulated StorCLI: exact standard output and
// exit status for every way out of a run, the check scenarios and StorCLI's faults.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/env.h"
#include "platform/host.h"
#include "platform/process.h"
#include "tools/storcli-sim/temp_scenario.h"
#ifdef _WIN32
#include "tools/storcli-sim/sim_pids_win.h"
#else
#include "tools/storcli-sim/sim_pids_posix.h"
#endif
#include "util/test_files.h"
#include "version/build_info.h"

namespace vornalt {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

using Env = std::vector<std::pair<std::string, std::string>>;
using Files = std::vector<std::pair<std::string, std::string>>;

// Everything the program or the simulator reads from the environment; values inherited from
// whoever runs the tests are cleared.
constexpr const char* kVars[] = {"VORNALT_DEBUG",   "VORNALT_DEFAULTS",     "VORNALT_STORCLI",
                                 "VORNALT_CFG",     "VORNALT_LOG",          "VORNALT_SUDO",
                                 "VORNALT_TIMEOUT", "STORCLI_SIM_SCENARIO", "STORCLI_SIM_LOG",
                                 "STORCLI_SIM_PIDS"};

using vornalt::testfiles::readFile;

const version::BuildInfo& buildInfo() {
  static const version::BuildInfo info = [] {
    version::BuildInfo i;
    (void)version::readBuildInfo(i);
    return i;
  }();
  return info;
}

// The program names a path in its canonical form: on Windows with backslashes.
std::string canon(std::string path) {
  if (platform::windowsPaths()) std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The fatal path stamps its line with the local time ("2006/01/02 15:04:05 "); each stamp
// becomes "@ " so the rest can be compared exactly.
std::string unstamp(std::string_view err) {
  constexpr std::string_view shape = "0000/00/00 00:00:00 ";
  std::string out;
  while (!err.empty()) {
    std::size_t end = err.find('\n');
    end = end == std::string_view::npos ? err.size() : end + 1;
    std::string_view line = err.substr(0, end);
    err.remove_prefix(end);
    const bool stamped =
        line.size() >= shape.size() &&
        std::equal(shape.begin(), shape.end(), line.begin(), [](char s, char c) {
          return s == '0' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : s == c;
        });
    if (stamped) {
      out += "@ ";
      line.remove_prefix(shape.size());
    }
    out += line;
  }
  return out;
}

// An expected output under testdata/e2e, stored with plain line feeds.
std::string golden(const std::string& name) {
  std::string text = readFile(fs::path(VORNALT_TESTDATA) / "e2e" / name);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// A text in the plugin's output form: status lines separated by CR LF, one LF at the end.
std::string asPluginOutput(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && i + 1 < text.size()) out += '\r';
    out += text[i];
  }
  return out;
}

// A plugin output as the program writes it, from its golden.
std::string pluginOutput(const std::string& name) {
  return asPluginOutput(golden(name));
}

// VORNALT_UPDATE_GOLDENS=1: the tests write the outputs they get into their goldens instead of
// failing on a difference, so that a change of output is reviewed as the diff of testdata/e2e.
// A test that expects another input to give a golden's output (an edited demo, the debug
// switch) compares with it as always and writes nothing.
bool updatingGoldens() {
  static const bool on = platform::getEnv("VORNALT_UPDATE_GOLDENS") == "1";
  return on;
}

// Writes a golden unless it already holds text. Through a file of its own and a rename: tests
// running at the same time may write one golden.
void writeGolden(const std::string& name, const std::string& text) {
  const fs::path path = fs::path(VORNALT_TESTDATA) / "e2e" / name;
  if (readFile(path) == text) return;
  fs::path part = path;
  part += ".new" + std::to_string(std::random_device{}());
  {
    std::ofstream out(part, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.flush()) << "writing " << part;
  }
  std::error_code ec;
  fs::rename(part, path, ec);
  ASSERT_FALSE(ec) << "renaming " << part << ": " << ec.message();
}

// The program's file name, as {prog} names it.
std::string programName() {
  const std::string bin = VORNALT_BIN;
  return bin.substr(bin.rfind('/') + 1);
}

// text with every whole word from replaced by to (a word: between blanks or line ends).
std::string replaceWord(std::string text, const std::string& from, const std::string& to) {
  const auto blank = [&](std::size_t at) { return text[at] == ' ' || text[at] == '\n'; };
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    const std::size_t end = at + from.size();
    if ((at == 0 || blank(at - 1)) && (end == text.size() || blank(end))) {
      text.replace(at, from.size(), to);
      at += to.size();
    } else {
      at = end;
    }
  }
  return text;
}

// The output equals the golden's text (the help), the program's name held there as {prog};
// in update mode it is written there.
void expectGolden(const std::string& out, const std::string& name) {
  if (!updatingGoldens()) {
    EXPECT_EQ(out, replaceWord(golden(name), "{prog}", programName()))
        << "a golden: VORNALT_UPDATE_GOLDENS=1 rewrites testdata/e2e";
    return;
  }
  const std::string text = replaceWord(out, programName(), "{prog}");
  ASSERT_EQ(replaceWord(text, "{prog}", programName()), out) << "{prog} in the output itself";
  writeGolden(name, text);
}

// The output equals the golden's plugin output, or, in update mode, is written there with plain
// line feeds; an output that is not in the plugin's form fails in both modes.
void expectPluginOutput(const std::string& out, const std::string& name) {
  if (!updatingGoldens()) {
    EXPECT_EQ(out, pluginOutput(name))
        << "a golden: VORNALT_UPDATE_GOLDENS=1 rewrites testdata/e2e";
    return;
  }
  std::string text = out;
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  ASSERT_EQ(asPluginOutput(text), out) << "not in the plugin's output form, not written";
  writeGolden(name, text);
}

// The six argument vectors of a check over all devices, as the simulator logs them.
const std::string kAllTargets =
    "/cALL\tshow\tall\tnolog\tJ\n"
    "/cALL/eALL\tshow\tall\tnolog\tJ\n"
    "/cALL/eALL/sALL\tshow\tall\tnolog\tJ\n"
    "/cALL/bbu\tshow\tall\tnolog\tJ\n"
    "/cALL/cv\tshow\tall\tnolog\tJ\n"
    "show\tall\tnolog\tJ\n";

struct Outcome {
  std::string out;
  std::string err;  // time stamps replaced, see unstamp()
  std::optional<int> status;
  std::string storcliLog;  // the argument vectors StorCLI received, one line each
  std::string log;         // the program's log file, vornalt.log in its working directory
};

// Sets environment variables for the children started while it lives; puts the old values
// back when it goes.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
  }

  void set(const std::string& name, const std::optional<std::string>& value) {
    saved_.emplace_back(name, platform::getEnv(name));
    apply(name, value);
  }

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      sim::setEnv(name.c_str(), *value);
    } else {
      sim::unsetEnv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Makes dir the working directory while it lives.
class ScopedCwd {
 public:
  explicit ScopedCwd(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ScopedCwd(const ScopedCwd&) = delete;
  ScopedCwd& operator=(const ScopedCwd&) = delete;
  ~ScopedCwd() {
    std::error_code ec;
    fs::current_path(old_, ec);
  }

 private:
  fs::path old_;
};

// One run of the program in a fresh working directory of its own, where vornalt.log lands: on
// POSIX as the file asked for by VORNALT_LOG, on Windows as the empty file of the event-log
// sink.
// Texts given to it may name places: {sim} the simulated StorCLI, {dir} the working directory,
// {dir/NAME} a file in it, {short} and {detail} the version texts, {prog} the program's name.
// Arguments get the paths as written, expected texts as the program prints them.
class Sandbox {
 public:
  void put(const std::string& name, const std::string& content) const { dir_.put(name, content); }

  std::string arg(std::string_view text) const { return expand(text, false); }
  std::string want(std::string_view text) const { return expand(text, true); }

  Outcome run(const std::vector<std::string>& args, const Env& env = {},
              const std::string& scenario = "demo") const {
    Outcome o = runOnce(args, env, scenario);
    // Wine, with many processes starting at once, now and then loses one during its start-up:
    // CreateProcess then fails with ERROR_INTERNAL_ERROR, "Internal error.". Windows does not,
    // and the program never says so itself, so such a run is the harness's and is run again.
    for (int again = 0; again < 2 && platform::windowsPaths() &&
                        o.err.find(": Internal error.\n") != std::string::npos;
         ++again) {
      std::error_code ec;
      fs::remove(dir_.path("storcli-args.log"), ec);
      fs::remove(dir_.dir() / "vornalt.log", ec);
      o = runOnce(args, env, scenario);
    }
    return o;
  }

 private:
  Outcome runOnce(const std::vector<std::string>& args, const Env& env,
                  const std::string& scenario) const {
    const std::string storcliLog = dir_.path("storcli-args.log");
    Outcome o;
    {
      ScopedEnv vars;
      for (const char* name : kVars) vars.set(name, std::nullopt);
      vars.set("STORCLI_SIM_SCENARIO",
               (fs::path(VORNALT_TESTDATA) / "scenarios" / scenario).string());
      vars.set("STORCLI_SIM_LOG", storcliLog);
      vars.set("VORNALT_LOG", dir_.path("vornalt.log"));
      for (const auto& [name, value] : env) vars.set(name, arg(value));
      std::vector<std::string> words;
      for (const std::string& a : args) words.push_back(arg(a));

      ScopedCwd cwd(dir_.dir());
      platform::ProcessOutput po;
      // Bounded, so that a run that hangs fails the test instead of holding it.
      Expected<void> r = platform::runProcess(
          VORNALT_BIN, words, po,
          platform::ProcessLimits{std::chrono::steady_clock::now() + std::chrono::minutes(2)});
      EXPECT_TRUE(r.ok()) << r.error().text();
      o.out = std::move(po.out);
      o.err = unstamp(po.err);
      o.status = po.exitStatus;
    }
    o.storcliLog = readFile(storcliLog);
    o.log = readFile(dir_.dir() / "vornalt.log");
    return o;
  }

  std::string expand(std::string_view text, bool printed) const {
    std::string out;
    while (!text.empty()) {
      const std::size_t open = text.find('{');
      const std::size_t close = text.find('}', open);
      if (open == std::string_view::npos || close == std::string_view::npos) break;
      out += text.substr(0, open);
      const std::string_view key = text.substr(open + 1, close - open - 1);
      text.remove_prefix(close + 1);
      std::string path;
      if (key == "sim") {
        path = STORCLI_SIM;
      } else if (key == "dir") {
        path = dir_.dir().string();
      } else if (key.starts_with("dir/")) {
        path = dir_.path(std::string(key.substr(4)));
      } else if (key == "short") {
        out += buildInfo().shortVersion();
      } else if (key == "detail") {
        out += buildInfo().detail();
      } else if (key == "prog") {
        out += programName();
      } else {
        out.append("{").append(key).append("}");
      }
      out += printed ? canon(path) : path;
    }
    out += text;
    return out;
  }

  sim::TempScenario dir_;
};

// An expected output kept as a golden under testdata/e2e: the help as printed, or a plugin
// output.
struct Golden {
  explicit Golden(const char* file, bool plugin = true) : file(file), plugin(plugin) {}
  std::string file;
  bool plugin;
};

TEST(E2e, WaysOutOfTheRun) {
  const Golden help("help.txt", false), demo("demo.txt");
  const std::string unknown = "UNKNOWN - No thresholds configured! |\n";
  const Files configs = {{"none.json", "{}"},
                         {"thresholds.txt", "{\"warns\": {\"phys_temp\": 50}}"},
                         {"bad.json", "{\"warns\": {\"phys_temp\": \"hot\"}}"}};
  const struct {
    const char* name;
    std::vector<std::string> args;
    Env env;
    std::variant<std::string, Golden> out;
    std::string err;
    int status;
    std::string storcliLog;
  } cases[] = {
      {"help", {"-h"}, {}, help, "", 0, ""},
      {"help ends the parse", {"-d", "-h", "-x"}, {}, help, "", 0, ""},
      {"unknown flag", {"-x"}, {}, "", "unknown flag `x'\n@ unknown flag `x'\n", 2, ""},
      {"bad boolean variable",
       {},
       {{"VORNALT_DEBUG", "yes"}},
       "",
       "invalid argument for flag `-d, --debug' (expected bool): invalid boolean value \"yes\"\n"
       "@ invalid argument for flag `-d, --debug' (expected bool): invalid boolean value "
       "\"yes\"\n",
       2,
       ""},
      {"version", {"-v"}, {}, "{short}\n", "", 0, ""},
      {"detail", {"-V"}, {}, "{detail}\n", "", 0, ""},
      {"version wins over detail", {"-v", "-V"}, {}, "{short}\n", "", 0, ""},
      {"test mode",
       {"-t", "-s{sim}"},
       {},
       "Version:\t{short}\n==\nStorCLI Path:\t{sim}\nStorCLI Exists: true\n",
       "",
       0,
       ""},
      {"test mode, StorCLI missing",
       {"-t", "-s{dir/storcli64}"},
       {},
       "Version:\t{short}\n==\nStorCLI Path:\t{dir/storcli64}\nStorCLI Exists: false\n",
       "",
       1,
       ""},
      {"test mode, a folder exists",
       {"-t", "-s{dir}"},
       {},
       "Version:\t{short}\n==\nStorCLI Path:\t{dir}\nStorCLI Exists: true\n",
       "",
       0,
       ""},
      {"empty StorCLI path", {"--storcli="}, {}, "", "@ empty path\n", 2, ""},
      // The file is read before its extension is looked at.
      {"config missing",
       {"-s{sim}", "-c{dir/missing.txt}"},
       {},
       "",
       "@ open {dir/missing.txt}: No such file or directory\n",
       2,
       ""},
      {"config of no known format",
       {"-s{sim}", "-c{dir/thresholds.txt}"},
       {},
       "",
       "@ unknown config format\n",
       2,
       ""},
      {"config does not decode",
       {"-s{sim}", "-c{dir/bad.json}"},
       {},
       "",
       "@ json: cannot unmarshal string into field \"warns.phys_temp\" of type int64\n",
       2,
       ""},
      {"config without thresholds", {"-s{sim}", "-c{dir/none.json}"}, {}, unknown, "", 3, ""},
      {"config without thresholds, defaults on",
       {"-s{sim}", "-D", "-c{dir/none.json}"},
       {},
       demo,
       "",
       0,
       kAllTargets},
      {"normal end", {"-s{sim}"}, {}, demo, "", 0, kAllTargets},
      {"StorCLI from the environment",
       {},
       {{"VORNALT_STORCLI", "{sim}"}},
       demo,
       "",
       0,
       kAllTargets},
      {"config from the environment",
       {"-s{sim}"},
       {{"VORNALT_CFG", "{dir/none.json}"}},
       unknown,
       "",
       3,
       ""},
      {"defaults from the environment",
       {"-s{sim}"},
       {{"VORNALT_CFG", "{dir/none.json}"}, {"VORNALT_DEFAULTS", "true"}},
       demo,
       "",
       0,
       kAllTargets},
      {"the command line wins over the environment",
       {"-s{sim}", "-c{dir/none.json}"},
       {{"VORNALT_CFG", "{dir/missing.json}"}},
       unknown,
       "",
       3,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    for (const auto& [name, content] : configs) box.put(name, content);
    const Outcome o = box.run(c.args, c.env);
    if (const auto* g = std::get_if<Golden>(&c.out)) {
      g->plugin ? expectPluginOutput(o.out, g->file) : expectGolden(o.out, g->file);
    } else {
      EXPECT_EQ(o.out, box.want(std::get<std::string>(c.out)));
    }
    EXPECT_EQ(o.err, box.want(c.err));
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.storcliLog, c.storcliLog);
  }
}

// Variants of the demo system, each narrowed by an explicit device list to the devices that
// matter, so that the whole output stays short enough to read.
TEST(E2e, CheckScenarios) {
  const struct {
    const char* scenario;
    bool defaults;       // -D: the file is laid over the defaults
    std::string config;  // a JSON configuration; empty: none
    std::string golden;  // the expected output's file, or the output itself when UNKNOWN
    int status;
  } cases[] = {
      {"demo", false, "", "demo.txt", 0},
      // /c0/e252/s2 above the warning, /c1/e64/s3 above the critical temperature.
      {"hot-drive", true, R"({"dev_x": ["0:252:2", "1:64:3"]})", "hot-drive.txt", 2},
      {"smart-flagged", true, R"({"dev_x": ["1:64:4"]})", "smart-flagged.txt", 2},
      {"health-degraded", true, R"({"dev_x": ["0:252:5"]})", "health-degraded.txt", 2},
      // A drive entry selects that drive's state from its controller's whole list, and no
      // virtual drive.
      {"failed-drive", true,
       R"({"warns": {"vd_state": true, "pd_state": true},
           "crits": {"vd_state": true, "pd_state": true}, "dev_x": ["1:64:4"]})",
       "failed-drive-one-drive.txt", 2},
      {"no-bbu", true, R"({"crits": {"bbu": true}, "dev_x": ["0:252:0"]})", "no-bbu.txt", 2},
      {"old-storcli", false,
       R"({"warns": {"min_ver": "7.2705"}, "crits": {"min_ver": "007.0709.0000.0000"},
           "dev_x": ["1:64:0"]})",
       "old-storcli.txt", 1},
      // The one drive asked for cannot be read: StorCLI fails the drive report (exit 46) and
      // names it, so the built-in thresholds raise CRITICAL, and no drive was read.
      {"drive-report-failure", true, R"({"dev_x": ["0:252:3"]})",
       "drive-report-failure-one-drive.txt", 2},
      // Real hosts' answers, edited into the demo (each scenario's EDITED.md says how): values
      // of other kinds than the demo's where no rule reads them change nothing.
      {"perccli-bbu-numbers", false, "", "demo.txt", 0},
      {"nytro-scheduled-tasks", false, "", "demo.txt", 0},
      {"warpdrive-direct-drives", true,
       R"({"warns": {"vd_state": true, "pd_state": true},
           "crits": {"vd_state": true, "pd_state": true}, "dev_x": ["1"]})",
       "warpdrive-direct-drives.txt", 0},
      {"bbu-listed-only", true,
       R"({"warns": {"bbu_state": true, "cv_state": true},
           "crits": {"bbu_state": true, "cv_state": true}, "dev_x": ["0"]})",
       "bbu-listed-only.txt", 2},
      {"controllers-without-data", false, "", "controllers-without-data.txt", 0},
      // StorCLI's exit status alone fails no answer: the enclosure report that exits 1 with a
      // "Success" command status is read, and no rule needs it anyway.
      {"enclosure-exit-1", false, "", "demo.txt", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Sandbox box;
    std::vector<std::string> args = {"-s{sim}"};
    if (c.defaults) args.push_back("-D");
    if (!c.config.empty()) {
      box.put("thresholds.json", c.config);
      args.push_back("-c{dir/thresholds.json}");
    }
    const Outcome o = box.run(args, {}, c.scenario);
    if (c.golden.starts_with("UNKNOWN")) {
      EXPECT_EQ(o.out, c.golden);
    } else {
      expectPluginOutput(o.out, c.golden);
    }
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, c.status);
  }
}

// The scenarios of virtual drive and drive states, run as scripts/demo.sh runs them: with the
// thresholds file each brings, laid over the built-in ones.
TEST(E2e, DriveStateScenariosAsTheDemoRunsThem) {
  const struct {
    const char* scenario;
    int status;
  } cases[] = {
      {"degraded", 1},      // a RAID6 partially degraded, one drive rebuilding
      {"failed-drive", 2},  // a RAID5 degraded by a failed drive
      {"vd-offline", 2},    // a RAID1 offline, both drives offline
      // A drive StorCLI cannot read: its drive report exits 46 and names it as failed.
      {"drive-report-failure", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Sandbox box;
    const fs::path thresholds =
        fs::path(VORNALT_TESTDATA) / "scenarios" / c.scenario / "thresholds.toml";
    const Outcome o = box.run({"-s{sim}", "-D", "-c" + thresholds.string()}, {}, c.scenario);
    expectPluginOutput(o.out, std::string(c.scenario) + ".txt");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, c.status);
  }
}

TEST(E2e, ExplicitDevicesBecomeStorcliTargets) {
  Sandbox box;
  box.put("devices.json", R"({"dev_x": ["0:252:1", "1"]})");
  const Outcome o = box.run({"-s{sim}", "-D", "-c{dir/devices.json}"});
  EXPECT_EQ(o.storcliLog,
            "/c0\tshow\tall\tnolog\tJ\n"
            "/c1\tshow\tall\tnolog\tJ\n"
            "/c0/e252\tshow\tall\tnolog\tJ\n"
            "/c1/eALL\tshow\tall\tnolog\tJ\n"
            "/c0/e252/s1\tshow\tall\tnolog\tJ\n"
            "/c1/eALL/sALL\tshow\tall\tnolog\tJ\n"
            "/c0/bbu\tshow\tall\tnolog\tJ\n"
            "/c1/bbu\tshow\tall\tnolog\tJ\n"
            "/c0/cv\tshow\tall\tnolog\tJ\n"
            "/c1/cv\tshow\tall\tnolog\tJ\n"
            "show\tall\tnolog\tJ\n");
  // The drives reported are those of the targets, and the units that /c1/bbu and /c0/cv
  // refuse (exit 255) are simply not there.
  std::set<std::string> drives, units;
  const std::string smart = " S.M.A.R.T alert (";
  for (std::size_t at = o.out.find(smart); at != std::string::npos;
       at = o.out.find(smart, at + 1)) {
    const std::size_t start = o.out.rfind(' ', at - 1) + 1;
    drives.insert(o.out.substr(start, at - start));
  }
  for (const char* unit :
       {"/c0/bbu BBU (", "/c1/bbu BBU (", "/c0/cv Cachevault (", "/c1/cv Cachevault ("}) {
    if (o.out.find(unit) != std::string::npos) units.insert(unit);
  }
  EXPECT_EQ(drives, (std::set<std::string>{"/c0/e252/s1", "/c1/e64/s0", "/c1/e64/s1", "/c1/e64/s2",
                                           "/c1/e64/s3", "/c1/e64/s4", "/c1/e64/s5"}));
  EXPECT_EQ(units, (std::set<std::string>{"/c0/bbu BBU (", "/c1/cv Cachevault ("}));
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

TEST(E2e, ConfigFormatsGiveTheSameThresholds) {
  for (const char* ext : {"json", "xml", "yaml", "toml"}) {
    SCOPED_TRACE(ext);
    Sandbox box;
    const fs::path file = fs::path(VORNALT_TESTDATA) / "e2e" / "config" / "thresholds.";
    const Outcome o = box.run({"-s{sim}", "-c" + file.string() + ext});
    // The JSON file's output is the golden; the other formats must give it.
    if (std::string_view(ext) == "json") {
      expectPluginOutput(o.out, "thresholds.txt");
    } else {
      EXPECT_EQ(o.out, pluginOutput("thresholds.txt"));
    }
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 2);
  }
}

// However StorCLI fails, the run ends with one fatal line and status 2, nothing on standard
// output: never a crash of the program, never an OK that hides the fault.
TEST(E2e, StorcliFaultsEndTheRun) {
  const struct {
    const char* name;
    std::string storcli;
    const char* scenario;
    std::string errStart, errHas;
  } cases[] = {
      {"StorCLI missing", "{dir/storcli64}", "demo", "@ ", "{dir/storcli64}"},
      {"not a program", "{dir/plain.txt}", "demo", "@ ", "{dir/plain.txt}"},
      {"a folder", "{dir}", "demo", "@ ", "{dir}"},
      {"crash after writing its report", "{sim}", "storcli-crash",
       "@ {sim} /cALL show all nolog J: crashed (", ""},
      {"no output", "{sim}", "empty-output",
       "@ StorCLI's answer to \"/cALL show all nolog J\": json: Empty: no JSON found\n", ""},
      {"huge output", "{sim}", "huge-output",
       "@ StorCLI's answer to \"/cALL show all nolog J\": json: The JSON document has an improper "
       "structure: missing or superfluous commas, "
       "braces, missing keys, etc.\n",
       ""},
      {"cut off", "{sim}", "malformed",
       "@ StorCLI's answer to \"/cALL show all nolog J\": json: A string is opened, but never "
       "closed.\n",
       ""},
      {"NUL in a text", "{sim}", "nul-in-output",
       "@ StorCLI's answer to \"/cALL show all nolog J\": json: Within strings, some characters "
       "must be escaped, we found unescaped characters\n",
       ""},
      {"not UTF-8", "{sim}", "invalid-utf8",
       "@ StorCLI's answer to \"/cALL show all nolog J\": json: The input is not valid UTF-8\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.put("plain.txt", "not a program\n");
    const Outcome o = box.run({"-s" + c.storcli}, {}, c.scenario);
    EXPECT_EQ(o.out, "");
    EXPECT_THAT(o.err, StartsWith(box.want(c.errStart)));
    EXPECT_THAT(o.err, HasSubstr(box.want(c.errHas)));
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.status, 2);
  }
}

// Reports that ended the check with exit 2 although StorCLI may write them: Unicode white
// space where a blank usually stands, and a number beyond 64 bits under a key nothing reads.
// Each is the demo system with one text changed, so the output is the demo's.
TEST(E2e, StorcliTextsThatOnceFailedTheCheck) {
  const fs::path demo = fs::path(VORNALT_TESTDATA) / "scenarios" / "demo";
  const struct {
    const char* name;
    const char* file;
    std::string from, to;
  } cases[] = {
      {"no-break space in a drive temperature", "cALL_eALL_sALL.json", R"j(" 31C (87.80 F)")j",
       R"j("31C\u00a0(87.80 F)")j"},
      // Written as UTF-8 rather than as a JSON escape.
      {"no-break space in the CLI version", "cALL.json", "007.2705.0000.0000 Aug 24, 2023",
       "007.2705.0000.0000\u00a0Aug 24, 2023"},
      {"em space before a BBU temperature", "cALL_bbu.json", R"("28 C")", R"("\u200328 C")"},
      {"a counter beyond 64 bits", "cALL.json", R"("HwCfg" : {)",
       R"("HwCfg" : { "Vendor Counter" : 18446744073709551616,)"},
      {"an exponent beyond a double", "show.json", R"("Response Data" : {)",
       R"("Response Data" : { "Vendor Counter" : 1e400,)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario scenario;
    scenario.put("base", demo.string() + "\n");
    std::string report = readFile(demo / c.file);
    const std::size_t at = report.find(c.from);
    ASSERT_NE(at, std::string::npos);
    scenario.put(c.file, report.replace(at, c.from.size(), c.to));

    Sandbox box;
    const Outcome o = box.run({"-s{sim}"}, {}, scenario.dir().string());
    EXPECT_EQ(o.out, pluginOutput("demo.txt"));  // the demo's golden, never written here
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
  }
}

// Most real overviews write "N/A" in the BBU column of a controller without a battery (or with
// a CacheVault): the check reads that as no battery reported, not as a failed one. The demo
// system with the real system overview of a MegaRAID 9580-8i8e host (one row, controller 0).
TEST(E2e, RealOverviewWithoutBattery) {
  const fs::path overview = fs::path(VORNALT_FIXTURES) / "system" / "9580-8i8e_show.json";
  if (!fs::exists(overview)) GTEST_SKIP() << "no shared fixtures at " << VORNALT_FIXTURES;
  sim::TempScenario scenario;
  scenario.put("base", (fs::path(VORNALT_TESTDATA) / "scenarios" / "demo").string() + "\n");
  scenario.put("show.json", readFile(overview));

  std::string want = pluginOutput("demo.txt");
  for (const char* line :
       {"OK: /c1 Controller operational health (Opt)\r\n", "OK: /c1 BBU health (Opt)\r\n"}) {
    const std::size_t at = want.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    want.erase(at, std::string_view(line).size());
  }
  const std::string from = "OK: /c0 BBU health (Opt)";
  want.replace(want.find(from), from.size(), "OK: /c0 BBU health (N/A)");

  Sandbox box;
  const Outcome o = box.run({"-s{sim}"}, {}, scenario.dir().string());
  EXPECT_EQ(o.out, want);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

// A host without a controller: StorCLI answers every command but the overview with its
// failure, and the check names that cause instead of the thresholds. The real answer of such a
// host, with the exit status StorCLI gives a failure and with 0.
TEST(E2e, RealHostWithoutController) {
  const fs::path failure =
      fs::path(VORNALT_FIXTURES) / "controllers" / "perc_no-controller-found_failure.json";
  const fs::path overview = fs::path(VORNALT_FIXTURES) / "system" / "no-controllers_show.json";
  if (!fs::exists(failure)) GTEST_SKIP() << "no shared fixtures at " << VORNALT_FIXTURES;
  for (const char* exitStatus : {"255", "0"}) {
    SCOPED_TRACE(exitStatus);
    sim::TempScenario scenario;
    for (const char* stem : {"cALL", "cALL_eALL", "cALL_eALL_sALL", "cALL_bbu", "cALL_cv"}) {
      scenario.put(std::string(stem) + ".json", readFile(failure));
      scenario.put(std::string(stem) + ".exit", std::string(exitStatus) + "\n");
    }
    scenario.put("show.json", readFile(overview));

    Sandbox box;
    const Outcome o = box.run({"-s{sim}"}, {}, scenario.dir().string());
    EXPECT_EQ(o.out, "UNKNOWN - StorCLI reported no controller (\"No Controller found\") |\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 3);
  }
}

// The status lines of the cache protection results, in output order.
std::vector<std::string> cacheLines(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const char* name :
         {" BBU state (", " Cachevault state (", " Preserved cache (", " Write cache ("}) {
      if (line.find(name) != std::string::npos) lines.push_back(line);
    }
    start = end + 1;
  }
  return lines;
}

// The scenarios of the cache protection switches, run as scripts/demo.sh runs them.
TEST(E2e, CacheScenariosAsTheDemoRunsThem) {
  const struct {
    const char* scenario;
    int status;
  } cases[] = {
      {"cache", 1},            // a battery in its learn cycle, a virtual drive in write-through
      {"cv-replace", 2},       // a CacheVault to be replaced
      {"cache-preserved", 2},  // the cache of an offline virtual drive pinned
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Sandbox box;
    const fs::path thresholds =
        fs::path(VORNALT_TESTDATA) / "scenarios" / c.scenario / "thresholds.toml";
    const Outcome o = box.run({"-s{sim}", "-D", "-c" + thresholds.string()}, {}, c.scenario);
    expectPluginOutput(o.out, std::string(c.scenario) + ".txt");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, c.status);
  }
}

// Real reports published by others in the demo system, and real ones with one value edited,
// checked with the four cache switches alone at both levels: the exact cache lines, worst
// first as the output has them, and the exit status they give.
TEST(E2e, CacheProtectionOfRealReports) {
  const fs::path real = VORNALT_FIXTURES;
  if (!fs::is_directory(real / "controllers")) {
    GTEST_SKIP() << "no shared fixtures at " << VORNALT_FIXTURES;
  }
  const fs::path demo = fs::path(VORNALT_TESTDATA) / "scenarios" / "demo";
  const std::string keys =
      R"("bbu_state": true, "cv_state": true, "cache_preserved": true, "write_through": true)";
  const std::string thresholds = "{\"warns\": {" + keys + "}, \"crits\": {" + keys + "}}";
  // A report file with one text replaced.
  const auto edited = [](const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readFile(file);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::string cv = "controllers/9270cv-8i.json";
  const struct {
    const char* what;
    Files files;  // (scenario file, content) over the demo's
    std::vector<std::string> lines;
    int status;
  } cases[] = {
      {"a healthy battery: PERC H740P",
       {{"cALL.json", readFile(real / "controllers/perc-h740p.json")}},
       {"OK: /c0/bbu BBU state (Optimal)", "OK: /c0 Preserved cache (No)",
        "OK: /c0/v0 Write cache (RWBD)"},
       0},
      {"a healthy battery: ServeRAID M5015",
       {{"cALL.json", readFile(real / "controllers/serveraid-m5015.json")}},
       {"OK: /c0/bbu BBU state (Optimal)", "OK: /c0 Preserved cache (No)",
        "OK: /c0/v0 Write cache (RWBD)"},
       0},
      {"a healthy CacheVault: 9270CV-8i with its CacheVault report",
       {{"cALL.json", readFile(real / cv)},
        {"cALL_cv.json", readFile(real / "cvs/9270cv-8i.json")},
        {"cALL_bbu.json", readFile(real / "bbus/9270cv-8i_no-bbu_failure.json")},
        {"cALL_bbu.exit", "255\n"}},
       {"OK: /c0/cv Cachevault state (Optimal)", "OK: /c0 Preserved cache (No)",
        "OK: /c0/v0 Write cache (RWBD)"},
       0},
      // A controller without cache memory ("On Board Memory Size" "0MB") always writes
      // through; its policy says nothing of its health.
      {"a controller without a cache: PERC H345",
       {{"cALL.json", readFile(real / "controllers/perc-h345.json")}},
       {"OK: /c0 Preserved cache (No)"},
       0},
      {"edited: a CacheVault to be replaced",
       {{"cALL.json", readFile(real / cv)},
        {"cALL_cv.json",
         edited(real / "cvs/9270cv-8i.json",
                "\"Property\" : \"Replacement required\",\n\t\t\t\t\"Value\" : \"No\"",
                "\"Property\" : \"Replacement required\",\n\t\t\t\t\"Value\" : \"Yes\"")},
        {"cALL_bbu.json", readFile(real / "bbus/9270cv-8i_no-bbu_failure.json")},
        {"cALL_bbu.exit", "255\n"}},
       {"CRITICAL: /c0/cv Cachevault state (Optimal, replacement required)",
        "OK: /c0 Preserved cache (No)", "OK: /c0/v0 Write cache (RWBD)"},
       2},
      // No real BBU report is published: the demo's own, in its learn cycle.
      {"edited: a degraded battery in its learn cycle",
       {{"cALL.json", edited(real / "controllers/perc-h740p.json",
                             "\"State\" : \"Optimal\",\n\t\t\t\t\"Retention",
                             "\"State\" : \"Degraded\",\n\t\t\t\t\"Retention")},
        {"cALL_bbu.json",
         edited(demo / "cALL_bbu.json", "\"Learn Cycle Active\",\n\t\t\t\t\"Value\" : \"No\"",
                "\"Learn Cycle Active\",\n\t\t\t\t\"Value\" : \"Yes\"")}},
       {"OK: /c0/bbu BBU state (Degraded, learn cycle)", "OK: /c0 Preserved cache (No)",
        "OK: /c0/v0 Write cache (RWBD)"},
       0},
      {"edited: preserved cache",
       {{"cALL.json",
         edited(real / "controllers/perc-h755.json", R"("Any Offline VD Cache Preserved" : "No")",
                R"("Any Offline VD Cache Preserved" : "Yes")")}},
       {"CRITICAL: /c0 Preserved cache (Yes)", "OK: /c0/bbu BBU state (Optimal)",
        "OK: /c0/v239 Write cache (RWBD)"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim::TempScenario scenario;
    scenario.put("base", demo.string() + "\n");
    for (const auto& [name, content] : c.files) scenario.put(name, content);
    Sandbox box;
    box.put("thresholds.json", thresholds);
    const Outcome o = box.run({"-s{sim}", "-c{dir/thresholds.json}"}, {}, scenario.dir().string());
    EXPECT_EQ(cacheLines(o.out), c.lines) << o.out;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, c.status) << o.out;
  }
}

// Every real report published by others, in place of the simulated host's answer to the same
// command, is read and judged in a whole check with every state switch on: no run fails, and
// none is the bare UNKNOWN line of a check that judged nothing. HBAs raise no false state.
TEST(E2e, EveryRealReportIsJudged) {
  const fs::path real = VORNALT_FIXTURES;
  const fs::path real2 = VORNALT_FIXTURES2;
  if (!fs::is_directory(real / "controllers") || !fs::is_directory(real2 / "controllers")) {
    GTEST_SKIP() << "no shared fixtures at " << VORNALT_FIXTURES;
  }
  const std::string keys =
      R"("vd_state": true, "pd_state": true, "bbu_state": true, "cv_state": true, )"
      R"("cache_preserved": true, "write_through": true)";
  const std::string thresholds = "{\"warns\": {" + keys + "}, \"crits\": {" + keys + "}}";
  const fs::path scenarios = fs::path(VORNALT_TESTDATA) / "scenarios";
  // The response set a file fills, from its folder or the start of its name, and the answer of
  // the simulated host it stands in for.
  const std::pair<std::string, std::string> answers[] = {
      {"controllers", "cALL.json"},     {"enclosures", "cALL_eALL.json"},
      {"slots", "cALL_eALL_sALL.json"}, {"bbus", "cALL_bbu.json"},
      {"cvs", "cALL_cv.json"},          {"system", "show.json"},
  };
  std::size_t judged = 0;
  for (const auto& [root, base] : {std::pair{real, "demo"}, std::pair{real2, "storcli2"}}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      const std::string folder = entry.path().parent_path().filename().string();
      const std::string name = entry.path().filename().string();
      const std::string set =
          folder == "rejected" || folder == "to-judge" ? name.substr(0, name.find('_')) : folder;
      const bool storcli2 = root == real2 || name.find("perccli2") != std::string::npos;
      if (storcli2 != (std::string_view(base) == "storcli2")) continue;
      std::string answer;
      for (const auto& [s, file] : answers) {
        if (s == set) answer = file;
      }
      if (answer.empty()) continue;  // StorCLI2's virtual drive lists: the check asks for none
      SCOPED_TRACE(entry.path().string());
      sim::TempScenario scenario;
      scenario.put("base", (scenarios / base).string() + "\n");
      scenario.put(answer, readFile(entry.path()));
      Sandbox box;
      box.put("thresholds.json", thresholds);
      const Outcome o =
          box.run({"-s{sim}", "-D", "-c{dir/thresholds.json}"}, {}, scenario.dir().string());
      EXPECT_EQ(o.err, "");
      EXPECT_THAT(o.out, Not(StartsWith("UNKNOWN -")));
      EXPECT_THAT(o.out, HasSubstr("OK: "));
      ++judged;
      const bool hba =
          name.find("hba") != std::string::npos || name.find("-ir") != std::string::npos;
      if (!hba) continue;
      for (const char* state : {"Drive state", "Virtual drive state", "Write cache"}) {
        for (const char* level : {"WARN: /c0", "CRITICAL: /c0"}) {
          for (std::size_t at = o.out.find(level); at != std::string::npos;
               at = o.out.find(level, at + 1)) {
            const std::string line = o.out.substr(at, o.out.find('\r', at) - at);
            EXPECT_THAT(line, Not(HasSubstr(state))) << line;
          }
        }
      }
    }
  }
  EXPECT_GE(judged, 40u);
}

// The JSON value that follows key in text, found by matching its brackets (strings skipped).
std::string valueAfter(const std::string& text, const std::string& key) {
  std::size_t at = text.find(key);
  if (at == std::string::npos) return {};
  at = text.find_first_of("{[", at + key.size());
  int depth = 0;
  bool inString = false;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return text.substr(at, i + 1 - at);
    }
  }
  return {};
}

// An HBA in IT mode, as real ones report: its controller and system reports, and a drive report
// built from its controller report's drive blocks (no real one is published), whose counters
// read "N/A". Its JBOD drives are healthy; what it has no value for adds no result.
TEST(E2e, HbaInItMode) {
  const fs::path real = VORNALT_FIXTURES;
  if (!fs::is_directory(real / "rejected")) {
    GTEST_SKIP() << "no shared fixtures at " << VORNALT_FIXTURES;
  }
  const std::string ctrl = readFile(real / "rejected/controllers_hba9500-8i-it-mode.json");
  const std::string drives = valueAfter(ctrl, "\"Physical Device Information\"");
  ASSERT_FALSE(drives.empty());
  sim::TempScenario scenario;
  scenario.put("base", (fs::path(VORNALT_TESTDATA) / "scenarios" / "demo").string() + "\n");
  scenario.put("cALL.json", ctrl);
  scenario.put(
      "cALL_eALL_sALL.json",
      R"({"Controllers":[{"Command Status":{"CLI Version":"007.2703.0000.0000 July 03, 2023",)"
      R"("Controller":0,"Status":"Success","Description":"Show Drive Information Succeeded."},)"
      R"("Response Data":)" +
          drives + "}]}");
  scenario.put("show.json", readFile(real / "system/hba9400-16i-it-mode_show.json"));
  scenario.put("cALL_bbu.json", readFile(real / "bbus/9270cv-8i_no-bbu_failure.json"));
  scenario.put("cALL_cv.json", readFile(real / "bbus/9270cv-8i_no-bbu_failure.json"));
  Sandbox box;
  box.put("thresholds.json",
          R"({"warns": {"vd_state": true, "pd_state": true, "write_through": true},
                                 "crits": {"vd_state": true, "pd_state": true, "write_through": true}})");
  const Outcome o =
      box.run({"-s{sim}", "-D", "-c{dir/thresholds.json}"}, {}, scenario.dir().string());
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_THAT(o.out, StartsWith("OK: /c0 Controller Temperature (ROC) (44C)"));
  EXPECT_THAT(o.out, HasSubstr("OK: /c0/e23/s0 Drive state (JBOD)"));
  for (const char* none : {"Disk temperature", "Media error count", "S.M.A.R.T", "Write cache",
                           "Controller operational health"}) {
    EXPECT_THAT(o.out, Not(HasSubstr(none)));
  }
}

// A cache switch of another type than a boolean fails the thresholds file in every format.
TEST(E2e, CacheSwitchOfTheWrongType) {
  const struct {
    const char* file;
    const char* content;
    const char* err;
  } cases[] = {
      {"t.json", R"({"crits": {"bbu_state": "yes"}})",
       "@ json: cannot unmarshal string into field \"crits.bbu_state\" of type bool\n"},
      {"t.xml",
       "<statusParams>\n<warnAlerts>\n<cvState>2</cvState>\n</warnAlerts>\n</statusParams>\n",
       "@ xml: line 3: cannot unmarshal \"2\" into field \"warnAlerts.cvState\" of type bool\n"},
      {"t.yaml", "Critical:\n  CachePreserved: [true]\n",
       "@ yaml: line 2: cannot unmarshal sequence into field \"Critical.CachePreserved\" of type "
       "bool\n"},
      {"t.toml", "[Warning]\nWriteThrough = \"true\"\n",
       "@ toml: line 2: cannot unmarshal string \"true\" into field \"Warning.WriteThrough\" of "
       "type bool\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Sandbox box;
    box.put(c.file, c.content);
    const Outcome o = box.run({"-s{sim}", std::string("-c{dir/") + c.file + "}"});
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.storcliLog, "");  // StorCLI is not even started
  }
}

// A small report must not ask for gigabytes: 250,000 elements that are no objects end the
// decode at the first.
TEST(E2e, ControllerListOfNumbersIsATypeError) {
  sim::TempScenario scenario;
  scenario.put("base", (fs::path(VORNALT_TESTDATA) / "scenarios" / "demo").string() + "\n");
  std::string report = R"({"Controllers":[0)";
  for (int i = 1; i < 250000; ++i) report += ",0";
  scenario.put("cALL.json", report + "]}");
  Sandbox box;
  const Outcome o = box.run({"-s{sim}"}, {}, scenario.dir().string());
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "@ StorCLI's answer to \"/cALL show all nolog J\": json: cannot unmarshal number 0 "
            "into field \"Controllers[0]\" of type object\n");
  EXPECT_EQ(o.status, 2);
}

// Windows has no form for a path that is not UTF-8; such a path is an error like any other
// there, not an exception. On POSIX it is a file name like any other.
TEST(E2e, ConfigPathThatIsNotUtf8) {
  Sandbox box;
  // The quoted value's escape gives the byte 0xFF.
  const Outcome o = box.run({"-s{sim}", "-c=\"\\xff.json\""});
  const std::string path =
      box.want("{dir}") + (platform::windowsPaths() ? "\\" : "/") + "\xff.json";
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, platform::windowsPaths() ? "@ open " + path + ": the path is not valid UTF-8\n"
                                            : "@ open " + path + ": No such file or directory\n");
  EXPECT_EQ(o.status, 2);
}

TEST(E2e, DebugLog) {
  if (platform::windowsPaths()) GTEST_SKIP() << "on Windows records go to the event log";
  const fs::path demo = fs::path(VORNALT_TESTDATA) / "scenarios" / "demo";
  {
    SCOPED_TRACE("debug on");
    Sandbox box;
    const Outcome o = box.run({"-d", "-s{sim}"});
    EXPECT_EQ(o.out, pluginOutput("demo.txt"));  // the demo's golden, never written here
    EXPECT_EQ(o.status, 0);
    EXPECT_THAT(o.log, HasSubstr(" [debug] Check: Performing checks.\n"));
    EXPECT_THAT(o.log, HasSubstr(box.want(" [debug] Check: Controller bytes fetching output "
                                          "command 1 ('{sim} /cALL show all nolog J') STDOUT:\n") +
                                 readFile(demo / "cALL.json")));
    EXPECT_THAT(o.log, HasSubstr(box.want(" [debug] Check: System bytes fetching output command "
                                          "('{sim} show all nolog J') STDOUT:\n") +
                                 readFile(demo / "show.json")));
    EXPECT_THAT(o.log, Not(HasSubstr("[err]")));
  }
  {
    SCOPED_TRACE("debug off");
    Sandbox box;
    const Outcome o = box.run({"-s{sim}"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.log, "");
  }
  {
    SCOPED_TRACE("debug off, failing");
    Sandbox box;
    const Outcome o = box.run({"-s{dir/storcli64}"});
    EXPECT_EQ(o.status, 2);
    ASSERT_TRUE(o.err.starts_with("@ ") && o.err.ends_with("\n")) << o.err;
    const std::string error = o.err.substr(2, o.err.size() - 3);  // the fatal line's text
    EXPECT_THAT(
        o.log,
        HasSubstr(" [err] Check: Received error fetching Controller bytes: " + error + "\n"));
    EXPECT_THAT(o.log, HasSubstr(" [err] main: Received error running check: " + error + "\n"));
    EXPECT_THAT(o.log, Not(HasSubstr("[debug]")));
  }
}

// StorCLI2 and PercCli2 hosts: three runs where StorCLI 007 needs six, the same result names
// and thresholds. The thresholds of these tests: drives at 45/55 C, and the virtual drive and
// drive states judged at both levels, laid over the built-in ones.
const std::string kStorcli2Thresholds =
    R"({"warns": {"phys_temp": 45, "vd_state": true, "pd_state": true},
        "crits": {"phys_temp": 55, "vd_state": true, "pd_state": true}})";

// The three argument vectors of a check over all devices on a StorCLI2 host.
const std::string kStorcli2Targets =
    "/cALL\tshow\tall\tnolog\tJ\n"
    "/cALL/eALL/sALL\tshow\tall\tnolog\tJ\n"
    "show\tall\tnolog\tJ\n";

// Real hosts, their reports read where they lie: a MegaRAID 9660-16i on StorCLI2 (its three
// reports) and a PERC H965i on PercCli2 (its controller and drive reports; no system overview
// of it was published, so the test writes one as PercCli2 would for that controller).
TEST(E2e, Storcli2RealHosts) {
  const fs::path fixtures = VORNALT_FIXTURES2;
  if (!fs::is_directory(fixtures)) GTEST_SKIP() << "no real StorCLI2 outputs at " << fixtures;
  const std::string percOverview =
      R"j({"Controllers":[{"Command Status":{"CLI Version":"008.0004.0000.0022 Apr 28, 2023",)j"
      R"j("Operating system":"Linux6.1.0-21-amd64","Status Code":0,"Status":"Success",)j"
      R"j("Description":"None"},"Response Data":{"Number of Controllers":1,"System Overview":[)j"
      R"j({"Ctrl":0,"Product Name":"PERC H965i Front","Personality":"RAID","Status":"Optimal",)j"
      R"j("PD(s)":16,"VD(s)":1,"VNOpt":0,"EPack":"Optimal"}]}}]})j";
  const struct {
    const char* name;
    const char* dialect;
    const char* controllers;
    const char* drives;
    const char* system;  // null: percOverview
    const char* golden;
    int status;
  } cases[] = {
      {"MegaRAID 9660-16i", "storcli2", "controllers/9660-16i.json", "slots/9660-16i.json",
       "system/9660-16i_show-all.json", "storcli2-9660-16i.txt", 1},
      {"PERC H965i", "perccli2", "controllers/perc-h965i.json", "slots/perc-h965i.json", nullptr,
       "perccli2-h965i.txt", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario scenario;
    scenario.put("dialect", std::string(c.dialect) + "\n");
    scenario.put("cALL.json", readFile(fixtures / c.controllers));
    scenario.put("cALL_eALL_sALL.json", readFile(fixtures / c.drives));
    scenario.put("show.json", c.system ? readFile(fixtures / c.system) : percOverview);
    Sandbox box;
    box.put("thresholds.json", kStorcli2Thresholds);
    const Outcome o =
        box.run({"-s{sim}", "-D", "-c{dir/thresholds.json}"}, {}, scenario.dir().string());
    expectPluginOutput(o.out, c.golden);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.storcliLog, kStorcli2Targets);
  }
}

// The StorCLI2 scenarios edited from the 9660-16i host, each narrowed by an explicit device
// list to the devices that matter. An explicit device asks StorCLI2 for its controller
// report and its drives, and the system overview: still no enclosure, BBU or CacheVault run.
TEST(E2e, Storcli2Scenarios) {
  const struct {
    const char* scenario;
    std::string config;  // a JSON configuration laid over the built-in one; empty: none
    std::string golden;
    int status;
    std::string storcliLog;
  } cases[] = {
      {"storcli2", "", "storcli2.txt", 0, kStorcli2Targets},
      // A hot chip: above the critical 95 C.
      {"storcli2-hot-chip", R"({"dev_x": ["0:306:0"]})", "storcli2-hot-chip.txt", 2,
       "/c0\tshow\tall\tnolog\tJ\n/c0/e306/s0\tshow\tall\tnolog\tJ\nshow\tall\tnolog\tJ\n"},
      {"storcli2-media-errors", R"({"dev_x": ["0:320:4"]})", "storcli2-media-errors.txt", 2,
       "/c0\tshow\tall\tnolog\tJ\n/c0/e320/s4\tshow\tall\tnolog\tJ\nshow\tall\tnolog\tJ\n"},
      // A drive entry selects that drive's state and no virtual drive; an enclosure entry the
      // drives in it.
      {"storcli2-degraded",
       kStorcli2Thresholds.substr(0, kStorcli2Thresholds.size() - 1) +
           R"(, "dev_x": ["0:306:1", "0:306:2"]})",
       "storcli2-degraded-two-drives.txt", 2,
       "/c0\tshow\tall\tnolog\tJ\n/c0\tshow\tall\tnolog\tJ\n/c0/e306/s1\tshow\tall\tnolog\tJ\n"
       "/c0/e306/s2\tshow\tall\tnolog\tJ\nshow\tall\tnolog\tJ\n"},
      {"perccli2-battery", R"({"dev_x": ["0:306:0"]})", "perccli2-battery.txt", 0,
       "/c0\tshow\tall\tnolog\tJ\n/c0/e306/s0\tshow\tall\tnolog\tJ\nshow\tall\tnolog\tJ\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Sandbox box;
    std::vector<std::string> args = {"-s{sim}"};
    if (!c.config.empty()) {
      box.put("thresholds.json", c.config);
      args.insert(args.end(), {"-D", "-c{dir/thresholds.json}"});
    }
    const Outcome o = box.run(args, {}, c.scenario);
    expectPluginOutput(o.out, c.golden);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.storcliLog, c.storcliLog);
  }
}

// A key that no rule reads, of any JSON kind, in every object of every report of both
// generations, leaves the output as it was.
TEST(E2e, UnreadKeysOfAnyKindChangeNothing) {
  const fs::path scenarios = fs::path(VORNALT_TESTDATA) / "scenarios";
  const struct {
    const char* scenario;
    const char* golden;
    std::vector<const char*> reports;
  } hosts[] = {
      {"demo",
       "demo.txt",
       {"cALL.json", "cALL_eALL.json", "cALL_eALL_sALL.json", "cALL_bbu.json", "cALL_cv.json",
        "show.json"}},
      {"storcli2", "storcli2.txt", {"cALL.json", "cALL_eALL_sALL.json", "show.json"}},
  };
  for (const auto& host : hosts) {
    for (const char* report : host.reports) {
      const std::string original = readFile(scenarios / host.scenario / report);
      for (const char* value : {R"("N/A")", "0", "-1.5", "true", "null", "{}", R"([1,"x",{}])",
                                R"({"State":"Failed","DG/VD":[]})"}) {
        SCOPED_TRACE(std::string(host.scenario) + " " + report + " " + value);
        std::string text = original;
        const std::string member = std::string("\"Vendor Key\" : ") + value + ",\n";
        std::size_t objects = 0;
        for (std::size_t at = text.find("{\n"); at != std::string::npos;
             at = text.find("{\n", at + 2 + member.size())) {
          text.insert(at + 2, member);
          ++objects;
        }
        ASSERT_GT(objects, 2u);
        sim::TempScenario scenario;
        scenario.put("base", (scenarios / host.scenario).string() + "\n");
        scenario.put(report, text);
        Sandbox box;
        const Outcome o = box.run({"-s{sim}"}, {}, scenario.dir().string());
        EXPECT_EQ(o.out, pluginOutput(host.golden));
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.status, 0);
      }
    }
  }
}

// The degraded StorCLI2 host as scripts/demo.sh runs it, with the thresholds it brings.
TEST(E2e, Storcli2DegradedAsTheDemoRunsIt) {
  Sandbox box;
  const fs::path thresholds =
      fs::path(VORNALT_TESTDATA) / "scenarios" / "storcli2-degraded" / "thresholds.toml";
  const Outcome o = box.run({"-s{sim}", "-D", "-c" + thresholds.string()}, {}, "storcli2-degraded");
  expectPluginOutput(o.out, "storcli2-degraded.txt");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.storcliLog, kStorcli2Targets);
}

// A report StorCLI2 answers with text ends the check like any other StorCLI failure: exit 2,
// one line on standard error quoting the description line, nothing on standard output.
TEST(E2e, Storcli2TextAnswerEndsTheRun) {
  sim::TempScenario scenario;
  scenario.put("base", (fs::path(VORNALT_TESTDATA) / "scenarios" / "storcli2").string() + "\n");
  scenario.put("cALL_eALL_sALL.json",
               "CLI Version = 008.0005.0000.0010 Feb 22, 2023\r\nStatus = Failure\r\n"
               "Description = syntax error, unexpected TOKEN_SLOT\r\n\r\n");
  scenario.put("cALL_eALL_sALL.exit", "255\n");
  Sandbox box;
  const Outcome o = box.run({"-s{sim}"}, {}, scenario.dir().string());
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "@ StorCLI answered \"/cALL/eALL/sALL show all nolog J\" with text, not JSON: "
            "Description = syntax error, unexpected TOKEN_SLOT\n");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.storcliLog, "/cALL\tshow\tall\tnolog\tJ\n/cALL/eALL/sALL\tshow\tall\tnolog\tJ\n");
}

// The whole run's limit: a StorCLI that does not answer in time is ended, and the check says
// which command did not answer within which limit, as UNKNOWN; nothing of StorCLI stays. A
// limit that is not reached changes nothing of the output.
TEST(E2e, TimeLimitEndsAStorcliThatDoesNotAnswer) {
  const std::string demo = pluginOutput("demo.txt");
  const struct {
    const char* name;
    std::string hang;  // the response stem that hangs; empty: none
    std::vector<std::string> args;
    Env env;
    int status;
    std::string out;
    std::size_t runs;  // StorCLI runs started
  } cases[] = {
      {"drive report hangs",
       "cALL_eALL_sALL",
       {"-s{sim}", "--timeout=1"},
       {},
       3,
       "UNKNOWN - StorCLI did not answer \"/cALL/eALL/sALL show all nolog J\" within 1 s |\n",
       3},
      {"system report hangs, limit from the environment",
       "show",
       {"-s{sim}"},
       {{"VORNALT_TIMEOUT", "1"}},
       3,
       "UNKNOWN - StorCLI did not answer \"show all nolog J\" within 1 s |\n",
       6},
      {"answers within the limit", "", {"-s{sim}", "--timeout=100"}, {}, 0, demo, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.put("scenario/base", std::string(VORNALT_TESTDATA) + "/scenarios/demo\n");
    if (!c.hang.empty()) box.put("scenario/" + c.hang + ".hang", "");
    Env env = c.env;
    env.emplace_back("STORCLI_SIM_SCENARIO", "{dir/scenario}");
    env.emplace_back("STORCLI_SIM_PIDS", "{dir/pids}");
    const Outcome o = box.run(c.args, env);
    const std::vector<long> pids = sim::recordedPids(box.arg("{dir/pids}"));
    std::vector<long> left;
    for (long pid : pids) {
#ifdef _WIN32
      if (!sim::endsWithin(pid, std::chrono::seconds(10))) left.push_back(pid);
#else
      if (!sim::stillRunning({pid}, std::chrono::seconds(10)).empty()) left.push_back(pid);
#endif
    }
    sim::killRunning(left);
    EXPECT_EQ(left, std::vector<long>{});
    EXPECT_EQ(pids.size(), c.runs);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, c.status);
    // Windows writes its records to the event log.
    if (c.status == 3 && !platform::windowsPaths()) {
      EXPECT_THAT(o.log, HasSubstr("[err] main: Received no answer from StorCLI: StorCLI did not "
                                   "answer"));
    }
  }
}

// Windows has no sudo: asked for, the run is refused before StorCLI starts.
TEST(E2e, SudoIsRefusedOnWindows) {
  if (!platform::windowsPaths()) GTEST_SKIP() << "POSIX runs StorCLI through sudo";
  Sandbox box;
  const Outcome o = box.run({"-s{sim}", "--sudo"});
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "@ --sudo (VORNALT_SUDO) is not available on Windows: run the Icinga 2 service as "
            "LocalSystem or an administrator instead\n");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.storcliLog, "");
}

}  // namespace
}  // namespace vornalt
