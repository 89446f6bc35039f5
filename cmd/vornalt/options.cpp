/*
 * Turns command words and environment variables into an Args, driven by one table that the help
 * text is built from as well. Parser walks the words from left to right until an error or help
 * stops it, and then lets the environment fill the options that the words did not give. Both
 * passes write to one outcome_, whose kind doubles as the stop signal, and given_ tells the second
 * pass what the first has settled. A new row takes part in parsing, environment lookup and help
 * without further code.
 */
#include "cmd/vornalt/options.h"

#include <algorithm>
#include <array>

#include "cmd/vornalt/text_wrap.h"
#include "cmd/vornalt/unquote.h"
#include "util/decimal.h"
#include "util/text.h"

namespace vornalt {

namespace {

// One option: a boolean (flag set), a path taking an attached value (path set) or a number of
// seconds taking one (seconds set).
struct OptionSpec {
  char letter;  // '\0': a long name alone
  std::string_view name;
  std::string_view env;  // empty: no environment variable
  std::string_view description;
  // A row of kOptions has exactly one of these three pointers set, and that choice decides how its
  // value is read; kHelp has none and is recognised by its address.
  bool Args::*flag;
  std::optional<std::string> Args::*path;
  std::optional<unsigned> Args::*seconds = nullptr;
};

// A limit beyond this many seconds would overflow a wait in milliseconds.
constexpr unsigned kMaxSeconds = 2147483;

// The order of the rows is the order in the help text and in the environment pass, so of two bad
// variables the one listed first is reported. A tenth row compiles only once the size is raised.
constexpr std::array<OptionSpec, 9> kOptions = {{
    {'v', "version", "", "Print the version and exit.", &Args::Version, nullptr},
    {'V', "detail", "", "Print detailed version info and exit.", &Args::DetailVersion, nullptr},
    {'d', "debug", "VORNALT_DEBUG",
     "If specified, enable debug output. This will probably not be useful to you.", &Args::DoDebug,
     nullptr},
    {'D', "defaults", "VORNALT_DEFAULTS",
     "If specified, enable default thresholds/checks; the default is to not enable any unless "
     "specified by the config (-c/--cfg) or the env vars.",
     &Args::DoDefaults, nullptr},
    {'t', "test", "",
     "If specified, do nothing but print evaluated defaults and perform some preliminary tests.",
     &Args::DoTest, nullptr},
    {'\0', "sudo", "VORNALT_SUDO",
     "Run StorCLI through \"sudo -n --\" (not on Windows); nothing else runs as root.", &Args::Sudo,
     nullptr},
    {'s', "storcli", "VORNALT_STORCLI",
     "Specify the path to the StorCLI "
     "(https://www.broadcom.com/support/download-search?dk=storcli) binary/executable. The "
     "default depends on the OS; you can use -t/--test to print it (and -D/--defaults).",
     nullptr, &Args::StorcliPath},
    {'c', "cfg", "VORNALT_CFG", "Specify the path to the configuration file.", nullptr,
     &Args::CfgPath},
    {'\0', "timeout", "VORNALT_TIMEOUT",
     "The whole run's time limit in seconds: when it passes, StorCLI is ended and the check "
     "reports UNKNOWN. The default is no limit.",
     nullptr, nullptr, &Args::TimeoutSeconds},
}};

// The help option lives in a group of its own and ends the parse when met.
constexpr OptionSpec kHelp = {'h', "help", "", "Show this help message", nullptr, nullptr};

constexpr int kDefaultWidth = 80;
constexpr int kMinDescriptionWidth = 10;

// Descriptions start after the longest long name plus ten characters.
std::size_t descriptionColumn() {
  // kHelp is not in kOptions but shares the column, so its name takes part. The longest name is
  // "defaults" with 8 characters, which puts descriptions at column 18.
  std::size_t longest = kHelp.name.size();
  for (const OptionSpec& o : kOptions) longest = std::max(longest, o.name.size());
  return longest + 10;
}

std::string displayName(const OptionSpec& o) {
  if (o.letter == '\0') return "--" + std::string(o.name);
  return std::string("-") + o.letter + ", --" + std::string(o.name);
}

// Whether o takes an attached value.
bool takesValue(const OptionSpec& o) {
  return o.path != nullptr || o.seconds != nullptr;
}

// A limit: a whole number of seconds from 1 to kMaxSeconds, digits alone.
std::optional<unsigned> parseSeconds(std::string_view text) {
  // This rejects signs, blanks and fractions whatever parseDecimalUint64 itself accepts: "+5" and
  // "1.5" fail here, while "007" goes on.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const auto n = parseDecimalUint64(text);
  // 2147483 seconds make 2147483000 milliseconds, which fits a signed 32-bit count; one second
  // more makes 2147484000 and does not. The upper bound also keeps the cast below from losing
  // digits.
  if (!n || n.value < 1 || n.value > kMaxSeconds) return std::nullopt;
  return static_cast<unsigned>(n.value);
}

const OptionSpec* byLetter(std::string_view letter) {
  if (letter.size() != 1) return nullptr;
  if (letter[0] == kHelp.letter) return &kHelp;
  for (const OptionSpec& o : kOptions) {
    // Without the first test a NUL character in a word would select an option that has no letter.
    if (o.letter != '\0' && o.letter == letter[0]) return &o;
  }
  return nullptr;
}

const OptionSpec* byName(std::string_view name) {
  if (name == kHelp.name) return &kHelp;
  for (const OptionSpec& o : kOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

// Length of the UTF-8 sequence that starts with lead, so an unknown non-ASCII letter is named
// whole in the message.
std::size_t sequenceLength(unsigned char lead) {
  // The lead byte alone decides: 0xC3 gives 2, and a stray continuation byte such as 0xA9 gives 1.
  // The callers cap the result at the end of the word, as a sequence may be cut short.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Serves a single run, which moves the outcome out at its end. It holds references to the lookup
// and both streams, so they must outlive it.
class Parser {
 public:
  Parser(const EnvLookup& getenv, int width, std::ostream& out, std::ostream& err)
      : getenv_(getenv), width_(width), out_(out), err_(err) {}

  ParseOutcome run(std::span<const std::string> words) {
    const std::string_view program = words.empty() ? "" : programName(words.front());
    bool terminated = false;
    for (std::size_t i = 1; i < words.size() && !done(); ++i) {
      const std::string_view word = words[i];
      if (terminated) continue;
      // "-" alone and words with three hyphens in front, such as "---v", match no branch and end
      // up as extra words. So does the path in "-c x.json", because a value has to be attached to
      // its option.
      if (word == "--") {
        terminated = true;
      } else if (word.size() > 2 && word.starts_with("--") && word[2] != '-') {
        longOption(word.substr(2), program);
      } else if (word.size() > 1 && word[0] == '-' && word[1] != '-') {
        shortOptions(word.substr(1), program);
      }
      // Anything else is an extra word: accepted and ignored.
    }
    // A help request or an error leaves the environment unread, so a bad variable cannot hide the
    // help text or displace a command-line error.
    if (!done()) environment();
    if (outcome_.failed()) err_ << outcome_.message << '\n';
    // Words before the stop have already set their fields: in "-d -x" DoDebug is true by now and
    // is cleared here.
    if (outcome_.kind != ParseKind::Parsed) outcome_.args = Args{};
    return std::move(outcome_);
  }

 private:
  bool done() const { return outcome_.kind != ParseKind::Parsed; }

  void fail(ParseKind kind, std::string message) {
    outcome_.kind = kind;
    outcome_.message = std::move(message);
  }

  void longOption(std::string_view body, std::string_view program) {
    // An absent value and an empty one differ: "--cfg" leaves this unset and changes no path,
    // while "--cfg=" sets an empty path.
    std::optional<std::string_view> value;
    std::string_view name = body;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
      name = body.substr(0, eq);
      value = body.substr(eq + 1);
    }
    const OptionSpec* o = byName(name);
    if (o == nullptr)
      return fail(ParseKind::UnknownFlag, "unknown flag `" + std::string(name) + "'");
    apply(*o, value, program);
  }

  void shortOptions(std::string_view body, std::string_view program) {
    // "-s=P": the equals sign right after the first letter attaches the value.
    if (body.size() > 1 && body[1] == '=') {
      const OptionSpec* o = byLetter(body.substr(0, 1));
      if (o == nullptr)
        return fail(ParseKind::UnknownFlag,
                    "unknown flag `" + std::string(body.substr(0, 1)) + "'");
      return apply(*o, body.substr(2), program);
    }
    // "-sP": a path option takes the rest of the word only when it is the word's first letter.
    const std::size_t firstLen =
        std::min(sequenceLength(static_cast<unsigned char>(body[0])), body.size());
    if (const OptionSpec* o = byLetter(body.substr(0, firstLen));
        o != nullptr && takesValue(*o) && body.size() > firstLen) {
      return apply(*o, body.substr(firstLen), program);
    }
    // Moves by whole letters and stops as soon as one of them ends the parse: "-hx" shows the help
    // and does not get to x.
    for (std::size_t i = 0; i < body.size() && !done();) {
      const std::size_t len =
          std::min(sequenceLength(static_cast<unsigned char>(body[i])), body.size() - i);
      const std::string_view letter = body.substr(i, len);
      const OptionSpec* o = byLetter(letter);
      if (o == nullptr)
        return fail(ParseKind::UnknownFlag, "unknown flag `" + std::string(letter) + "'");
      apply(*o, std::nullopt, program);
      i += len;
    }
  }

  void apply(const OptionSpec& o, std::optional<std::string_view> value, std::string_view program) {
    if (!takesValue(o) && value) {
      return fail(ParseKind::BoolArgument,
                  "bool flag `" + displayName(o) + "' cannot have an argument");
    }
    // kHelp lies outside kOptions, so it has to leave before the index is worked out from the
    // address of o. That step needs a reference into the table itself, not a copy of a row.
    if (&o == &kHelp) {
      out_ << helpText(program, width_) << '\n';
      outcome_.kind = ParseKind::Help;
      return;
    }
    const auto index = static_cast<std::size_t>(&o - kOptions.data());
    if (o.flag != nullptr) {
      outcome_.args.*o.flag = true;
      given_[index] = true;
      return;
    }
    // Unlike a bare path option, a bare "--timeout" is an error: it becomes empty text, which
    // parseSeconds rejects.
    if (o.seconds != nullptr) return setSeconds(o, index, value.value_or(""));
    // Without an attached value a path option counts as not given.
    if (!value) return;
    std::string text(*value);
    if (!text.empty() && text.front() == '"') {
      auto unquoted = unquoteDoubleQuoted(text);
      if (!unquoted) {
        return fail(ParseKind::InvalidArgument,
                    "invalid argument for flag `" + displayName(o) +
                        "' (expected string): " + unquoted.error().message);
      }
      text = std::move(*unquoted);
    }
    outcome_.args.*o.path = std::move(text);
    given_[index] = true;
  }

  void setSeconds(const OptionSpec& o, std::size_t index, std::string_view text) {
    const std::optional<unsigned> n = parseSeconds(text);
    if (!n) {
      return fail(ParseKind::InvalidArgument,
                  "invalid argument for flag `" + displayName(o) +
                      "' (expected a whole number of seconds from 1 to " +
                      std::to_string(kMaxSeconds) + "): " + quoteText(text));
    }
    outcome_.args.*o.seconds = *n;
    given_[index] = true;
  }

  void environment() {
    for (std::size_t i = 0; i < kOptions.size() && !done(); ++i) {
      const OptionSpec& o = kOptions[i];
      // The mark is tested before the lookup, so a bad variable goes unreported when the command
      // line has given its option.
      if (o.env.empty() || given_[i]) continue;
      std::optional<std::string> value = getenv_(o.env);
      if (!value) continue;
      if (o.seconds != nullptr) {
        // Empty, as an unset macro leaves it: no limit.
        if (!value->empty()) setSeconds(o, i, *value);
        continue;
      }
      if (o.path != nullptr) {
        // Taken as it is: no unquoting, and an empty value is a present empty path.
        outcome_.args.*o.path = std::move(*value);
        continue;
      }
      // A defined but empty variable switches a boolean on, as the bare option does.
      if (value->empty()) {
        outcome_.args.*o.flag = true;
        continue;
      }
      auto b = parseBoolWord(*value);
      if (!b) {
        fail(ParseKind::InvalidArgument, "invalid argument for flag `" + displayName(o) +
                                             "' (expected bool): " + b.error().message);
        return;
      }
      outcome_.args.*o.flag = *b;
    }
  }

  const EnvLookup& getenv_;
  int width_;
  std::ostream& out_;
  std::ostream& err_;
  ParseOutcome outcome_;
  // Runs parallel to kOptions: element i is true once the command line has given row i a value or
  // set its flag.
  std::array<bool, kOptions.size()> given_{};
};

void appendOption(std::string& text, const OptionSpec& o, std::size_t column, int width) {
  std::string line = o.letter == '\0'
                         ? "      --" + std::string(o.name)
                         : "  -" + std::string(1, o.letter) + ", --" + std::string(o.name);
  if (takesValue(o)) line += '=';
  // The head is at most the longest name plus 9 characters, equals sign included, so at least one
  // blank separates it from a description at descriptionColumn.
  line.append(line.size() < column ? column - line.size() : 1, ' ');
  std::string description(o.description);
  if (!o.env.empty()) description += " [%" + std::string(o.env) + "%]";
  // Width 80 leaves 80 - 18 = 62 characters. The cast matters: in unsigned arithmetic a width of 5
  // would wrap round to a huge number instead of going negative and being lifted to 10.
  const int available = std::max(width - static_cast<int>(column), kMinDescriptionWidth);
  const std::vector<std::string> pieces = wrapText(description, available);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) line += '\n' + std::string(column, ' ');
    line += pieces[i];
  }
  text += line + '\n';
}

}  // namespace

ParseOutcome parseArgs(std::span<const std::string> words, const EnvLookup& getenv, int width,
                       std::ostream& out, std::ostream& err) {
  return Parser(getenv, width, out, err).run(words);
}

std::string helpText(std::string_view program, int width) {
  if (width <= 0) width = kDefaultWidth;
  const std::size_t column = descriptionColumn();
  std::string text = "Usage:\n  " + std::string(program) + " [OPTIONS]\n\nApplication Options:\n";
  for (const OptionSpec& o : kOptions) appendOption(text, o, column, width);
  text += "\nHelp Options:\n";
  appendOption(text, kHelp, column, width);
  return text;
}

std::string_view programName(std::string_view firstWord) {
  // Without a slash the whole word stays, backslashes included; a slash at the end, as in "dir/",
  // leaves an empty name.
  const std::size_t slash = firstWord.rfind('/');
  return slash == std::string_view::npos ? firstWord : firstWord.substr(slash + 1);
}

}  // namespace vornalt
