#pragma once

#include <string>
#include <vector>

namespace vornalt::platform {

// The command words of the process in UTF-8, the program name first. POSIX hands main() its
// words as they are; on Windows a narrow argv is in the ANSI code page, so the words are
// read from the wide command line instead (args_win.cpp) and argv serves only as a fallback.
std::vector<std::string> commandLineArgs(int argc, char** argv);

}  // namespace vornalt::platform
