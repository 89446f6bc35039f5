/*
 * Checks option parsing and the help text by what a caller sees: the returned outcome, the two
 * output streams and the exact bytes of the help. Most parsing is covered by one table of rows,
 * each run with its own words, its own map in place of the environment and fresh streams, so rows
 * do not affect one another. The two help constants are shared: the help test compares them
 * directly, and the parse tests expect them with one more line feed. A changed option name or
 * description therefore has to be changed in both constants as well.
 */
#include "cmd/vornalt/options.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "cmd/vornalt/text_wrap.h"

namespace vornalt {
namespace {

// A raw string: line breaks count as they stand, from the character after the opening parenthesis
// to the line feed before the closing one. A closing parenthesis directly followed by a double
// quote inside the text would end it early. Descriptions start at column 18, which leaves 62 of
// the 80 characters; the web address with its parentheses is 61 long and just fits on a line.
const char* const kHelp80 = R"(Usage:
  vornalt [OPTIONS]

Application Options:
  -v, --version   Print the version and exit.
  -V, --detail    Print detailed version info and exit.
  -d, --debug     If specified, enable debug output. This will probably not be
                  useful to you. [%VORNALT_DEBUG%]
  -D, --defaults  If specified, enable default thresholds/checks; the default
                  is to not enable any unless specified by the config
                  (-c/--cfg) or the env vars. [%VORNALT_DEFAULTS%]
  -t, --test      If specified, do nothing but print evaluated defaults and
                  perform some preliminary tests.
      --sudo      Run StorCLI through "sudo -n --" (not on Windows); nothing
                  else runs as root. [%VORNALT_SUDO%]
  -s, --storcli=  Specify the path to the StorCLI
                  (https://www.broadcom.com/support/download-search?dk=storcli)
                  binary/executable. The default depends on the OS; you can use
                  -t/--test to print it (and -D/--defaults). [%VORNALT_STORCLI%]
  -c, --cfg=      Specify the path to the configuration file. [%VORNALT_CFG%]
      --timeout=  The whole run's time limit in seconds: when it passes,
                  StorCLI is ended and the check reports UNKNOWN. The default
                  is no limit. [%VORNALT_TIMEOUT%]

Help Options:
  -h, --help      Show this help message
)";

// 22 characters remain for descriptions; "Show this help message" is exactly that long.
const char* const kHelp40 = R"(Usage:
  vornalt [OPTIONS]

Application Options:
  -v, --version   Print the version and
                  exit.
  -V, --detail    Print detailed
                  version info and exit.
  -d, --debug     If specified, enable
                  debug output. This
                  will probably not be
                  useful to you.
                  [%VORNALT_DEBUG%]
  -D, --defaults  If specified, enable
                  default
                  thresholds/checks;
                  the default is to not
                  enable any unless
                  specified by the
                  config (-c/--cfg) or
                  the env vars.
                  [%VORNALT_DEFAULTS%]
  -t, --test      If specified, do
                  nothing but print
                  evaluated defaults
                  and perform some
                  preliminary tests.
      --sudo      Run StorCLI through
                  "sudo -n --" (not on
                  Windows); nothing
                  else runs as root.
                  [%VORNALT_SUDO%]
  -s, --storcli=  Specify the path to
                  the StorCLI
                  (https://www.broadcom.com/support/download-search?dk=storcli)
                  binary/executable.
                  The default depends
                  on the OS; you can
                  use -t/--test to
                  print it (and
                  -D/--defaults).
                  [%VORNALT_STORCLI%]
  -c, --cfg=      Specify the path to
                  the configuration
                  file. [%VORNALT_CFG%]
      --timeout=  The whole run's time
                  limit in seconds:
                  when it passes,
                  StorCLI is ended and
                  the check reports
                  UNKNOWN. The default
                  is no limit.
                  [%VORNALT_TIMEOUT%]

Help Options:
  -h, --help      Show this help message
)";

TEST(HelpText, ByteForByte) {
  EXPECT_EQ(helpText("vornalt", 80), kHelp80);
  // At 40 columns the web address is longer than the 22 characters left and stands unbroken on a
  // line of its own.
  EXPECT_EQ(helpText("vornalt", 40), kHelp40);
  // No console width: the 80-column text.
  EXPECT_EQ(helpText("vornalt", 0), kHelp80);
  // Descriptions never get fewer than 10 columns, however narrow the console.
  EXPECT_EQ(helpText("vornalt", 5), helpText("vornalt", 28));
  // 28 less the description column of 18 is exactly the floor of 10; at 29 there are 11, and at
  // least one description breaks elsewhere. An option name longer than 8 characters would move the
  // column and both numbers with it.
  EXPECT_NE(helpText("vornalt", 28), helpText("vornalt", 29));
}

// The backslash rows hold on every platform, since the split looks for a forward slash alone and
// not for the platform's separator.
TEST(HelpText, ProgramName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"vornalt", "vornalt"},
      {"/usr/local/bin/vornalt", "vornalt"},
      {"C:\\Icinga\\vornalt.exe", "C:\\Icinga\\vornalt.exe"},  // only "/" separates
      {"./bin\\x/vornalt.exe", "vornalt.exe"},
      {"dir/", ""},
  };
  for (const auto& [word, want] : cases) EXPECT_EQ(programName(word), want) << word;
}

// wrapText decides the shape of each description in the help text, so its edges are pinned here:
// empty text gives no pieces, surplus blanks vanish, and a word longer than the width stays whole.
TEST(TextWrap, Table) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> want;
  };
  // In "aaaa bbbb cccc" the second blank is at index 9. At width 9 that is one too far, so the
  // break falls after "aaaa", and the remaining "bbbb cccc" with its 9 characters is kept whole.
  // At width 10 the blank is in reach and "aaaa bbbb" comes first.
  const std::vector<Case> cases = {
      {"", 10, {}},
      {"short text", 62, {"short text"}},
      {"abcde fghij", 11, {"abcde fghij"}},  // exactly the width: no break
      {"abcde fghij", 10, {"abcde", "fghij"}},
      // A blank at index width does not fit; one at width-1 does.
      {"aaaa bbbb cccc", 9, {"aaaa", "bbbb cccc"}},
      {"aaaa bbbb cccc", 10, {"aaaa bbbb", "cccc"}},
      {"go averyverylongword x", 5, {"go", "averyverylongword", "x"}},
      {"averyverylongword", 5, {"averyverylongword"}},
      {"  aaa   bbb  ", 4, {"aaa", "bbb"}},
      {"a b c", 0, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapText(c.text, c.width), c.want) << '"' << c.text << "\" width " << c.width;
  }
}

// One parse with its input and what it should yield. The table gives the members by position, so a
// new member belongs at the end, or the rows have to change with it.
struct ParseCase {
  std::string name;
  std::vector<std::string> words;  // after the program name
  // The row's whole environment: a name that is missing is undefined, while one with an empty
  // value is defined, which the parser treats differently.
  std::map<std::string, std::string> env;
  ParseKind kind = ParseKind::Parsed;
  // Compared for Parsed alone; in the rows of other kinds it has no effect.
  Args want;
  // Expected in the outcome and, followed by a line feed, on the error stream; empty when nothing
  // is to be written there.
  std::string message;
};

// Starts from the defaults and lets the row change what it expects, so an option that is set by
// mistake fails the comparison. The plain function pointer accepts only lambdas that capture
// nothing.
Args with(void (*set)(Args&)) {
  Args a;
  set(a);
  return a;
}

// Several rows pair a form with its near neighbour. "-sd" is the path "d", because the path letter
// comes first; in "-dsC:\storcli.exe" it comes second and gets no value, so C is read as the next
// letter and fails as unknown.
TEST(ParseArgs, Table) {
  // In "only the first equals sign separates" the first word stores "a=b", and "-sc=d" then
  // replaces it: its second character is c, not an equals sign, so everything after s, "c=d", is
  // the path. In "equals later in a group is a letter" the word starts with a boolean and is taken
  // letter by letter: v sets Version, s has no value and changes nothing, and the equals sign is
  // unknown.
  const std::vector<ParseCase> cases = {
      {"nothing", {}, {}, ParseKind::Parsed, Args{}, ""},
      {"short version", {"-v"}, {}, ParseKind::Parsed, with([](Args& a) { a.Version = true; }), ""},
      {"long detail",
       {"--detail"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.DetailVersion = true; }),
       ""},
      {"grouped booleans",
       {"-vVdDt"},
       {},
       ParseKind::Parsed,
       with([](Args& a) {
         // v is a boolean, so the word is taken letter by letter and sets five flags. Sudo stays
         // false, as it has no letter to put in a group.
         a.Version = a.DetailVersion = a.DoDebug = a.DoDefaults = a.DoTest = true;
       }),
       ""},
      {"separate word is no value", {"-c", "C:\\x.json"}, {}, ParseKind::Parsed, Args{}, ""},
      {"attached short value",
       {"-cC:\\x.json"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.CfgPath = "C:\\x.json"; }),
       ""},
      {"short value after equals",
       {"-c=C:\\x.json"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.CfgPath = "C:\\x.json"; }),
       ""},
      {"long value",
       {"--cfg=C:\\x.json"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.CfgPath = "C:\\x.json"; }),
       ""},
      {"only the first equals sign separates",
       {"--storcli=a=b", "-sc=d"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.StorcliPath = "c=d"; }),
       ""},
      {"empty long value is a present empty path",
       {"--storcli="},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.StorcliPath = ""; }),
       ""},
      {"path letter first takes the rest of the word",
       {"-sd"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.StorcliPath = "d"; }),
       ""},
      {"double-quoted value is unquoted",
       {"--storcli=\"C:\\\\Program Files\\\\storcli64.exe\""},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.StorcliPath = "C:\\Program Files\\storcli64.exe"; }),
       ""},
      {"quote not at the start is kept",
       {"-sa\"b"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.StorcliPath = "a\"b"; }),
       ""},
      {"last value wins",
       {"-c=a.json", "--cfg=b.yaml"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.CfgPath = "b.yaml"; }),
       ""},
      {"bare path option keeps an earlier value",
       {"-c=a.json", "-c"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.CfgPath = "a.json"; }),
       ""},
      {"extra words ignored, options after them recognised",
       {"-", "---v", "/v", "extra", "-t"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.DoTest = true; }),
       ""},
      {"terminator", {"--", "-v", "--bogus"}, {}, ParseKind::Parsed, Args{}, ""},
      {"empty debug variable means true",
       {},
       {{"VORNALT_DEBUG", ""}},
       ParseKind::Parsed,
       with([](Args& a) { a.DoDebug = true; }),
       ""},
      {"boolean variable words",
       {},
       {{"VORNALT_DEBUG", "True"}, {"VORNALT_DEFAULTS", "0"}},
       ParseKind::Parsed,
       with([](Args& a) { a.DoDebug = true; }),
       ""},
      {"variable false cannot beat the command line",
       {"-D"},
       {{"VORNALT_DEFAULTS", "false"}},
       ParseKind::Parsed,
       with([](Args& a) { a.DoDefaults = true; }),
       ""},
      {"bad variable ignored when the option is given",
       {"-d"},
       {{"VORNALT_DEBUG", "yes"}},
       ParseKind::Parsed,
       with([](Args& a) { a.DoDebug = true; }),
       ""},
      {"path variables taken unchanged",
       {},
       {{"VORNALT_STORCLI", "\"q\\x\""}, {"VORNALT_CFG", ""}},
       ParseKind::Parsed,
       with([](Args& a) {
         // Five characters: quote, q, backslash, x, quote. After "--storcli=" the leading quote
         // would start the unquoting; from a variable the text is kept as it is.
         a.StorcliPath = "\"q\\x\"";
         // An empty path, not an absent one. The optional keeps the two apart, so the comparison
         // would notice a parser that ignored the empty variable.
         a.CfgPath = "";
       }),
       ""},
      {"bare option lets the variable apply",
       {"--cfg"},
       {{"VORNALT_CFG", "/etc/vornalt.yaml"}},
       ParseKind::Parsed,
       with([](Args& a) { a.CfgPath = "/etc/vornalt.yaml"; }),
       ""},
      {"command line beats the variable",
       {"-s/opt/storcli"},
       {{"VORNALT_STORCLI", "/usr/storcli"}},
       ParseKind::Parsed,
       with([](Args& a) { a.StorcliPath = "/opt/storcli"; }),
       ""},
      {"bad boolean variable",
       {},
       {{"VORNALT_DEBUG", "yes"}},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `-d, --debug' (expected bool): invalid boolean value \"yes\""},
      {"bad boolean variable with a control character",
       {},
       {{"VORNALT_DEFAULTS", "on\n"}},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `-D, --defaults' (expected bool): invalid boolean value "
       "\"on\\n\""},
      {"long boolean with value",
       {"--debug=false"},
       {},
       ParseKind::BoolArgument,
       Args{},
       "bool flag `-d, --debug' cannot have an argument"},
      {"short boolean with equals",
       {"-t="},
       {},
       ParseKind::BoolArgument,
       Args{},
       "bool flag `-t, --test' cannot have an argument"},
      {"unknown letter", {"-x"}, {}, ParseKind::UnknownFlag, Args{}, "unknown flag `x'"},
      {"unknown long name",
       {"--verbose=1"},
       {},
       ParseKind::UnknownFlag,
       Args{},
       "unknown flag `verbose'"},
      {"path letter not first takes no value",
       {"-dsC:\\storcli.exe"},
       {},
       ParseKind::UnknownFlag,
       Args{},
       "unknown flag `C'"},
      {"equals later in a group is a letter",
       {"-vs=P"},
       {},
       ParseKind::UnknownFlag,
       Args{},
       "unknown flag `='"},
      {"non-ASCII letter named whole",
       {"-v\xC3\xA9"},
       {},
       ParseKind::UnknownFlag,
       Args{},
       "unknown flag `\xC3\xA9'"},
      {"command-line error comes before the environment",
       {"-x"},
       {{"VORNALT_DEBUG", "yes"}},
       ParseKind::UnknownFlag,
       Args{},
       "unknown flag `x'"},
      {"bad quoted value",
       {"--storcli=\"C:\\x\""},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `-s, --storcli' (expected string): short escape sequence "
       "\"\\\\x\" in the quoted value"},
      {"unterminated quoted value",
       {"-c\"a.json"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `-c, --cfg' (expected string): missing double quote at the "
       "start or end"},
      // The sudo switch and the time limit have long names alone: -t is the test mode.
      {"sudo and a limit",
       {"--sudo", "--timeout=110"},
       {},
       ParseKind::Parsed,
       with([](Args& a) {
         a.Sudo = true;
         // The rows with bad limits further down fail in one of two ways. Empty text and text with
         // anything but digits, such as "-5", "1.5", "5s" and " 5", are malformed; "0" and
         // "2147484" are numbers but lie outside 1 to 2147483. They share one message that quotes
         // the text as given, so "--timeout" and "--timeout=" both end in an empty pair of quotes.
         a.TimeoutSeconds = 110;
       }),
       ""},
      {"sudo and the limit from the environment",
       {},
       {{"VORNALT_SUDO", "true"}, {"VORNALT_TIMEOUT", "2147483"}},
       ParseKind::Parsed,
       with([](Args& a) {
         a.Sudo = true;
         // The largest limit that is accepted; 2147484 has a row of its own and fails. The next
         // row shows that an empty variable means no limit, although "--timeout=" on the command
         // line is an error.
         a.TimeoutSeconds = 2147483;
       }),
       ""},
      {"empty limit variable means no limit",
       {},
       {{"VORNALT_TIMEOUT", ""}},
       ParseKind::Parsed,
       Args{},
       ""},
      {"limit on the command line beats the variable",
       {"--timeout=5"},
       {{"VORNALT_TIMEOUT", "x"}},
       ParseKind::Parsed,
       with([](Args& a) { a.TimeoutSeconds = 5; }),
       ""},
      {"leading zeros",
       {"--timeout=007"},
       {},
       ParseKind::Parsed,
       with([](Args& a) { a.TimeoutSeconds = 7; }),
       ""},
      {"sudo takes no value",
       {"--sudo=yes"},
       {},
       ParseKind::BoolArgument,
       Args{},
       "bool flag `--sudo' cannot have an argument"},
      {"bad sudo variable",
       {},
       {{"VORNALT_SUDO", "sometimes"}},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--sudo' (expected bool): invalid boolean value \"sometimes\""},
      {"no letter for sudo or the limit",
       {"-T"},
       {},
       ParseKind::UnknownFlag,
       Args{},
       "unknown flag `T'"},
      {"-t stays the test mode",
       {"-t=5"},
       {},
       ParseKind::BoolArgument,
       Args{},
       "bool flag `-t, --test' cannot have an argument"},
      {"bad limit '0'",
       {"--timeout=0"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"0\""},
      {"bad limit '-5'",
       {"--timeout=-5"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"-5\""},
      {"bad limit '+5'",
       {"--timeout=+5"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"+5\""},
      {"bad limit '1.5'",
       {"--timeout=1.5"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"1.5\""},
      {"bad limit '5s'",
       {"--timeout=5s"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"5s\""},
      {"bad limit ' 5'",
       {"--timeout= 5"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \" 5\""},
      {"bad limit '2147484'",
       {"--timeout=2147484"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"2147484\""},
      {"bad limit '99999999999999999999'",
       {"--timeout=99999999999999999999"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"99999999999999999999\""},
      {"bad limit ''",
       {"--timeout="},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"\""},
      {"limit without a value",
       {"--timeout"},
       {},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"\""},
      {"bad limit variable",
       {},
       {{"VORNALT_TIMEOUT", "-1"}},
       ParseKind::InvalidArgument,
       Args{},
       "invalid argument for flag `--timeout' (expected a whole number of seconds from 1 to "
       "2147483): \"-1\""},
      {"help", {"-h"}, {}, ParseKind::Help, Args{}, ""},
      {"help after options, later words not examined",
       {"-d", "--help", "-x", "--debug=1"},
       {},
       ParseKind::Help,
       Args{},
       ""},
      {"help in a group", {"-dh"}, {}, ParseKind::Help, Args{}, ""},
      {"help skips the environment",
       {"-h"},
       {{"VORNALT_DEBUG", "yes"}},
       ParseKind::Help,
       Args{},
       ""},
      {"error before help", {"-x", "-h"}, {}, ParseKind::UnknownFlag, Args{}, "unknown flag `x'"},
  };
  for (const ParseCase& c : cases) {
    // The rows share one test, so a failure is told apart by this name.
    SCOPED_TRACE(c.name);
    // A full path, so the help rows also show that the usage line carries the bare "vornalt".
    std::vector<std::string> words = {"/opt/vornalt/bin/vornalt"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    // Reads the row's map and not the process environment, so variables set on the machine cannot
    // change a result. The call below wraps the lambda in a temporary std::function that lives
    // until the call returns, which is as long as the parser needs it.
    auto getenv = [&c](std::string_view name) -> std::optional<std::string> {
      // The map's ordinary comparison takes no string_view, hence the temporary string.
      auto it = c.env.find(std::string(name));
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    std::ostringstream out, err;
    const ParseOutcome got = parseArgs(words, getenv, 80, out, err);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.message, c.message);
    if (c.kind == ParseKind::Parsed) {
      EXPECT_EQ(got.args, c.want);
    }
    // Also checks that kinds other than Help write nothing here. In "help after options" -d is
    // applied and --help then ends the parse, so "-x" and "--debug=1", each an error on its own,
    // leave no trace. The extra line feed comes from parseArgs, not from helpText.
    EXPECT_EQ(out.str(), c.kind == ParseKind::Help ? std::string(kHelp80) + "\n" : "");
    EXPECT_EQ(err.str(), c.message.empty() ? "" : c.message + "\n");
  }
}

// The table runs at 80, which is also the fallback for a missing width, so it could not tell
// whether the caller's width is passed on. A width of 40 can.
TEST(ParseArgs, HelpUsesTheWidth) {
  const std::vector<std::string> words = {"vornalt", "--help"};
  std::ostringstream out, err;
  // Help ends the parse before the environment pass, so this lookup fills the parameter and is not
  // called.
  const auto none = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
  EXPECT_EQ(parseArgs(words, none, 40, out, err).kind, ParseKind::Help);
  EXPECT_EQ(out.str(), std::string(kHelp40) + "\n");
}

}  // namespace
}  // namespace vornalt
