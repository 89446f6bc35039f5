#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"

namespace vornalt::platform {

// One argument written so that the Microsoft C runtime's argument parser (and
// CommandLineToArgvW) reads it back unchanged: as it is when it is non-empty and holds no
// blank, tab, line break or double quote; otherwise between double quotes, with each quote
// and the backslashes before a quote or the closing quote escaped.
std::string quoteWindowsArg(std::string_view arg);

// The command line that starts program with args: the program name, quoted with plain
// double quotes when needed (Windows parses it without backslash escapes), then each argument
// quoted by quoteWindowsArg, all separated by single blanks. Fails when any part contains a
// NUL character or the program name contains a double quote, since neither can be passed.
Expected<std::string> windowsCommandLine(std::string_view program,
                                         const std::vector<std::string>& args);

}  // namespace vornalt::platform
