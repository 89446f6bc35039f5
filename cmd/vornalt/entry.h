#pragma once

#include <string>
#include <vector>

namespace vornalt {

// The whole life of one check process: parses the command words (the first is the program
// name), answers help, version and test requests, assembles the thresholds, runs one check
// and writes the plugin output. Returns the exit status where the run ends by returning;
// the exits with a plugin state and the fatal path end the process inside.
int runEntry(const std::vector<std::string>& words);

// Ends the run through the fatal path for an exception that nothing caught: main calls it from
// its catch block, and it is the terminate handler. The line reads "unexpected exception: "
// and the exception's message, written first as an Err record like every fatal end.
[[noreturn]] void endUncaught() noexcept;

}  // namespace vornalt
