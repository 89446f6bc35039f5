#pragma once

namespace vornalt::platform {

// The maximum window width of the console behind standard output, or 0 when standard output
// is not a console or reports no width.
int stdoutConsoleWidth();

// Puts standard output and standard error into binary mode where the C runtime would
// otherwise translate line feeds; the program writes its own CR LF.
void setBinaryStdio();

}  // namespace vornalt::platform
