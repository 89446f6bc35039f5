/*
 * Builds a Windows command line as one string and refuses text that the format cannot carry. The
 * program name and the arguments follow different quoting rules, so windowsCommandLine writes the
 * program itself and passes each argument through quoteWindowsArg.
 */
#include "platform/cmdline.h"

namespace vornalt::platform {

std::string quoteWindowsArg(std::string_view arg) {
  // An empty argument must get quotes, or it would vanish between two blanks.
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    return std::string(arg);
  }
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them: then each one is doubled and
    // the quote itself gets one more.
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out.push_back(c);
  }
  // The closing quote comes next, so a trailing run is doubled; a single backslash would escape
  // that quote.
  out.append(2 * backslashes, '\\');
  out.push_back('"');
  return out;
}

Expected<std::string> windowsCommandLine(std::string_view program,
                                         const std::vector<std::string>& args) {
  if (program.find('\0') != std::string_view::npos) {
    return Error{"the program path contains a NUL character"};
  }
  if (program.find('"') != std::string_view::npos) {
    return Error{"the program path contains a double quote"};
  }
  std::string line;
  if (program.empty() || program.find_first_of(" \t") != std::string_view::npos) {
    line.append("\"").append(program).append("\"");
  } else {
    line.append(program);
  }
  for (const auto& arg : args) {
    if (arg.find('\0') != std::string::npos) {
      return Error{"an argument contains a NUL character"};
    }
    line.push_back(' ');
    line.append(quoteWindowsArg(arg));
  }
  return line;
}

}  // namespace vornalt::platform
