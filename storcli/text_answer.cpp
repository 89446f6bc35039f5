/*
 * Recognises command output that is plain text instead of JSON and turns it into an error.
 * textAnswerError asks textAnswerLine for the telling line and, if there is one, quotes it after
 * the arguments of the run joined by blanks.
 */
#include "storcli/text_answer.h"

#include <string>

#include "util/text.h"

namespace vornalt::storcli {

namespace {

// Whether line is "key = value" for key, with any blanks around the "=".
bool isKeyLine(std::string_view line, std::string_view key) {
  if (!line.starts_with(key)) return false;
  const std::string_view rest = trimSpace(line.substr(key.size()));
  // This is what rejects "StatusCode = 3" for the key "Status": the rest begins with "Code", not
  // "=".
  return rest.starts_with('=');
}

}  // namespace

std::optional<std::string_view> textAnswerLine(std::string_view out) {
  const std::string_view body = trimSpace(out);
  if (body.empty() || body.front() == '{' || body.front() == '[') return std::nullopt;
  std::optional<std::string_view> status, description;
  while (!out.empty()) {
    const std::size_t end = out.find('\n');
    // trimSpace drops the carriage return of a Windows line end too.
    const std::string_view line = trimSpace(out.substr(0, end));
    // npos needs its own case: npos + 1 wraps to 0, which would remove nothing and loop forever on
    // a last line without a newline.
    out.remove_prefix(end == std::string_view::npos ? out.size() : end + 1);
    // The first line of each key wins, and the loop runs to the end because the two may come in
    // either order.
    if (!status && isKeyLine(line, "Status")) status = line;
    if (!description && isKeyLine(line, "Description")) description = line;
  }
  if (!status) return std::nullopt;
  return description ? description : status;
}

std::optional<Error> textAnswerError(const CmdRun& run) {
  const std::optional<std::string_view> line = textAnswerLine(run.out);
  if (!line) return std::nullopt;
  std::string command;
  for (const std::string& a : run.args) {
    if (!command.empty()) command += ' ';
    command += a;
  }
  return Error{"StorCLI answered \"" + command + "\" with text, not JSON: " + std::string(*line)};
}

}  // namespace vornalt::storcli
