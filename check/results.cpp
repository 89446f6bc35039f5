#include "check/results.h"

#include <charconv>

#include "util/text.h"

namespace vornalt {

std::string StatusToString(icingaStatus s) {
  switch (s) {
    case IcingaStatusOK:
      return "OK";
    case IcingaStatusWarn:
      return "WARN";
    case IcingaStatusCrit:
      return "CRITICAL";
    case IcingaStatusUnknown:
      return "UNKNOWN";
    default:
      return "";
  }
}

std::string MetricValue::Text() const {
  std::string s;
  AppendText(s);
  return s;
}

void MetricValue::AppendText(std::string& out) const {
  struct Printer {
    std::string& out;
    void operator()(std::monostate) const { out += "<no value>"; }
    void operator()(std::int64_t v) const {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
      out.append(digits, end);
    }
    void operator()(const std::string& v) const { out += v; }
    void operator()(bool v) const { out += v ? "true" : "false"; }
  };
  std::visit(Printer{out}, v_);
}

bool MetricValue::IsEmpty() const {
  struct Empty {
    bool operator()(std::monostate) const { return true; }
    bool operator()(std::int64_t v) const { return v == 0; }
    bool operator()(const std::string& v) const { return v.empty(); }
    bool operator()(bool v) const { return !v; }
  };
  return std::visit(Empty{}, v_);
}

std::string Result::Label() const {
  std::string label;
  AppendLabel(label);
  return label;
}

void Result::AppendLabel(std::string& out) const {
  if (Path) {
    out += *Path;
    out += '_';
  }
  // Appended whole, then rewritten in place: one character at a time, each append would
  // check the room again.
  const std::size_t from = out.size();
  out += Name.view();
  char* const end = out.data() + out.size();
  for (char* c = out.data() + from; c != end; ++c) *c = *c == ' ' ? '_' : lowerAscii(*c);
}

const MetricValue& Result::TargetByLevel(icingaStatus level) const {
  static const MetricValue kNone;
  switch (level) {
    case IcingaStatusWarn:
      return TargetWarn;
    case IcingaStatusCrit:
      return TargetCrit;
    default:
      return kNone;
  }
}

bool isLast(std::int64_t idx, std::int64_t l) {
  if (l == 0) return true;
  return static_cast<std::uint64_t>(idx) == static_cast<std::uint64_t>(l) - 1;
}

std::int64_t add(std::int64_t oldNum, std::int64_t addlNum) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(oldNum) +
                                   static_cast<std::uint64_t>(addlNum));
}

void applyThresholds(Result& r, std::optional<std::int64_t> warn,
                     std::optional<std::int64_t> crit) {
  const auto* current = std::get_if<std::int64_t>(&r.Current.Value());
  if (warn) {
    r.TargetWarn = *warn;
    if (current && *current > *warn) {
      r.Msg = "is greater than";
      r.Level = IcingaStatusWarn;
    }
  }
  // Critical runs second so that it wins when both targets are exceeded.
  if (crit) {
    r.TargetCrit = *crit;
    if (current && *current > *crit) {
      r.Msg = "is greater than";
      r.Level = IcingaStatusCrit;
    }
  }
}

std::optional<std::int64_t> signedThreshold(std::optional<std::uint64_t> v) {
  if (!v) return std::nullopt;
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(*v > max ? max : *v);
}

icingaStatus overallState(const std::vector<Result>& results) {
  if (results.empty()) return IcingaStatusUnknown;
  icingaStatus state = IcingaStatusOK;
  for (const Result& r : results) {
    if (r.Level == IcingaStatusWarn) state = IcingaStatusWarn;
  }
  for (const Result& r : results) {
    if (r.Level == IcingaStatusCrit) state = IcingaStatusCrit;
  }
  return state;
}

}  // namespace vornalt
