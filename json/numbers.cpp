#include "json/numbers.h"

#include <simdjson.h>

#include <cstring>
#include <memory>
#include <vector>

#include "json/dom.h"

namespace vornalt::json {

namespace {

constexpr std::string_view kNulEscape = "\\u0000";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isNumberByte(char c) {
  return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether s is a number as JSON's grammar writes one: an optional minus, an integer part
// without leading zeros, an optional fraction and an optional exponent.
bool wellFormed(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i > from;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (i < s.size() && s[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

// Whether simdjson holds the well-formed number s: an integer within 64 bits, or a double that
// does not overflow. Short integers always fit; anything else simdjson itself is asked.
bool fits(std::string_view s) {
  if (s.size() <= 18 && s.find_first_of(".eE") == std::string_view::npos) return true;
  thread_local simdjson::dom::parser parser;
  auto padded = std::make_unique_for_overwrite<char[]>(s.size() + simdjson::SIMDJSON_PADDING);
  std::memcpy(padded.get(), s.data(), s.size());
  std::memset(padded.get() + s.size(), 0, simdjson::SIMDJSON_PADDING);
  simdjson::dom::element e;
  return parser.parse(padded.get(), s.size(), false).get(e) == simdjson::SUCCESS;
}

// Walks JSON text token by token, telling object keys from values, and calls back for each
// string value (its offset, at the opening quote) and each run of number bytes in a value
// position (offset and length). Malformed text is walked as far as it goes; callers change
// only tokens whose change keeps a malformed document malformed.
template <class OnString, class OnNumber>
void walkTokens(std::string_view text, OnString onString, OnNumber onNumber) {
  std::vector<bool> inObject;  // per open bracket: an object (true) or an array
  bool keyNext = false;        // the next string is an object key
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '{' || c == '[') {
      inObject.push_back(c == '{');
      keyNext = c == '{';
      ++i;
    } else if (c == '}' || c == ']') {
      if (!inObject.empty()) inObject.pop_back();
      keyNext = false;
      ++i;
    } else if (c == ',') {
      keyNext = !inObject.empty() && inObject.back();
      ++i;
    } else if (c == ':') {
      keyNext = false;
      ++i;
    } else if (c == '"') {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      if (!keyNext) onString(i);
      keyNext = false;
      i = end + 1;
    } else if (c == '-' || isDigit(c)) {
      std::size_t end = i;
      while (end < text.size() && isNumberByte(text[end])) ++end;
      if (!keyNext) onNumber(i, end - i);
      i = end;
    } else {
      ++i;
    }
  }
}

// The text of the string whose opening quote is at offset at, as far as the escape of U+0000.
bool startsWithNul(std::string_view text, std::size_t at) {
  return text.substr(at + 1).starts_with(kNulEscape);
}

}  // namespace

std::optional<std::string> markNumbers(std::string_view text) {
  std::string out;
  std::size_t copied = 0;  // text before this offset is in out
  walkTokens(
      text,
      [&](std::size_t at) {
        if (!startsWithNul(text, at)) return;
        out.append(text.substr(copied, at + 1 - copied)).append(kNulEscape);
        copied = at + 1;
      },
      [&](std::size_t at, std::size_t len) {
        const std::string_view number = text.substr(at, len);
        if (!wideNumber(number)) return;
        out.append(text.substr(copied, at - copied))
            .append("\"")
            .append(kNulEscape)
            .append(number)
            .append("\"");
        copied = at + len;
      });
  if (copied == 0) return std::nullopt;
  out.append(text.substr(copied));
  return out;
}

bool wideNumber(std::string_view token) {
  return wellFormed(token) && !fits(token);
}

std::optional<std::string_view> markedNumber(const simdjson::dom::element& e, Marks marks) {
  std::string_view s;
  if (marks == Marks::Absent || e.get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
  if (s.empty() || s[0] != '\0' || (s.size() > 1 && s[1] == '\0')) return std::nullopt;
  return s.substr(1);
}

std::optional<std::string_view> stringValue(const simdjson::dom::element& e, Marks marks) {
  std::string_view s;
  if (e.get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
  if (marks == Marks::Absent || s.empty() || s[0] != '\0') return s;
  if (s.size() > 1 && s[1] == '\0') return s.substr(1);
  return std::nullopt;
}

}  // namespace vornalt::json
