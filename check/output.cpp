#include "check/output.h"

#include <cstdint>
#include <variant>

#include "util/text.h"

namespace vornalt {

namespace {

void appendValue(std::string& out, const MetricValue& v, const std::optional<std::string>& unit) {
  out += v.Text();
  if (unit) out += *unit;
}

void appendStatusLine(std::string& out, icingaStatus state, const Result& r) {
  out += StatusToString(state);
  out += ": ";
  if (r.Path) {
    out += *r.Path;
    out += ' ';
  }
  out += r.Name;
  out += " (";
  appendValue(out, r.Current, r.Unit);
  out += ')';
  const MetricValue target = r.TargetByLevel(state);
  if (!target.IsEmpty() && !r.SuppressTarget) {
    out += ' ';
    out += r.Msg;
    out += ' ';
    appendValue(out, target, r.Unit);
  }
  out += '\n';
}

bool isInteger(const MetricValue& v) {
  return std::holds_alternative<std::int64_t>(v.Value());
}

// Agents accept a performance value only when it is a number, so only integer results get a
// field; an integer 0 is a real reading (a counter at 0), printed like any other.
void appendPerfField(std::string& out, const Result& r) {
  if (!isInteger(r.Current)) return;
  out += " '";
  out += r.Label();
  out += "'=";
  for (const MetricValue* v : {&r.Current, &r.TargetWarn, &r.TargetCrit}) {
    if (v != &r.Current) out += ';';
    if (isInteger(*v)) appendValue(out, *v, r.Unit);
  }
  out += ";;";
}

}  // namespace

std::string renderStatusText(const Status& s) {
  if (s.State == IcingaStatusUnknown) return "UNKNOWN - No thresholds configured!";

  const auto byLevel = s.ResultMap();
  std::string lines;
  for (icingaStatus state : Status::ResultOrder()) {
    const auto it = byLevel.find(state);
    if (it == byLevel.end()) continue;
    for (const Result& r : it->second) appendStatusLine(lines, state, r);
  }

  std::string crlf;
  crlf.reserve(lines.size() + lines.size() / 16);
  for (char c : lines) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return std::string(trimSpace(crlf));
}

std::string renderPerfData(const Status& s) {
  std::string out = " |";
  if (s.Results) {
    for (const Result& r : *s.Results) appendPerfField(out, r);
  }
  out += '\n';
  return out;
}

std::string renderOutput(const Status& s) {
  return renderStatusText(s) + renderPerfData(s);
}

}  // namespace vornalt
