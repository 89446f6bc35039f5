#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "util/source_location.h"

#include "log/sink.h"
#include "util/expected.h"

namespace vornalt {

// One value of a log message: its plain text, and for integers the number (for "%d").
class LogValue {
 public:
  LogValue(std::string_view text) : text_(text) {}       // NOLINT: implicit by design
  LogValue(const Error& error) : text_(error.text()) {}  // NOLINT
  template <std::integral I>
  requires(!std::same_as<I, bool>) LogValue(I n)
      : text_(std::to_string(n)), integer_(true) {}  // NOLINT

  const std::string& text() const { return text_; }
  bool isInteger() const { return integer_; }

 private:
  std::string text_;
  bool integer_ = false;
};

// Formats a message: "%v" and "%s" print a value's text, "%d" an integer in decimal and "%%"
// a percent sign; any other "%" stays as it is. Faults show in the text instead of failing:
// a verb without a value prints "%!v(MISSING)", "%d" of a non-integer "%!d(text)", and
// values left over are appended as "%!(EXTRA text, ...)".
std::string formatMessage(std::string_view format, std::span<const LogValue> values);

// A message format and the place of the logging call, taken where the format is passed.
struct LogFormat {
  template <class S>
  requires std::convertible_to<const S&, std::string_view> LogFormat(
      const S& s,  // NOLINT: implicit by design
      SourceLocation loc = SourceLocation::current())
      : text(s), where(loc) {}

  std::string_view text;
  SourceLocation where;
};

// Settings of a logger.
struct LoggerSettings {
  bool debug = false;                       // debug records are written only when on
  std::string source;                       // e.g. "Vornalt"
  int flags = 0;                            // LogFlags for line-oriented sinks
  std::vector<std::string> candidateFiles;  // log files the sink probes first
  std::string file;                         // a log file asked for by the user; empty: none
};

// Makes the sink of a logger; createLogSink outside tests.
using LogSinkFactory = std::function<Expected<std::unique_ptr<LogSink>>(const LogSinkOptions&)>;

// A leveled logger over a sink, with the three severities the program writes. A message written
// without values is taken verbatim (a "%" stays); with values it goes through
// formatMessage(). Errors of writes are ignored: a record that cannot be written is lost.
class Logger {
 public:
  // A logger without a sink: writes nothing.
  Logger() = default;

  // Creates the sink (already set up) and, with debug on, writes the first record naming the
  // sink's kind and the source.
  static Expected<Logger> create(const LoggerSettings& settings, const LogSinkFactory& factory);

  // Sets the sink up again (reopens it).
  Expected<void> setup();
  // Closes the sink; later records are lost.
  Expected<void> shutdown();

  bool debugEnabled() const { return debug_; }

  template <class... V>
  void err(LogFormat f, const V&... v) {
    write(Severity::Err, f, {LogValue(v)...});
  }
  template <class... V>
  void warning(LogFormat f, const V&... v) {
    write(Severity::Warning, f, {LogValue(v)...});
  }
  // Does nothing while debug is off; the values are not even turned into text then.
  template <class... V>
  void debug(LogFormat f, const V&... v) {
    if (!debug_) return;
    write(Severity::Debug, f, {LogValue(v)...});
  }

 private:
  // Writes one record at severity (debug records only with debug on).
  void write(Severity severity, const LogFormat& format, std::initializer_list<LogValue> values);

  std::unique_ptr<LogSink> sink_;
  bool debug_ = false;
};

// The process-wide logger of the entry flow and the check; writes nothing until the entry
// flow assigns the one it created.
Logger& logger();

}  // namespace vornalt
