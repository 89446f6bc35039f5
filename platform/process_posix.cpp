#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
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

int makePipe(Pipe& p, int flags = 0) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | flags) != 0) return errno;
  *p.read.receive() = fds[0];
  *p.write.receive() = fds[1];
  return 0;
}

// The signals that end a check while StorCLI runs: the agent's timeout (SIGTERM), an
// interrupt or a hang-up from a terminal.
struct StopSignal {
  int number;
  const char* name;
};
constexpr StopSignal kStopSignals[] = {
    {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
constexpr int kWatched[] = {SIGCHLD, SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t kWatchedCount = sizeof kWatched / sizeof kWatched[0];

volatile sig_atomic_t gWakeFd = -1;
volatile sig_atomic_t gStopSignal = 0;

// Only notes the signal and wakes the wait through the self-pipe; the runner does the rest.
void onSignal(int sig) {
  const int saved = errno;
  if (sig != SIGCHLD) gStopSignal = sig;
  const char byte = 0;
  if (gWakeFd >= 0) {
    ssize_t ignored = ::write(gWakeFd, &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

// Catches the end of the child and the stop signals while one child runs, and puts the
// previous handlers back afterwards. Outside a run the signals keep their usual effect: there
// is no child then that could be left behind.
class SignalWatch {
 public:
  SignalWatch() = default;
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  ~SignalWatch() {
    if (!installed_) return;
    for (std::size_t i = 0; i < kWatchedCount; ++i) ::sigaction(kWatched[i], &old_[i], nullptr);
    ::sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
    gWakeFd = -1;
  }

  // 0 or the errno of the failure.
  int install() {
    if (int e = makePipe(wake_, O_NONBLOCK); e != 0) return e;
    gStopSignal = 0;
    gWakeFd = wake_.write.get();
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigset_t unblock;
    sigemptyset(&unblock);
    for (std::size_t i = 0; i < kWatchedCount; ++i) {
      ::sigaction(kWatched[i], &sa, &old_[i]);
      sigaddset(&unblock, kWatched[i]);
    }
    // A mask inherited from whoever started us must not keep the wait from waking.
    ::sigprocmask(SIG_UNBLOCK, &unblock, &oldMask_);
    installed_ = true;
    return 0;
  }

  int wakeFd() const { return wake_.read.get(); }
  void drainWake() {
    char buf[64];
    while (::read(wake_.read.get(), buf, sizeof buf) > 0) {
    }
  }
  // The stop signal received since install(), or nullptr.
  const StopSignal* stopped() const {
    const int sig = gStopSignal;
    for (const StopSignal& s : kStopSignals) {
      if (s.number == sig) return &s;
    }
    return nullptr;
  }

  // For the child between vfork and exec: the dispositions and mask we found.
  void restoreInChild() const {
    for (std::size_t i = 0; i < kWatchedCount; ++i) ::sigaction(kWatched[i], &old_[i], nullptr);
    ::sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
  }

 private:
  Pipe wake_;
  struct sigaction old_[kWatchedCount] {};
  sigset_t oldMask_{};
  bool installed_ = false;
};

// The child's side of the start, between vfork and exec: only async-signal-safe calls that
// change nothing in the memory it shares with us. A failure is reported as its errno through
// the error pipe, which exec closes on success.
[[noreturn]] void execChild(const SignalWatch& signals, pid_t parent, int nullFd, int outFd,
                            int errFd, int reportFd, const char* program, char** argv) {
  signals.restoreInChild();
  // We ignore SIGPIPE; StorCLI gets the default, as it would from a shell.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  ::sigaction(SIGPIPE, &dfl, nullptr);
#ifdef __linux__
  // Dies with us even when an agent kills only our PID. The parent may already be gone
  // before this took effect.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
#else
  (void)parent;
#endif
  int err = 0;
  if (::dup2(nullFd, STDIN_FILENO) < 0 || ::dup2(outFd, STDOUT_FILENO) < 0 ||
      ::dup2(errFd, STDERR_FILENO) < 0) {
    err = errno;
  }
  // The report pipe moves to 3 so that every descriptor above it can be closed: those that
  // the rest of the process opened without close-on-exec stay out of the child.
  if (err == 0 && reportFd != 3) {
    if (::dup2(reportFd, 3) < 0) {
      err = errno;
    } else {
      reportFd = 3;
      ::fcntl(reportFd, F_SETFD, FD_CLOEXEC);
    }
  }
  if (err == 0) {
    ::closefrom(4);
    ::execve(program, argv, environ);
    err = errno;
  }
  ssize_t ignored = ::write(reportFd, &err, sizeof err);
  (void)ignored;
  ::_exit(127);
}

// What standard output reserves when its first bytes arrive. Only the pages the output fills
// are ever touched, so StorCLI's largest reports arrive without the copies (and fresh pages) of
// a growing buffer, and with room behind them for a parser that reads a little past the end.
constexpr std::size_t kOutputReserve = std::size_t{16} << 20;

// One read of what the pipe holds, appended to into, which first reserves reserve bytes.
// Returns what read() returns.
ssize_t readInto(int fd, std::string& into, std::size_t reserve) {
  char chunk[64 * 1024];
  const ssize_t got = ::read(fd, chunk, sizeof chunk);
  if (got <= 0) return got;
  if (into.capacity() < reserve) into.reserve(reserve);
  into.append(chunk, static_cast<std::size_t>(got));
  return got;
}

// Reads whatever the pipe holds now, without waiting for more; a read error goes to readErr.
void readAvailable(Fd& fd, std::string& into, std::size_t reserve, int& readErr) {
  if (!fd.open()) return;
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
  for (;;) {
    const ssize_t got = readInto(fd.get(), into, reserve);
    if (got > 0) continue;
    if (got == 0 || errno == EAGAIN || errno == EWOULDBLOCK) return;
    if (errno != EINTR) {
      readErr = errno;
      return;
    }
  }
}

// Waits for pid to end, through interruptions.
int reap(pid_t pid, int& status) {
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Ends and reaps the child unless the run has reaped it: on a stop signal, at the deadline, on
// a failed wait, and on an exception (memory may run out while the output grows). With a grace
// the child gets SIGTERM and that long to end before SIGKILL.
class ChildGuard {
 public:
  ChildGuard(pid_t pid, std::chrono::milliseconds grace) : pid_(pid), grace_(grace) {}
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;
  ~ChildGuard() {
    if (pid_ <= 0) return;
    int status = 0;
    if (grace_.count() > 0 && ::kill(pid_, SIGTERM) == 0) {
      const auto until = std::chrono::steady_clock::now() + grace_;
      while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
        ::usleep(10000);
      }
    }
    ::kill(pid_, SIGKILL);
    reap(pid_, status);
  }
  void release() { pid_ = 0; }

 private:
  pid_t pid_;
  std::chrono::milliseconds grace_;
};

// The poll timeout in milliseconds until deadline: -1 without one, 0 once it has passed.
int pollTimeout(const std::optional<std::chrono::steady_clock::time_point>& deadline) {
  if (!deadline) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1 << 30));
}

// exec's argument vector: the program, its arguments, a null. Built outside the function that
// calls vfork, where g++ takes the vector's growth for variables the child could clobber.
[[gnu::noinline]] std::vector<char*> execArgv(const std::string& program,
                                              const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

// The program path is used as given (no search along PATH). A child killed by a signal has no
// exit status of its own; it is reported like a shell does, as 128 plus the signal number, so
// the run still counts as one that ended with a failure, and the signal is named in `crash`.
// One run at a time: the signal handling is process-wide.
Expected<void> runProcess(const std::string& program, const std::vector<std::string>& args,
                          ProcessOutput& out, const ProcessLimits& limits) {
  out = ProcessOutput{};
  Pipe outPipe, errPipe, report;
  if (int e = makePipe(outPipe); e != 0) return sysError("pipe for", program, e);
  if (int e = makePipe(errPipe); e != 0) return sysError("pipe for", program, e);
  if (int e = makePipe(report); e != 0) return sysError("pipe for", program, e);
  Fd null(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (!null.open()) return sysError("fork/exec", program, errno);

  std::vector<char*> argv = execArgv(program, args);

  SignalWatch signals;
  if (int e = signals.install(); e != 0) return sysError("pipe for", program, e);
  // Started with vfork, as posix_spawn does, rather than spawned: the parent-death signal can
  // only be asked for in the child. vfork copies no page tables and leaves no copy-on-write
  // faults behind in us, which a fork of a process holding large reports costs six times a
  // check. The child shares our memory until exec, so every signal stays blocked until it has
  // put the old handlers back. StorCLI stays in our process group, which an agent kills as a
  // whole on its timeout.
  const pid_t parent = ::getpid();
  sigset_t all, mask;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &mask);
  const int nullFd = null.get(), outFd = outPipe.write.get(), errFd = errPipe.write.get(),
            reportFd = report.write.get();
  const pid_t pid = ::vfork();
  if (pid == 0) {
    execChild(signals, parent, nullFd, outFd, errFd, reportFd, program.c_str(), argv.data());
  }
  const int forkErr = errno;
  ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  if (pid < 0) return sysError("fork/exec", program, forkErr);

  ChildGuard guard(pid, limits.termGrace);
  int status = 0;
  // The parent keeps only the read ends, so end of file arrives once the child is gone.
  outPipe.write.reset();
  errPipe.write.reset();
  report.write.reset();
  null.reset();
  int startErr = 0;
  ssize_t got;
  while ((got = ::read(report.read.get(), &startErr, sizeof startErr)) < 0 && errno == EINTR) {
  }
  if (got > 0) {
    guard.release();
    reap(pid, status);
    return sysError("fork/exec", program, startErr);
  }

  // Read both pipes together, so that a child filling one while we wait on the other cannot
  // block, until the child has ended. A process that inherited the pipes from it may hold
  // them open long after: what the child wrote is in the pipes by then, and no more is waited
  // for.
  int readErr = 0;
  for (;;) {
    if (const StopSignal* s = signals.stopped()) {
      // The guard kills and reaps the child on the way out.
      return Error{std::string("received ") + s->name + " while waiting for " + program +
                   ", which was killed"};
    }
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      guard.release();
      break;
    }
    if (done < 0 && errno != EINTR) {
      guard.release();
      return sysError("wait", program, errno);
    }

    pollfd fds[3] = {{signals.wakeFd(), POLLIN, 0}, {-1, POLLIN, 0}, {-1, POLLIN, 0}};
    Fd* owners[3] = {nullptr, &outPipe.read, &errPipe.read};
    std::string* sinks[3] = {nullptr, &out.out, &out.err};
    const std::size_t reserves[3] = {0, kOutputReserve, 0};
    fds[1].fd = outPipe.read.get();
    fds[2].fd = errPipe.read.get();
    const int timeout = pollTimeout(limits.deadline);
    if (timeout == 0) {
      // The guard ends the child on the way out.
      out.timedOut = true;
      return Error{"waiting for " + program + ": the time limit passed"};
    }
    if (::poll(fds, 3, timeout) < 0) {
      if (errno == EINTR) continue;
      return sysError("wait", program, errno);
    }
    if (fds[0].revents != 0) signals.drainWake();
    for (int i = 1; i < 3; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      got = readInto(fds[i].fd, *sinks[i], reserves[i]);
      if (got == 0) {
        owners[i]->reset();
      } else if (got < 0 && errno != EINTR && errno != EAGAIN) {
        // Closed, so that a child still writing ends on SIGPIPE instead of blocking.
        readErr = errno;
        owners[i]->reset();
      }
    }
  }
  readAvailable(outPipe.read, out.out, kOutputReserve, readErr);
  readAvailable(errPipe.read, out.err, 0, readErr);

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
