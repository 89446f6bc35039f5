#include "cmd/vornalt/fatal.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vornalt {

namespace {

std::function<void()>& hook() {
  static std::function<void()> h;
  return h;
}

}  // namespace

std::string fatalLine(const std::tm& local, std::string_view text) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string line = stamp;
  line.append(text).append("\n");
  return line;
}

void onFatal(std::function<void()> h) {
  hook() = std::move(h);
}

void fatal(const Error& error) {
  fatal(std::string_view(error.text()));
}

void fatal(std::string_view text) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // The program is single-threaded, so the shared buffer of localtime is safe here.
  if (const std::tm* t = std::localtime(&now)) local = *t;
  const std::string line = fatalLine(local, text);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  // Taken out first, so a fatal end inside the hook cannot run it again.
  if (auto h = std::exchange(hook(), nullptr)) h();
  // _Exit rather than exit: callers sit deep in the run with live objects that static
  // destructors must not tear down under them, the hook has already shut the logger down,
  // and anything left in the standard output buffer is dropped, as a fatal end prints nothing
  // there.
  std::_Exit(2);
}

}  // namespace vornalt
