// The command line and its environment fallbacks. The input is lines: the first is the
// console width, a line "NAME=value" naming one of the six variables defines it, and every
// other line is a command word (the first of them the program's name). The paths parsed are
// then canonicalised by both platforms' rules, with fixed working and home directories.

#include <charconv>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmd/vornalt/options.h"
#include "cmd/vornalt/paths.h"
#include "fuzz/harness.h"

using namespace vornalt;

namespace {

constexpr std::string_view kVars[] = {"VORNALT_DEBUG",   "VORNALT_DEFAULTS", "VORNALT_SUDO",
                                      "VORNALT_STORCLI", "VORNALT_CFG",      "VORNALT_TIMEOUT"};

void canonicalizeBoth(const std::optional<std::string>& path) {
  if (!path) return;
  auto home = [](std::string_view user) -> Expected<std::string> {
    if (user.empty()) return std::string("/home/me");
    if (user == "root") return std::string("/root");
    return Error{"unknown user"};
  };
  (void)canonicalizePosix(
      *path, [] { return Expected<std::string>(std::string("/work")); }, home);
  (void)canonicalizeWindows(
      *path, [] { return Expected<std::string>(std::string("C:\\Work")); },
      [](std::string_view user) -> Expected<std::string> {
        if (user.empty()) return std::string("C:\\Users\\me");
        return Error{"unknown user"};
      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::asText(data, size);
  std::vector<std::string> lines;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    lines.emplace_back(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  if (lines.empty()) return 0;
  int width = 0;
  std::from_chars(lines[0].data(), lines[0].data() + lines[0].size(), width);

  std::map<std::string, std::string, std::less<>> env;
  std::vector<std::string> words;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t eq = line.find('=');
    bool isVar = false;
    for (std::string_view v : kVars) isVar = isVar || line.substr(0, eq) == v;
    if (isVar && eq != std::string::npos) {
      env[line.substr(0, eq)] = line.substr(eq + 1);
    } else {
      words.push_back(line);
    }
  }
  const EnvLookup getenv = [&](std::string_view name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  std::ostringstream out, err;
  const ParseOutcome parsed = parseArgs(words, getenv, width, out, err);
  fuzz::require(parsed.failed() != err.str().empty(), "an error, and only an error, is written");
  if (parsed.kind == ParseKind::Parsed) {
    canonicalizeBoth(parsed.args.StorcliPath);
    canonicalizeBoth(parsed.args.CfgPath);
  }
  if (!words.empty()) (void)helpText(programName(words[0]), width);
  return 0;
}
