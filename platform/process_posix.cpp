#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/process.h"
#include "util/text.h"

extern char** environ;

namespace vornalt::platform {

namespace {

// Error texts follow the common "what path: reason" form with the reason in lower case,
// e.g. "fork/exec /x/storcli64: no such file or directory".
Error sysError(const std::string& what, const std::string& program, int err) {
  std::string reason = std::strerror(err);
  if (!reason.empty()) reason[0] = lowerAscii(reason[0]);
  return Error{what + " " + program + ": " + reason};
}

// Owns one file descriptor.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }

  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int* receive() { return &fd_; }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read, write;
};

int makePipe(Pipe& p) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
  *p.read.receive() = fds[0];
  *p.write.receive() = fds[1];
  return 0;
}

class FileActions {
 public:
  FileActions() { ok_ = ::posix_spawn_file_actions_init(&fa_) == 0; }
  ~FileActions() {
    if (ok_) ::posix_spawn_file_actions_destroy(&fa_);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  bool ok() const { return ok_; }
  posix_spawn_file_actions_t* get() { return &fa_; }

 private:
  posix_spawn_file_actions_t fa_;
  bool ok_ = false;
};

// Reads both pipes until both reach end of file. Reading them together is what keeps a child
// that fills one pipe while the other is being drained from blocking for ever.
int drain(Fd& out, Fd& err, std::string& outText, std::string& errText) {
  char buf[65536];
  while (out.open() || err.open()) {
    pollfd fds[2];
    nfds_t n = 0;
    Fd* owners[2];
    std::string* sinks[2];
    if (out.open()) {
      fds[n] = {out.get(), POLLIN, 0};
      owners[n] = &out;
      sinks[n++] = &outText;
    }
    if (err.open()) {
      fds[n] = {err.get(), POLLIN, 0};
      owners[n] = &err;
      sinks[n++] = &errText;
    }
    if (::poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
      if (got > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(got));
      } else if (got == 0) {
        owners[i]->reset();
      } else if (errno != EINTR && errno != EAGAIN) {
        return errno;
      }
    }
  }
  return 0;
}

}  // namespace

// The program path is used as given (no search along PATH). A child killed by a signal has no
// exit status of its own; it is reported like a shell does, as 128 plus the signal number, so
// the run still counts as one that ended with a failure, and the signal is named in `crash`.
Expected<void> runProcess(const std::string& program, const std::vector<std::string>& args,
                          ProcessOutput& out) {
  out = ProcessOutput{};
  Pipe outPipe, errPipe;
  if (int e = makePipe(outPipe); e != 0) return sysError("pipe for", program, e);
  if (int e = makePipe(errPipe); e != 0) return sysError("pipe for", program, e);

  FileActions fa;
  if (!fa.ok()) return sysError("fork/exec", program, ENOMEM);
  int rc = ::posix_spawn_file_actions_addopen(fa.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (rc == 0)
    rc = ::posix_spawn_file_actions_adddup2(fa.get(), outPipe.write.get(), STDOUT_FILENO);
  if (rc == 0)
    rc = ::posix_spawn_file_actions_adddup2(fa.get(), errPipe.write.get(), STDERR_FILENO);
  // Descriptors the rest of the process opened without close-on-exec stay out of the child.
  if (rc == 0) rc = ::posix_spawn_file_actions_addclosefrom_np(fa.get(), STDERR_FILENO + 1);
  if (rc != 0) return sysError("fork/exec", program, rc);

  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  rc = ::posix_spawn(&pid, program.c_str(), fa.get(), nullptr, argv.data(), environ);
  if (rc != 0) return sysError("fork/exec", program, rc);

  // The parent keeps only the read ends, so end of file arrives once the child is gone.
  outPipe.write.reset();
  errPipe.write.reset();
  int readErr = drain(outPipe.read, errPipe.read, out.out, out.err);
  // Closing first lets a child that still writes end on SIGPIPE instead of blocking the wait.
  outPipe.read.reset();
  errPipe.read.reset();

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return sysError("wait", program, errno);
  }
  if (WIFEXITED(status)) {
    out.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    out.exitStatus = 128 + WTERMSIG(status);
    out.crash = "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  }
  if (readErr != 0) return sysError("read output of", program, readErr);
  return {};
}

}  // namespace vornalt::platform
