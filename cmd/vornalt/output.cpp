#include "cmd/vornalt/output.h"

#include <array>
#include <cstdint>
#include <variant>

namespace vornalt {

namespace {

// White space beyond ASCII, as UTF-8 byte sequences.
constexpr std::array<std::string_view, 19> kWideSpaces = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Byte length of the white-space character that opens the text, 0 when there is none.
std::size_t leadingSpaceLen(std::string_view text) {
  if (text.empty()) return 0;
  if (isAsciiSpace(text.front())) return 1;
  for (std::string_view w : kWideSpaces) {
    if (text.starts_with(w)) return w.size();
  }
  return 0;
}

// Byte length of the white-space character that closes the text, 0 when there is none. The
// lead bytes of the wide spaces never occur inside another UTF-8 character, so a match at the
// end is a whole character.
std::size_t trailingSpaceLen(std::string_view text) {
  if (text.empty()) return 0;
  if (isAsciiSpace(text.back())) return 1;
  for (std::string_view w : kWideSpaces) {
    if (text.ends_with(w)) return w.size();
  }
  return 0;
}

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

std::string_view trimUnicodeSpace(std::string_view text) {
  while (std::size_t n = leadingSpaceLen(text)) text.remove_prefix(n);
  while (std::size_t n = trailingSpaceLen(text)) text.remove_suffix(n);
  return text;
}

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
  return std::string(trimUnicodeSpace(crlf));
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
