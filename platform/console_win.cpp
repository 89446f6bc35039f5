#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/console.h"
#include "platform/win_util.h"

namespace vornalt::platform {

int stdoutConsoleWidth() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // Fails (invalid handle) when standard output is redirected to a pipe or a file.
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
  return info.dwMaximumWindowSize.X;
}

void setBinaryStdio() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// Windows has no SIGPIPE, and a write to a closed standard stream fails there as it should.
void guardStandardStreams() {}

}  // namespace vornalt::platform
