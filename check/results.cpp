/*
 * Provides the operations on values and results that the renderer builds on, and the rules that
 * turn numbers into levels. Text is appended to the caller's string, so a whole output can grow in
 * one buffer. applyThresholds stores the targets and level that targetByLevel and overallState
 * read.
 */
#include "check/results.h"

#include <charconv>

#include "util/text.h"

namespace vornalt {

std::string_view statusWord(IcingaStatus s) {
  switch (s) {
    case IcingaStatus::Ok:
      return "OK";
    case IcingaStatus::Warn:
      return "WARN";
    case IcingaStatus::Crit:
      return "CRITICAL";
    case IcingaStatus::Unknown:
      return "UNKNOWN";
  }
  return "";
}

std::string MetricValue::text() const {
  std::string s;
  appendText(s);
  return s;
}

void MetricValue::appendText(std::string& out) const {
  struct Printer {
    std::string& out;
    void operator()(std::monostate) const { out += "<no value>"; }
    void operator()(std::int64_t v) const {
      // The longest 64-bit value takes 20 characters, sign included, so the conversion cannot run
      // out of room. It writes no terminating null, hence the append by range.
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
      out.append(digits, end);
    }
    void operator()(const std::string& v) const { out += v; }
    void operator()(bool v) const { out += v ? "true" : "false"; }
  };
  std::visit(Printer{out}, v_);
}

// Zero and false count as empty too, which keeps such targets off the status line; performance
// fields test for an integer instead and print 0.
bool MetricValue::isEmpty() const {
  struct Empty {
    bool operator()(std::monostate) const { return true; }
    bool operator()(std::int64_t v) const { return v == 0; }
    bool operator()(const std::string& v) const { return v.empty(); }
    bool operator()(bool v) const { return !v; }
  };
  return std::visit(Empty{}, v_);
}

std::string Result::label() const {
  std::string text;
  appendLabel(text);
  return text;
}

// Only the name is changed: "/c0/bbu" and "BBU temperature" give "/c0/bbu_bbu_temperature".
void Result::appendLabel(std::string& out) const {
  if (Path) {
    out += *Path;
    out += '_';
  }
  for (const char c : Name) out += c == ' ' ? '_' : lowerAscii(c);
}

const MetricValue& Result::targetByLevel(IcingaStatus level) const {
  // Static because a reference to it is returned and must outlive the call.
  static const MetricValue kNone;
  switch (level) {
    case IcingaStatus::Warn:
      return TargetWarn;
    case IcingaStatus::Crit:
      return TargetCrit;
    default:
      return kNone;
  }
}

// Targets are stored even when the value is no integer. Comparison is strict: with targets 40 and
// 45, a value of 45 is WARN and 47 CRITICAL.
void applyThresholds(Result& r, std::optional<std::int64_t> warn,
                     std::optional<std::int64_t> crit) {
  const auto* current = std::get_if<std::int64_t>(&r.Current.value());
  if (warn) {
    r.TargetWarn = *warn;
    if (current && *current > *warn) {
      r.Msg = "is greater than";
      r.Level = IcingaStatus::Warn;
    }
  }
  // Critical runs second so that it wins when both targets are exceeded.
  if (crit) {
    r.TargetCrit = *crit;
    if (current && *current > *crit) {
      r.Msg = "is greater than";
      r.Level = IcingaStatus::Crit;
    }
  }
}

std::optional<std::int64_t> signedThreshold(std::optional<std::uint64_t> v) {
  if (!v) return std::nullopt;
  // Larger values are capped, since a plain cast would turn them negative and make ordinary
  // readings exceed them.
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(*v > max ? max : *v);
}

IcingaStatus overallState(const std::vector<Result>& results) {
  if (results.empty()) return IcingaStatus::Unknown;
  IcingaStatus state = IcingaStatus::Ok;
  for (const Result& r : results) {
    if (r.Level == IcingaStatus::Crit) return IcingaStatus::Crit;
    // No early return here, as a later result may still be CRITICAL.
    if (r.Level == IcingaStatus::Warn) state = IcingaStatus::Warn;
  }
  return state;
}

}  // namespace vornalt
