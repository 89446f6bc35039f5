#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace vornalt::platform {

int stdoutConsoleWidth() {
  winsize ws{};
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return 0;
  return ws.ws_col;
}

// POSIX streams never translate line feeds.
void setBinaryStdio() {}

}  // namespace vornalt::platform
