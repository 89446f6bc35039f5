/*
 * Checks the exact text produced for quoted arguments and whole command lines, and the error text
 * for input that is refused. The tables pair each input with its expected result, so a new edge
 * case is one more row. Only string building is exercised; no process is started.
 */
#include "platform/cmdline.h"

#include <gtest/gtest.h>

namespace vornalt::platform {
namespace {

// In the last row one backslash stands before a quote: 2 * 1 + 1 gives three backslashes, then the
// quote. The row before it ends in two backslashes, which the closing quote turns into four.
TEST(WindowsCommandLine, QuotesArgumentsForTheCRuntimeParser) {
  struct Case {
    std::string arg;
    std::string quoted;
  };
  const Case cases[] = {
      {"show", "show"},
      {"/c0/e252/s1", "/c0/e252/s1"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"\"", "\"\\\"\""},
      // Backslashes are literal unless a quote follows.
      {"C:\\Program Files\\x", "\"C:\\Program Files\\x\""},
      {"C:\\dir\\", "C:\\dir\\"},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
      {"a\\\\ b\\\\", "\"a\\\\ b\\\\\\\\\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteWindowsArg(c.arg), c.quoted) << c.arg;
}

TEST(WindowsCommandLine, JoinsProgramAndArguments) {
  auto line = windowsCommandLine("C:\\Icinga\\deps\\StorCLI\\storcli64.exe",
                                 {"/cALL", "show", "all", "nolog", "J"});
  ASSERT_TRUE(line.ok());
  EXPECT_EQ(*line, "C:\\Icinga\\deps\\StorCLI\\storcli64.exe /cALL show all nolog J");

  // A program path with blanks is quoted as it is; its backslashes need no escapes.
  line = windowsCommandLine("C:\\Program Files\\tool.exe", {"", "a b"});
  ASSERT_TRUE(line.ok());
  EXPECT_EQ(*line, "\"C:\\Program Files\\tool.exe\" \"\" \"a b\"");

  line = windowsCommandLine("tool.exe", {});
  ASSERT_TRUE(line.ok());
  EXPECT_EQ(*line, "tool.exe");
}

TEST(WindowsCommandLine, RejectsWhatCannotBePassed) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
    std::string error;
  };
  // The explicit lengths 7 and 3 keep the embedded NUL; built from the bare literals, the strings
  // would end before it.
  const Case cases[] = {
      {"a\"b.exe", {}, "the program path contains a double quote"},
      {std::string("a\0b.exe", 7), {}, "the program path contains a NUL character"},
      {"a.exe", {"ok", std::string("x\0y", 3)}, "an argument contains a NUL character"},
  };
  for (const auto& c : cases) {
    auto line = windowsCommandLine(c.program, c.args);
    ASSERT_FALSE(line.ok()) << c.error;
    EXPECT_EQ(line.error().text(), c.error);
  }
}

}  // namespace
}  // namespace vornalt::platform
