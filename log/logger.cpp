/*
 * Builds message texts and hands them to a sink. The severity methods end in Logger::write, which
 * drops or formats a record and passes it on with the place of the call. Logger::create gets the
 * sink from the factory.
 */
#include "log/logger.h"

namespace vornalt {

std::string formatMessage(std::string_view format, std::span<const LogValue> values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A "%" at the very end sees '\0', which is no verb, and so is copied as plain text.
    const char verb = i + 1 < format.size() ? format[i + 1] : '\0';
    if (c != '%' || (verb != 'v' && verb != 's' && verb != 'd' && verb != '%')) {
      out += c;
      continue;
    }
    ++i;
    if (verb == '%') {
      out += '%';
    } else if (next >= values.size()) {
      out.append("%!").append(1, verb).append("(MISSING)");
    } else {
      // A "%d" given text still uses up its value, so later verbs keep their own.
      const LogValue& v = values[next++];
      if (verb == 'd' && !v.isInteger()) {
        out.append("%!d(").append(v.text()).append(")");
      } else {
        out += v.text();
      }
    }
  }
  if (next < values.size()) {
    out += "%!(EXTRA ";
    for (std::size_t k = next; k < values.size(); ++k) {
      if (k > next) out += ", ";
      out += values[k].text();
    }
    out += ")";
  }
  return out;
}

Expected<Logger> Logger::create(const LoggerSettings& settings, const LogSinkFactory& factory) {
  LogSinkOptions options;
  options.source = settings.source;
  options.flags = settings.flags;
  options.candidateFiles = settings.candidateFiles;
  options.file = settings.file;
  auto sink = factory(options);
  if (!sink) return sink.error();
  Logger l;
  // Sink and debug flag must both be set before the first record, or it would be dropped.
  l.sink_ = std::move(*sink);
  l.debug_ = settings.debug;
  l.debug("Logger: writing to the %v sink for source %v", l.sink_->describe(), settings.source);
  return l;
}

Expected<void> Logger::setup() {
  if (!sink_) return {};
  return sink_->setup();
}

Expected<void> Logger::shutdown() {
  if (!sink_) return {};
  return sink_->shutdown();
}

void Logger::write(Severity severity, const LogFormat& format,
                   std::initializer_list<LogValue> values) {
  // Also covers a logger that was moved from, whose sink_ is null.
  if (!sink_ || (severity == Severity::Debug && !debug_)) return;
  const std::string text =
      values.size() == 0 ? std::string(format.text)
                         : formatMessage(format.text, std::span(values.begin(), values.size()));
  (void)sink_->write(severity, text, format.where);
}

Logger& logger() {
  // Made on the first call and shared by all callers.
  static Logger instance;
  return instance;
}

}  // namespace vornalt
