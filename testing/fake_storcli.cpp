/*
 * Builds a Runner that records each target, then answers from the script or, when that is empty,
 * from the replies by target.
 */
#include "testing/fake_storcli.h"

namespace vornalt::test {

storcli::Runner FakeStorcli::runner() {
  return [this](const std::string& bin, const std::string& target,
                storcli::CmdRun& run) -> Expected<void> {
    // Taken before the push, so the first run reads script[0].
    const std::size_t turn = calls.size();
    calls.push_back(target);
    run = storcli::CmdRun{bin, storcli::storcliArgs(target), std::nullopt, {}, {}};
    Reply reply{.exit = 1};
    if (!script.empty()) {
      if (turn >= script.size()) {
        return Error{"the fake StorCLI's script has no reply for run " + std::to_string(turn + 1)};
      }
      // A copy, so moving its texts out below leaves the script intact.
      reply = script[turn];
    } else if (const auto it = replies.find(target); it != replies.end()) {
      reply = it->second;
    }
    run.out = std::move(reply.out);
    run.err = std::move(reply.err);
    if (reply.startError) return Error{*reply.startError};
    run.exitStatus = reply.exit;
    return {};
  };
}

}  // namespace vornalt::test
