#include "cmd/vornalt/entry.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "check/check.h"
#include "check/output.h"
#include "cmd/vornalt/fatal.h"
#include "cmd/vornalt/logging.h"
#include "cmd/vornalt/options.h"
#include "cmd/vornalt/paths.h"
#include "config/config.h"
#include "platform/console.h"
#include "platform/env.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/utf16.h"
#include "version/build_info.h"

namespace vornalt {

namespace {

// A Windows path becomes UTF-16, which text that is not UTF-8 has no form in (std::filesystem
// would throw); on POSIX a path is bytes, whatever they are.
Expected<std::filesystem::path> fsPath(const std::string& utf8) {
  if (platform::windowsPaths() && platform::utf16ToUtf8(platform::utf8ToUtf16(utf8)) != utf8) {
    return Error{"open " + utf8 + ": the path is not valid UTF-8"};
  }
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// Reads a whole file; the error names the path and the system's reason.
Expected<std::string> readFile(const std::string& path) {
  std::error_code ec;
  const auto converted = fsPath(path);
  if (!converted) return converted.error();
  const std::filesystem::path& p = *converted;
  if (std::filesystem::is_directory(p, ec)) return Error{"read " + path + ": is a directory"};
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    return Error{"open " + path + ": " + std::strerror(errno)};
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Error{"read " + path + ": " + std::strerror(errno)};
  return bytes;
}

// Writes all of text to standard output in one write and flushes it. The error names the
// stream as the host does: /dev/stdout on POSIX; Windows has no such path.
Expected<void> writeStdout(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    const char* name = platform::windowsPaths() ? "stdout" : "/dev/stdout";
    return Error{std::string("write ") + name + ": " + std::strerror(errno)};
  }
  return {};
}

// Ends the process at once with a plugin state; the logger is not shut down on these exits.
[[noreturn]] void exitWith(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

[[noreturn]] void failLogged(const std::string& format, const std::string& subject,
                             const Error& err) {
  logger().err(format, subject, err);
  fatal(err);
}

}  // namespace

int runEntry(const std::vector<std::string>& words) {
  // The whole run's limit counts from here.
  const auto started = std::chrono::steady_clock::now();
  const int width = platform::stdoutConsoleWidth();
  std::ostringstream helpOut;
  ParseOutcome parsed =
      parseArgs(words, platform::getEnv, width > 0 ? width : 80, helpOut, std::cerr);
  if (parsed.kind == ParseKind::Help) {
    if (auto r = writeStdout(helpOut.str()); !r) fatal(r.error());
    return 0;
  }
  if (parsed.failed()) fatal(parsed.message);
  Args args = std::move(parsed.args);

  version::BuildInfo info;
  if (auto r = version::readBuildInfo(info); !r) fatal(r.error());

  auto created =
      getLogger(args.DoDebug, createLogSink, platform::getEnv("VORNALT_LOG").value_or(""));
  if (!created) fatal(created.error());
  logger() = std::move(*created);
  if (auto r = logger().setup(); !r) fatal(r.error());
  onFatal([] { (void)logger().shutdown(); });
  struct ShutdownOnReturn {
    // Not while an exception unwinds: endUncaught still has its record to write.
    ~ShutdownOnReturn() {
      if (std::uncaught_exceptions() == 0) (void)logger().shutdown();
    }
  } shutdownOnReturn;

  if (args.Version || args.DetailVersion) {
    const std::string text = (args.Version ? info.shortVersion() : info.detail()) + "\n";
    if (auto r = writeStdout(text); !r) {
      logger().err("main: Received error writing stdout: %v", r.error());
      fatal(r.error());
    }
    return 0;
  }

  if (!args.StorcliPath) {
    std::vector<std::string> candidates = platform::storcli2Paths();
    candidates.insert(candidates.begin(), platform::defaultStorcliPath());
    args.StorcliPath = firstExisting(candidates, [](const std::string& p) {
      auto there = platform::pathExists(p);
      return there && *there;
    });
  }
  auto storcli = canonicalize(*args.StorcliPath);
  if (!storcli) {
    failLogged("main: Received error canonizing storcli path '%v': %v", *args.StorcliPath,
               storcli.error());
  }
  args.StorcliPath = *storcli;
  auto exists = platform::pathExists(*args.StorcliPath);
  if (!exists) {
    failLogged("main: Received error canonizing storcli path '%v': %v", *args.StorcliPath,
               exists.error());
  }

  if (args.DoTest) {
    const std::string report = "Version:\t" + info.shortVersion() + "\n==\nStorCLI Path:\t" +
                               *args.StorcliPath +
                               "\nStorCLI Exists: " + (*exists ? "true" : "false") + "\n";
    (void)writeStdout(report);
    exitWith(*exists ? 0 : 1);
  }

  StatusParams params = (args.DoDefaults || !args.CfgPath) ? defaults() : StatusParams{};
  if (args.CfgPath) {
    auto cfg = canonicalize(*args.CfgPath);
    if (!cfg) {
      failLogged("main: Received error canonizing config path '%v': %v", *args.CfgPath,
                 cfg.error());
    }
    args.CfgPath = *cfg;
    // The file is read before its extension is looked at: a missing file reports that.
    auto bytes = readFile(*args.CfgPath);
    if (!bytes)
      failLogged("main: Received error reading config file '%v': %v", *cfg, bytes.error());
    if (auto format = configFormat(*cfg); !format) {
      failLogged("main: Unable to parse config file '%v': %v", *cfg, format.error());
    }
    if (auto r = decodeConfig(*bytes, *cfg, params); !r) {
      failLogged("main: Received error parsing config file '%v': %v", *cfg, r.error());
    }
  }

  // Windows has no sudo; StorCLI needs the agent's service to run as an administrator there.
  if (args.Sudo && platform::windowsPaths()) {
    fatal(
        "--sudo (VORNALT_SUDO) is not available on Windows: run the Icinga 2 service as "
        "LocalSystem or an administrator instead");
  }
  storcli::RunSettings settings{args.Sudo, std::nullopt, started};
  if (args.TimeoutSeconds) settings.limit = std::chrono::seconds(*args.TimeoutSeconds);
  std::string unanswered;
  auto status = runCheck(*args.StorcliPath, &params, storcli::makeRunner(settings, unanswered));
  if (!unanswered.empty()) {
    // StorCLI gave no answer (the limit passed, sudo refused): whatever was judged without it,
    // the run is no OK.
    logger().err("main: Received no answer from StorCLI: %v", unanswered);
    Status none;
    none.Unjudged = unanswered;
    if (auto r = writeStdout(renderOutput(none)); !r) fatal(r.error());
    exitWith(static_cast<int>(IcingaStatus::Unknown));
  }
  if (!status) {
    logger().err("main: Received error running check: %v", status.error());
    fatal(status.error());
  }

  if (auto r = writeStdout(renderOutput(*status)); !r) {
    logger().err("main: Received error writing stdout: %v", r.error());
    fatal(r.error());
  }
  exitWith(static_cast<int>(status->State));
}

void endUncaught() noexcept {
  // A second failure on the way out (memory may still be short) must not come back here.
  static bool ending = false;
  if (ending) {
    static const char line[] = "unexpected exception while ending the run\n";
    std::fwrite(line, 1, sizeof line - 1, stderr);
    std::_Exit(2);
  }
  ending = true;
  std::string text = "unexpected exception";
  try {
    if (const std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
    text = "terminate called without an active exception";
  } catch (const std::exception& e) {
    text += std::string(": ") + e.what();
  } catch (...) {
  }
  logger().err("main: Received error that nothing caught: %v", text);
  fatal(text);
}

}  // namespace vornalt
