// A floor for a check as a process that must ask StorCLI: runs the given StorCLI with each of
// the six argument vectors a check uses, reads what it writes and parses it with simdjson,
// nothing else. bench/ratios.py runs it beside the plugin, next to parse-only.
//
//   spawn-parse STORCLI

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <simdjson.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "storcli/run.h"
#include "storcli/targets.h"

extern char** environ;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: spawn-parse STORCLI\n");
    return 2;
  }
  // The argument vectors of a check over all devices, from the code that builds them.
  std::vector<std::vector<std::string>> runs;
  for (const auto& targets :
       {vornalt::storcli::ctrlTargets({}), vornalt::storcli::enclosureTargets({}),
        vornalt::storcli::slotTargets({}), vornalt::storcli::bbuTargets({}),
        vornalt::storcli::cvTargets({})}) {
    for (const std::string& target : targets) runs.push_back(vornalt::storcli::storcliArgs(target));
  }
  runs.push_back(vornalt::storcli::storcliArgs(""));
  simdjson::dom::parser parser;
  for (const auto& run : runs) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args{argv[1]};
    // posix_spawn takes them as char* but does not write to them.
    for (const std::string& a : run) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], &actions, nullptr, args.data(), environ) != 0) return 1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Straight into one buffer that doubles as it fills, with simdjson's padding kept free
    // behind the text: no bounce buffer and no padded copy.
    std::size_t size = 0;
    std::size_t capacity = 1 << 20;
    std::unique_ptr<char, decltype(&std::free)> bytes(static_cast<char*>(std::malloc(capacity)),
                                                      &std::free);
    for (;;) {
      if (capacity - size < 65536 + simdjson::SIMDJSON_PADDING) {
        capacity *= 2;
        bytes.reset(static_cast<char*>(std::realloc(bytes.release(), capacity)));
      }
      if (!bytes) return 1;
      const ssize_t got = ::read(out[0], bytes.get() + size, 65536);
      if (got <= 0) break;
      size += static_cast<std::size_t>(got);
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    simdjson::dom::element doc;
    if (parser.parse(bytes.get(), size, false).get(doc) != simdjson::SUCCESS) {
      std::fprintf(stderr, "spawn-parse: cannot parse what %s %s says\n", argv[1], run[0].c_str());
      return 1;
    }
  }
  return 0;
}
