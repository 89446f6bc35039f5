/*
 * Checks which outputs count as a text answer, which line is picked from them and how the error
 * built from it reads. The first test drives textAnswerLine through a table of outputs, and the
 * second hands whole runs to textAnswerError.
 */
#include "storcli/text_answer.h"

#include <gtest/gtest.h>

namespace vornalt::storcli {
namespace {

TEST(TextAnswer, TheLineThatSaysWhy) {
  // An absent line means that the output is no text answer. The array case has a proper status
  // line after its "[", so it shows that the first visible character decides before the lines are
  // looked at.
  const struct {
    const char* name;
    std::string out;
    std::optional<std::string> line;
  } cases[] = {
      {"StorCLI2's syntax error",
       "CLI Version = 008.0005.0000.0010 Feb 22, 2023\nStatus = Failure\n"
       "Description = syntax error, unexpected TOKEN_OBJ_CV\n\n",
       "Description = syntax error, unexpected TOKEN_OBJ_CV"},
      {"Windows line ends, leading blank lines",
       "\r\n\r\nCLI Version = 008.0004.0000.0022 Apr 28, 2023\r\nOperating system = Windows\r\n"
       "Controller = 0\r\nStatus = Failure\r\nDescription = syntax error, unexpected "
       "TOKEN_SHOW\r\n",
       "Description = syntax error, unexpected TOKEN_SHOW"},
      {"no description", "Status = Failure\n", "Status = Failure"},
      {"description before status", "Description=bad\nStatus=Failure", "Description=bad"},
      {"blanks before the equals sign", "Status   =   Failure\nDescription  = x",
       "Description  = x"},
      // JSON, however it fails, is left to the JSON parser.
      {"JSON", R"({"Controllers":[]})", std::nullopt},
      {"JSON after white space", "\r\n\t {\"Status = Failure\n", std::nullopt},
      {"a JSON array", "[\nStatus = Failure\n", std::nullopt},
      {"empty", "", std::nullopt},
      {"blank", " \n\r\n", std::nullopt},
      {"text without a status line", "Segmentation fault\nDescription = x\n", std::nullopt},
      {"a status key in other words", "StatusCode = 3\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto line = textAnswerLine(c.out);
    // Presence is compared first, because the comparison below dereferences both sides.
    ASSERT_EQ(line.has_value(), c.line.has_value()) << (line ? *line : "");
    if (line) {
      EXPECT_EQ(*line, *c.line);
    }
  }
}

TEST(TextAnswer, ErrorQuotesTheCommandAndTheLine) {
  // The expected text holds the target and the words that storcliArgs puts after it, but neither
  // the program path nor the 255.
  CmdRun run{"/opt/MegaRAID/storcli2/storcli2", storcliArgs("/cALL/cv"), 255,
             "CLI Version = 008.0004.0000.0022 Apr 28, 2023\nStatus = Failure\n"
             "Description = syntax error, unexpected TOKEN_OBJ_CV\n",
             ""};
  const auto err = textAnswerError(run);
  ASSERT_TRUE(err);
  EXPECT_EQ(err->text(), R"(StorCLI answered "/cALL/cv show all nolog J" with text, not JSON: )"
                         "Description = syntax error, unexpected TOKEN_OBJ_CV");

  // Without a target the quoted command must start at "show" with no blank before it, and without
  // a description the status line is quoted instead.
  run = CmdRun{"storcli2", storcliArgs(""), 1, "Status = Failure\n", ""};
  ASSERT_TRUE(textAnswerError(run));
  EXPECT_EQ(textAnswerError(run)->text(),
            R"(StorCLI answered "show all nolog J" with text, not JSON: Status = Failure)");

  // Only the output changes, the rest of the failed run stays: what was printed decides alone
  // whether there is an error.
  run.out = R"({"Controllers":[]})";
  EXPECT_FALSE(textAnswerError(run));
}

}  // namespace
}  // namespace vornalt::storcli
