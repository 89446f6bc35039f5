/*
 * Splits the wide command line into words and narrows each one, copying argv only when the split
 * fails.
 */
#include "platform/args.h"
#include "platform/win_util.h"

namespace vornalt::platform {

std::vector<std::string> commandLineArgs(int argc, char** argv) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) args.push_back(narrow(words[i]));
  // The words share one block, so one call frees them.
  LocalFree(words);
  return args;
}

}  // namespace vornalt::platform
