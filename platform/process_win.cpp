#include <cstdio>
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

}  // namespace

Expected<void> runProcess(const std::string& program, const std::vector<std::string>& args,
                          ProcessOutput& out) {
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

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul.get();
  startup.hStdOutput = outWrite.get();
  startup.hStdError = errWrite.get();
  PROCESS_INFORMATION info{};
  // The program is taken as the exact path given: no search along PATH, no ".exe" added.
  if (!CreateProcessW(app.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &info)) {
    return Error{program + ": " + lastErrorText()};
  }
  Handle process(info.hProcess), thread(info.hThread);
  // Only the child may hold the write ends now, or the reads below would never see the end.
  outWrite.close();
  errWrite.close();
  nul.close();

  // Both pipes are read at once: a child that fills one while we wait on the other would
  // otherwise block for ever. A pipe that fails is closed, so that the child is not left
  // blocked writing into it.
  Expected<void> errResult;
  std::thread errReader;
  try {
    errReader = std::thread([&] {
      errResult = drain(errRead.get(), out.err);
      if (!errResult) errRead.close();
    });
  } catch (const std::system_error& e) {
    errRead.close();
    errResult = Error{std::string("starting a thread to read the process's errors: ") + e.what()};
  }
  Expected<void> outResult = drain(outRead.get(), out.out);
  if (!outResult) outRead.close();
  if (errReader.joinable()) errReader.join();

  if (WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0) {
    return Error{"waiting for " + program + ": " + lastErrorText()};
  }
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
