#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace vornalt {

// The parsed command-line options. Booleans start false, the two paths and the limit absent.
struct Args {
  bool Version = false;
  bool DetailVersion = false;
  bool DoDebug = false;
  bool DoDefaults = false;
  bool DoTest = false;
  bool Sudo = false;  // StorCLI through sudo
  std::optional<std::string> StorcliPath;
  std::optional<std::string> CfgPath;
  std::optional<unsigned> TimeoutSeconds;  // the whole run's limit; absent: none

  bool operator==(const Args&) const = default;
};

// How a parse ended: with options, with the help text shown, or with one of the errors.
enum class ParseKind {
  Parsed,
  Help,
  UnknownFlag,      // an option letter or name that does not exist
  BoolArgument,     // a boolean option written with a value
  InvalidArgument,  // a bad boolean environment value, a bad double-quoted path, a bad limit
};

// The result of one parse. args is filled only for Parsed, message only for the errors.
struct ParseOutcome {
  ParseKind kind = ParseKind::Parsed;
  Args args;
  std::string message;

  bool failed() const { return kind != ParseKind::Parsed && kind != ParseKind::Help; }
};

// Looks up an environment variable; absent when it is not defined.
using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

// Parses the command words (the first is the program name) with the environment fallbacks
// VORNALT_DEBUG, VORNALT_DEFAULTS, VORNALT_SUDO, VORNALT_STORCLI, VORNALT_CFG and
// VORNALT_TIMEOUT. On -h/--help writes the
// help text for the given console width and one more line feed to out; on an error writes the
// message and a line feed to err.
ParseOutcome parseArgs(std::span<const std::string> words, const EnvLookup& getenv, int width,
                       std::ostream& out, std::ostream& err);

// The help text, every line ending in a line feed. width is the console width (80 when 0 or
// less); descriptions are wrapped to fit it.
std::string helpText(std::string_view programName, int width);

// The program name shown in the help text: the first command word without everything up to
// and including its last forward slash.
std::string_view programName(std::string_view firstWord);

}  // namespace vornalt
