#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "util/expected.h"

namespace vornalt {

// The fatal path's line for a local time: "2006/01/02 15:04:05 <text>" and a line feed.
std::string fatalLine(const std::tm& local, std::string_view text);

// Arranges hook to run on the fatal path before the process ends; the entry flow puts the
// logger's shut-down here once the logger is set up. An empty function disarms it.
void onFatal(std::function<void()> hook);

// Writes the fatal line for error to standard error, runs the arranged hook and ends the
// process with exit status 2 (CRITICAL to a monitoring agent).
[[noreturn]] void fatal(const Error& error);
[[noreturn]] void fatal(std::string_view text);

}  // namespace vornalt
