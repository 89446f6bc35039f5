#pragma once

// The one fake StorCLI of the tests: a Runner that answers from replies the test gives.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "storcli/run.h"

namespace vornalt::test {

// One answer of the fake StorCLI: what the process writes and how it ends.
struct Reply {
  int exit = 0;
  std::string out{};
  std::string err{};
  std::optional<std::string> startError{};  // the process never ran: the runner fails with it
};

// Answers each target with its reply, the same each time it is asked; with a script, the runs
// take its replies in turn whatever their target. A target without a reply exits 1 without
// output, as StorCLI does for a controller that is not there; a run past the script's end
// fails, so that a test sees a run it did not expect. Every target asked is recorded.
struct FakeStorcli {
  std::map<std::string, Reply> replies{};
  std::vector<Reply> script{};
  std::vector<std::string> calls{};

  // Valid while this fake lives.
  storcli::Runner runner();
};

}  // namespace vornalt::test
