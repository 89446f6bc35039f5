// A child process for the process-runner tests; its first argument picks what it does.
//   args ...          writes each further argument followed by a NUL byte to stdout
//   spew OUT ERR RC   writes OUT bytes to stdout and ERR bytes to stderr in alternating
//                     chunks, then exits with RC
//   stdin             writes the number of bytes it can read from stdin
//   text              writes "a\nb\r\n" to stdout and stderr
//   width             writes the console width of stdout
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/args.h"
#include "platform/console.h"

using vornalt::platform::commandLineArgs;

namespace {

int spew(long outBytes, long errBytes, int status) {
  const std::string chunk(4096, 'x');
  while (outBytes > 0 || errBytes > 0) {
    const long o = std::min<long>(outBytes, static_cast<long>(chunk.size()));
    const long e = std::min<long>(errBytes, static_cast<long>(chunk.size()));
    std::fwrite(chunk.data(), 1, static_cast<std::size_t>(o), stdout);
    std::fflush(stdout);
    std::fwrite(chunk.data(), 1, static_cast<std::size_t>(e), stderr);
    std::fflush(stderr);
    outBytes -= o;
    errBytes -= e;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = commandLineArgs(argc, argv);
  const std::string mode = args.size() > 1 ? args[1] : "";
  if (mode != "text") vornalt::platform::setBinaryStdio();
  if (mode == "args") {
    for (std::size_t i = 2; i < args.size(); ++i)
      std::fwrite(args[i].c_str(), 1, args[i].size() + 1, stdout);
    return 0;
  }
  if (mode == "spew" && args.size() == 5) {
    return spew(std::atol(args[2].c_str()), std::atol(args[3].c_str()), std::atoi(args[4].c_str()));
  }
  if (mode == "stdin") {
    long n = 0;
    while (std::getchar() != EOF) ++n;
    std::printf("%ld", n);
    return 0;
  }
  if (mode == "text") {
    if (args.size() > 2 && args[2] == "binary") vornalt::platform::setBinaryStdio();
    std::fputs("a\nb\r\n", stdout);
    std::fputs("a\nb\r\n", stderr);
    return 0;
  }
  if (mode == "width") {
    std::printf("%d", vornalt::platform::stdoutConsoleWidth());
    return 0;
  }
  std::fputs("unknown mode\n", stderr);
  return 100;
}
