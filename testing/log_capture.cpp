/*
 * Replaces the process logger with one whose sink appends each record to the capture's lines, and
 * puts a default-constructed Logger back on destruction.
 */
#include "testing/log_capture.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "log/logger.h"

namespace vornalt::test {

namespace {

struct CaptureSink : LogSink {
  explicit CaptureSink(std::vector<std::string>& lines) : lines_(lines) {}
  Expected<void> setup() override { return {}; }
  Expected<void> write(Severity s, std::string_view m, const SourceLocation&) override {
    const char* level = s == Severity::Debug     ? "debug"
                        : s == Severity::Warning ? "warning"
                        : s == Severity::Err     ? "err"
                                                 : "other";
    lines_.push_back(std::string(level) + "|" + std::string(m));
    return {};
  }
  Expected<void> shutdown() override { return {}; }
  std::string describe() const override { return "capture"; }

 private:
  // Refers to the vector inside the LogCapture, so the sink must not be written to after that
  // object is gone. The destructor keeps this by replacing the logger in its body, which runs
  // before the member lines is destroyed.
  std::vector<std::string>& lines_;
};

}  // namespace

LogCapture::LogCapture() {
  LoggerSettings settings;
  // Debug records are wanted in lines too.
  settings.debug = true;
  auto made =
      Logger::create(settings, [this](const LogSinkOptions&) -> Expected<std::unique_ptr<LogSink>> {
        return std::unique_ptr<LogSink>(std::make_unique<CaptureSink>(lines));
      });
  if (!made) std::abort();  // a capture sink cannot fail to set up
  logger() = std::move(*made);
  lines.clear();  // the logger's own first record
}

LogCapture::~LogCapture() {
  logger() = Logger();
}

}  // namespace vornalt::test
