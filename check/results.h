#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vornalt {

// A plugin state; its number is also the process exit status.
enum class IcingaStatus : std::uint8_t { Ok = 0, Warn = 1, Crit = 2, Unknown = 3 };

// The state word: "OK", "WARN", "CRITICAL" or "UNKNOWN".
std::string_view statusWord(IcingaStatus s);

// The value of a metric or of one of its targets: none, a signed integer, a text or a boolean.
// Integers of other types are stored as std::int64_t; unsigned values beyond its range are
// stored as its maximum so that a huge threshold stays huge instead of turning negative.
class MetricValue {
 public:
  using Variant = std::variant<std::monostate, std::int64_t, std::string, bool>;

  MetricValue() = default;
  MetricValue(std::string v) : v_(std::move(v)) {}    // NOLINT: implicit by design
  MetricValue(const char* v) : v_(std::string(v)) {}  // NOLINT
  template <std::integral I>
  MetricValue(I v) : v_(fromIntegral(v)) {}  // NOLINT

  // The held alternative, for callers that need to tell the kinds apart.
  const Variant& value() const { return v_; }

  // The printed form: "<no value>", decimal digits, the text itself, or "true"/"false".
  std::string text() const;
  // Appends the printed form to out.
  void appendText(std::string& out) const;

  // True for none, the integer 0, the empty text and false: such targets are left off the
  // status line.
  bool isEmpty() const;

  bool operator==(const MetricValue&) const = default;

 private:
  template <std::integral I>
  static Variant fromIntegral(I v) {
    if constexpr (std::same_as<I, bool>) {
      return v;
    } else if constexpr (std::is_unsigned_v<I>) {
      constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) > max ? max : v);
    } else {
      return static_cast<std::int64_t>(v);
    }
  }

  Variant v_;
};

// One evaluated metric. A fresh Result is empty: no path, no unit, none values, state OK.
// Every member has an initializer so that designated initializers may leave members out.
// Name and Msg view string literals of the rules, which outlive every result.
struct Result {
  std::string_view Name{};            // display name, fixed per rule, e.g. "Disk temperature"
  std::optional<std::string> Path{};  // device address such as "/c0/e252/s1"; absent: no device
  std::string_view Msg{};             // relation of the value to its target, e.g. "is greater than"
  MetricValue Current{};              // observed value; none when nothing was observed
  MetricValue TargetWarn{};
  MetricValue TargetCrit{};
  std::optional<std::string> Unit{};  // written after every value, e.g. "C"
  IcingaStatus Level = IcingaStatus::Ok;
  bool SuppressTarget = false;  // true: the status line shows no relation and no target

  // The performance-data label: the name lower-cased with blanks turned into "_", preceded
  // by the path and "_" when there is a path.
  std::string label() const;
  // Appends label() to out.
  void appendLabel(std::string& out) const;

  // The target that belongs to a state: TargetWarn for WARN, TargetCrit for CRITICAL, none
  // for every other state.
  const MetricValue& targetByLevel(IcingaStatus level) const;

  bool operator==(const Result&) const = default;
};

// The numeric threshold test. Present targets are stored in TargetWarn and TargetCrit; a
// current integer strictly greater than the warning target makes the result WARN, then one
// strictly greater than the critical target makes it CRITICAL; both set Msg to
// "is greater than". A Current that is not an integer only gets its targets.
void applyThresholds(Result& r, std::optional<std::int64_t> warn, std::optional<std::int64_t> crit);

// An unsigned threshold as a signed one, saturating at the signed maximum.
std::optional<std::int64_t> signedThreshold(std::optional<std::uint64_t> v);

// The overall state of a run: UNKNOWN without results, otherwise OK, raised to WARN by any
// WARN result and to CRITICAL by any CRITICAL result. UNKNOWN results leave it alone.
IcingaStatus overallState(const std::vector<Result>& results);

}  // namespace vornalt
