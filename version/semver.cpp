/*
 * Validates, normalizes and orders version strings through one parser. isValid, canonical and
 * compare all call parse, which consumes the text from left to right and returns views into it, or
 * nothing at the first broken rule. Numbers stay text, so they have no upper limit and are
 * compared by their digits. The views are usable only while the caller's string lives; canonical
 * copies them into its result.
 */
#include "version/semver.h"

#include <optional>

namespace vornalt::version {

namespace {

struct Parsed {
  std::string_view major, minor, patch;  // minor/patch "0" for shorthands
  std::string_view pre;                  // without the "-", empty when absent
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isIdentChar(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool isNumeric(std::string_view s) {
  for (char c : s) {
    if (!isDigit(c)) return false;
  }
  return !s.empty();
}

// Takes a number without leading zeros from the front of s.
std::optional<std::string_view> takeNumber(std::string_view& s) {
  std::size_t n = 0;
  while (n < s.size() && isDigit(s[n])) ++n;
  // A lone 0 passes and 01 does not. On failure s is left unchanged.
  if (n == 0 || (n > 1 && s[0] == '0')) return std::nullopt;
  std::string_view num = s.substr(0, n);
  s.remove_prefix(n);
  return num;
}

// Dot-separated, non-empty identifiers; numeric ones without leading zeros when strict.
bool validIdents(std::string_view s, bool strictNumbers) {
  if (s.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = s.find('.', start);
    std::string_view id = s.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (id.empty()) return false;
    for (char c : id) {
      if (!isIdentChar(c)) return false;
    }
    if (strictNumbers && isNumeric(id) && id.size() > 1 && id[0] == '0') return false;
    if (dot == std::string_view::npos) return true;
    // After a trailing dot, start is at the end of s, so the next round finds an empty identifier
    // and rejects "a.".
    start = dot + 1;
  }
}

std::optional<Parsed> parse(std::string_view v) {
  if (v.empty() || v[0] != 'v') return std::nullopt;
  v.remove_prefix(1);
  Parsed p;
  auto major = takeNumber(v);
  if (!major) return std::nullopt;
  p.major = *major;
  p.minor = p.patch = "0";
  if (v.empty()) return p;  // vMAJOR
  if (v[0] != '.') return std::nullopt;
  v.remove_prefix(1);
  auto minor = takeNumber(v);
  if (!minor) return std::nullopt;
  p.minor = *minor;
  if (v.empty()) return p;  // vMAJOR.MINOR
  if (v[0] != '.') return std::nullopt;
  v.remove_prefix(1);
  auto patch = takeNumber(v);
  if (!patch) return std::nullopt;
  p.patch = *patch;
  std::string_view build;
  // The build part comes off first because it may contain "-" itself. For v1.2.3-rc.1+0.dirty, v
  // is now "-rc.1+0.dirty" and becomes "-rc.1". A second "+" lands in build and fails there.
  if (std::size_t plus = v.find('+'); plus != std::string_view::npos) {
    build = v.substr(plus + 1);
    if (!validIdents(build, false)) return std::nullopt;
    v = v.substr(0, plus);
  }
  if (!v.empty()) {
    if (v[0] != '-' || !validIdents(v.substr(1), true)) return std::nullopt;
    p.pre = v.substr(1);
  }
  return p;
}

// Numbers without leading zeros: the longer is larger, equal lengths compare as text.
int compareNumbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Cuts the first identifier off s in place. After the last one s is empty, which ends the loop in
// comparePre.
std::string_view nextIdent(std::string_view& s) {
  std::size_t dot = s.find('.');
  std::string_view id = s.substr(0, dot);
  s = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
  return id;
}

int comparePre(std::string_view a, std::string_view b) {
  // Has to come first: with both sides empty, the next test would rank a higher.
  if (a == b) return 0;
  if (a.empty()) return 1;  // a release ranks above its pre-releases
  if (b.empty()) return -1;
  while (!a.empty() && !b.empty()) {
    std::string_view x = nextIdent(a);
    std::string_view y = nextIdent(b);
    if (x == y) continue;
    bool nx = isNumeric(x), ny = isNumeric(y);
    if (nx != ny) return nx ? -1 : 1;  // numeric identifiers rank below alphanumeric ones
    // Goes by length before text, so 2 ranks below 11.
    if (nx) return compareNumbers(x, y);
    return x < y ? -1 : 1;
  }
  // Equal so far: the one with more identifiers is higher.
  return a.empty() ? (b.empty() ? 0 : -1) : 1;
}

}  // namespace

bool isValid(std::string_view v) {
  return parse(v).has_value();
}

std::string canonical(std::string_view v) {
  auto p = parse(v);
  if (!p) return "";
  std::string out = "v";
  out.append(p->major).append(".").append(p->minor).append(".").append(p->patch);
  if (!p->pre.empty()) out.append("-").append(p->pre);
  return out;
}

int compare(std::string_view a, std::string_view b) {
  auto pa = parse(a);
  auto pb = parse(b);
  if (!pa || !pb) return pa ? 1 : (pb ? -1 : 0);
  // The first part that differs decides; the next is looked at only on a tie.
  if (int c = compareNumbers(pa->major, pb->major)) return c;
  if (int c = compareNumbers(pa->minor, pb->minor)) return c;
  if (int c = compareNumbers(pa->patch, pb->patch)) return c;
  return comparePre(pa->pre, pb->pre);
}

}  // namespace vornalt::version
