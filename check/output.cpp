#include "check/output.h"

#include <cstdint>
#include <cstring>
#include <variant>

#include "util/text.h"

namespace vornalt {

namespace {

constexpr std::string_view kUnknownPrefix = "UNKNOWN - ";

void appendValue(std::string& out, const MetricValue& v, const std::optional<std::string>& unit) {
  v.appendText(out);
  if (unit) out += *unit;
}

// Turns every line feed from `from` on into CR LF. StorCLI's values hold none, so this is the
// rare path.
void widenLineFeeds(std::string& out, std::size_t from) {
  const std::string tail = out.substr(from);
  out.resize(from);
  for (const char c : tail) {
    if (c == '\n') out += '\r';
    out += c;
  }
}

// One status line, ended by CR LF; a line feed inside a value becomes CR LF as well.
void appendStatusLine(std::string& out, IcingaStatus state, const Result& r) {
  const std::size_t start = out.size();
  out += statusWord(state);
  out += ": ";
  if (r.Path) {
    out += *r.Path;
    out += ' ';
  }
  out += r.Name;
  out += " (";
  appendValue(out, r.Current, r.Unit);
  out += ')';
  const MetricValue& target = r.targetByLevel(state);
  if (!target.isEmpty() && !r.SuppressTarget) {
    out += ' ';
    out += r.Msg;
    out += ' ';
    appendValue(out, target, r.Unit);
  }
  if (std::memchr(out.data() + start, '\n', out.size() - start)) widenLineFeeds(out, start);
  out += "\r\n";
}

// The status text, appended to out: the lines grouped by state, worst first, joined by CR LF,
// and the white space at both ends of the text removed.
void appendStatusText(std::string& out, const Status& s) {
  if (!s.Results) {
    out += kUnknownPrefix;
    out += s.Unjudged;
    return;
  }
  const std::size_t start = out.size();
  if (s.Results) {
    // A run that is UNKNOWN for a report it could not read says so on its first line.
    const auto& order =
        s.State == IcingaStatus::Unknown ? Status::kUnknownOutputOrder : Status::kOutputOrder;
    for (IcingaStatus state : order) {
      for (const Result& r : *s.Results) {
        if (r.Level == state) appendStatusLine(out, state, r);
      }
    }
  }
  const std::string_view text(out.data() + start, out.size() - start);
  const std::string_view kept = trimSpace(text);
  out.resize(start + static_cast<std::size_t>(kept.data() - text.data()) + kept.size());
  out.erase(start, static_cast<std::size_t>(kept.data() - text.data()));
}

bool isInteger(const MetricValue& v) {
  return std::holds_alternative<std::int64_t>(v.value());
}

// Agents accept a performance value only when it is a number, so only integer results get a
// field; an integer 0 is a real reading (a counter at 0), printed like any other. The unit
// belongs to the value alone: the targets are bare numbers in the value's unit, since the
// plugin format's parsers (Icinga 2's among them) drop a target that carries a unit.
void appendPerfField(std::string& out, const Result& r) {
  if (!isInteger(r.Current)) return;
  out += " '";
  r.appendLabel(out);
  out += "'=";
  appendValue(out, r.Current, r.Unit);
  for (const MetricValue* v : {&r.TargetWarn, &r.TargetCrit}) {
    out += ';';
    if (isInteger(*v)) v->appendText(out);
  }
  out += ";;";
}

void appendPerfData(std::string& out, const Status& s) {
  out += " |";
  if (s.Results) {
    for (const Result& r : *s.Results) appendPerfField(out, r);
  }
  out += '\n';
}

// The longest printed form v may have: "<no value>", an int64's 20 characters with its sign,
// the text, or "false".
std::size_t printedBound(const MetricValue& v) {
  struct Bound {
    std::size_t operator()(std::monostate) const { return 10; }
    std::size_t operator()(std::int64_t) const { return 20; }
    std::size_t operator()(const std::string& t) const { return t.size(); }
    std::size_t operator()(bool) const { return 5; }
  };
  return std::visit(Bound{}, v.value());
}

// What one result adds at most: its status line and its performance field. The status line
// widens each line feed in a text to CR LF, so its texts count twice: cheaper than searching
// them, and the room is only reserved.
std::size_t resultTextBound(const Result& r) {
  const std::size_t path = r.Path ? r.Path->size() + 1 : 0;  // with its blank or "_"
  const std::size_t unit = r.Unit ? r.Unit->size() : 0;
  const std::size_t current = printedBound(r.Current);
  const std::size_t texts = path + r.Name.size() + current + unit + r.Msg.size() +
                            printedBound(r.targetByLevel(r.Level)) + unit;
  // "WORD: ", " (", ")", the blanks around the relation, CR LF.
  std::size_t n = statusWord(r.Level).size() + 2 + 2 + 1 + 2 + 2 + 2 * texts;
  if (isInteger(r.Current)) {
    n += 2 + path + r.Name.size() + 2 + current + unit + 1 + 20 + 1 + 20 + 2;
  }
  return n;
}

}  // namespace

std::size_t outputBound(const Status& s) {
  std::size_t n = 3;  // " |" and the line feed
  if (!s.Results) return n + kUnknownPrefix.size() + s.Unjudged.size();
  for (const Result& r : *s.Results) n += resultTextBound(r);
  return n;
}

std::string renderOutput(const Status& s) {
  std::string out;
  out.reserve(outputBound(s));
  appendStatusText(out, s);
  appendPerfData(out, s);
  return out;
}

}  // namespace vornalt
