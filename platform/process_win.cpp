#include <algorithm>
#include <chrono>
#include <cstdio>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "platform/cmdline.h"
#include "platform/process.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

// Owns one handle.
class Handle {
 public:
  explicit Handle(HANDLE h = nullptr) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { close(); }
  HANDLE get() const { return h_; }
  HANDLE* out() { return &h_; }
  void close() {
    if (h_ != nullptr && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_;
};

// Reads a pipe to its end. The end is the broken-pipe error once every writer has closed.
Expected<void> drain(HANDLE pipe, std::string& into) {
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(pipe, buffer, sizeof buffer, &n, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE) return {};
      return Error{"reading the output of the process: " + errorText(error)};
    }
    into.append(buffer, n);
  }
}

// An inheritable write end for the child and a private read end for us.
Expected<void> makePipe(Handle& read, Handle& write) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  if (!CreatePipe(read.out(), write.out(), &sa, 0) ||
      !SetHandleInformation(read.get(), HANDLE_FLAG_INHERIT, 0)) {
    return Error{"creating a pipe: " + lastErrorText()};
  }
  return {};
}

// The wait until deadline in milliseconds: INFINITE without one, 0 once it has passed.
DWORD waitMilliseconds(const std::optional<std::chrono::steady_clock::time_point>& deadline) {
  if (!deadline) return INFINITE;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return 0;
  // INFINITE is 0xFFFFFFFF; anything below it is a real wait.
  return static_cast<DWORD>(std::min<std::chrono::milliseconds::rep>(left.count(), 0x7FFFFFFF));
}

}  // namespace

Expected<void> runProcess(const std::string& program, const std::vector<std::string>& args,
                          ProcessOutput& out, const ProcessLimits& limits) {
  out = ProcessOutput{};
  auto line = windowsCommandLine(program, args);
  if (!line) return line.error();
  const std::wstring app = widen(program);
  std::wstring commandLine = widen(*line);  // CreateProcessW may write into it

  Handle outRead, outWrite, errRead, errWrite;
  if (auto r = makePipe(outRead, outWrite); !r) return r;
  if (auto r = makePipe(errRead, errWrite); !r) return r;
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  Handle nul(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                         OPEN_EXISTING, 0, nullptr));
  if (nul.get() == INVALID_HANDLE_VALUE) return Error{"opening NUL: " + lastErrorText()};

  // StorCLI runs in a job object that kills whatever is in it once the last handle to the job
  // is closed: ours is, also when we are terminated (an agent's timeout), and StorCLI cannot
  // outlive us. It is assigned before the child runs, so anything it starts is inside too.
  Handle job(CreateJobObjectW(nullptr, nullptr));
  if (job.get() == nullptr) return Error{"creating a job object: " + lastErrorText()};
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION jobLimits{};
  jobLimits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &jobLimits,
                               sizeof jobLimits)) {
    return Error{"setting up a job object: " + lastErrorText()};
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul.get();
  startup.hStdOutput = outWrite.get();
  startup.hStdError = errWrite.get();
  PROCESS_INFORMATION info{};
  // The program is taken as the exact path given: no search along PATH, no ".exe" added.
  if (!CreateProcessW(app.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                      CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &info)) {
    return Error{program + ": " + lastErrorText()};
  }
  Handle process(info.hProcess), thread(info.hThread);
  if (!AssignProcessToJobObject(job.get(), process.get()) ||
      ResumeThread(thread.get()) == DWORD(-1)) {
    const std::string reason = lastErrorText();
    TerminateProcess(process.get(), 1);
    return Error{"starting " + program + " in a job object: " + reason};
  }
  // Only the child may hold the write ends now, or the reads below would never see the end.
  outWrite.close();
  errWrite.close();
  nul.close();

  // Both pipes are read at once, each on a thread of its own: a child that fills one while we
  // wait on the other would otherwise block for ever. A pipe that fails is closed, so that
  // the child is not left blocked writing into it.
  Expected<void> outResult, errResult;
  auto reader = [](HANDLE pipe, std::string* into, Expected<void>* result, Handle* owner) {
    // Nothing may leave a thread's function: memory running out while the output grows is
    // the run's error like any other.
    try {
      *result = drain(pipe, *into);
    } catch (const std::bad_alloc&) {
      *result = Error{"reading the output of the process: out of memory"};
    }
    if (!*result) owner->close();
  };
  std::thread outReader, errReader;
  try {
    outReader = std::thread(reader, outRead.get(), &out.out, &outResult, &outRead);
    errReader = std::thread(reader, errRead.get(), &out.err, &errResult, &errRead);
  } catch (const std::system_error& e) {
    // Without its reader a pipe is closed: the child's writes then fail instead of blocking.
    const Error failed{std::string("starting a thread to read the process's output: ") + e.what()};
    if (!outReader.joinable()) {
      outRead.close();
      outResult = failed;
    }
    errRead.close();
    errResult = failed;
  }

  const DWORD waited = WaitForSingleObject(process.get(), waitMilliseconds(limits.deadline));
  const std::string waitError =
      waited == WAIT_OBJECT_0 || waited == WAIT_TIMEOUT ? "" : lastErrorText();
  // The capture ends with StorCLI, not when every process that inherited the pipes from it has
  // closed them: ending the job ends those, and the readers then meet the end of the pipes
  // once they have read what is there. At the deadline it ends StorCLI itself as well.
  TerminateJobObject(job.get(), 1);
  if (outReader.joinable()) outReader.join();
  if (errReader.joinable()) errReader.join();
  if (waited == WAIT_TIMEOUT) {
    // Waited for, so that nothing of the job still runs when the check reports.
    WaitForSingleObject(process.get(), INFINITE);
    out.timedOut = true;
    return Error{"waiting for " + program + ": the time limit passed"};
  }
  if (waited != WAIT_OBJECT_0) return Error{"waiting for " + program + ": " + waitError};

  DWORD code = 0;
  if (!GetExitCodeProcess(process.get(), &code)) {
    return Error{"reading the exit status of " + program + ": " + lastErrorText()};
  }
  out.exitStatus = static_cast<int>(code);
  // An unhandled exception ends a process with its NTSTATUS error code (0xC0000005 for an
  // access violation); programs exit with small numbers, and -1 is 0xFFFFFFFF, not such a code.
  if ((code & 0xF0000000u) == 0xC0000000u) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    out.crash = std::string("crashed (exception ") + hex + ")";
  }
  if (!outResult) return outResult;
  return errResult;
}

}  // namespace vornalt::platform
