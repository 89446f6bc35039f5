#pragma once

namespace vornalt::sim {

// The first argument that makes the simulator a helper: "--helper SECONDS".
inline constexpr const char* kHelperArg = "--helper";

// Starts a helper process that holds this process's standard output and standard error open
// for seconds and then ends, as a tool that leaves a background process behind does, and
// records its ID. False when it could not be started. One implementation per platform: a fork on
// POSIX, the simulator started again with kHelperArg on Windows.
bool leaveHelper(int seconds);

// Whether this process runs with the rights StorCLI needs: as root (effective user 0) on POSIX.
// Windows is taken as always having them.
bool runsAsRoot();

// This process's ID.
long processId();

// Appends pid and a line feed to the file that STORCLI_SIM_PIDS names, when it is set: tests
// look there for simulator processes that are still running, helpers included.
void recordProcessId(long pid);

}  // namespace vornalt::sim
