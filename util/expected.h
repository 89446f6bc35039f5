#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace vornalt {

// An error is its message: the text the user eventually sees, carrying where it happened
// (a path, a StorCLI target, a JSON key).
struct Error {
  std::string message;

  const std::string& text() const { return message; }
  bool operator==(const Error&) const = default;
};

// Expected<T> holds either a value or an Error. Libraries return it instead of throwing;
// only the entry flow turns an error into an exit status.
template <class T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : v_(std::move(value)) {}      // NOLINT: implicit by design
  Expected(Error error) : v_(std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(v_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(v_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(v_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(v_);
  }

  // Equal when both hold equal values or equal errors.
  bool operator==(const Expected&) const = default;

 private:
  std::variant<T, Error> v_;
};

// Expected<void>: success, or an Error.
template <>
class [[nodiscard]] Expected<void> {
 public:
  Expected() = default;
  Expected(Error error) : err_(std::move(error)), failed_(true) {}  // NOLINT

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const {
    assert(failed_);
    return err_;
  }

 private:
  Error err_;
  bool failed_ = false;
};

}  // namespace vornalt
