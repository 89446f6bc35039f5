#pragma once

// StorCLI2 answers a command it does not know with lines of text even when asked for JSON:
//
//   CLI Version = 008.0005.0000.0010 Feb 22, 2023
//   Status = Failure
//   Description = syntax error, unexpected TOKEN_OBJ_CV
//
// Such an answer is no report at all; it fails the fetch with the line that says why, before
// the JSON parser would fail at its first byte.

#include <optional>
#include <string_view>

#include "storcli/run.h"
#include "util/expected.h"

namespace vornalt::storcli {

// The line of a text answer that says why, without its line end: the "Description = ..."
// line, else the "Status = ..." line. None for output that is no text answer: output that
// starts (after white space) with "{" or "[", and output without a "Status = " line, which is
// left to the JSON parser.
std::optional<std::string_view> textAnswerLine(std::string_view out);

// The error of a run that answered with text, quoting the command and the line, e.g.
//   StorCLI answered "/cALL/cv show all nolog J" with text, not JSON: Description = syntax
//   error, unexpected TOKEN_OBJ_CV
// None when its output is no text answer.
std::optional<Error> textAnswerError(const CmdRun& run);

}  // namespace vornalt::storcli
