#pragma once

namespace vornalt::platform {

// The maximum window width of the console behind standard output, or 0 when standard output
// is not a console or reports no width.
int stdoutConsoleWidth();

// Puts standard output and standard error into binary mode where the C runtime would
// otherwise translate line feeds; the program writes its own CR LF.
void setBinaryStdio();

// Called first thing in main, before anything opens a file. On POSIX, each of the descriptors
// 0 to 2 that is closed is taken by the null device opened for reading only: no file opened
// later gets its number, and a write to it still fails as on the closed descriptor. SIGPIPE is
// ignored, so a reader that went away is a write error rather than the death of the process.
// Windows needs neither.
void guardStandardStreams();

}  // namespace vornalt::platform
