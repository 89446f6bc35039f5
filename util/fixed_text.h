#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace vornalt {

// A text written into the program, such as a rule's metric name or relation phrase. It refers
// to its characters instead of copying them: a large system gives tens of thousands of results,
// each with a name and a phrase longer than a string keeps inline. Only a constant expression
// makes one, so a text built at run time cannot be left dangling in it.
class FixedText {
 public:
  constexpr FixedText() = default;
  consteval FixedText(const char* text) : text_(text) {}  // NOLINT: implicit by design

  constexpr std::string_view view() const { return text_; }
  constexpr operator std::string_view() const { return text_; }  // NOLINT: implicit by design
  constexpr std::size_t size() const { return text_.size(); }

  // Equal when the characters are; where they live does not matter. One overload serves
  // another FixedText, a std::string and a literal alike.
  friend constexpr bool operator==(FixedText a, std::string_view b) { return a.text_ == b; }

  // For test failure messages, which would otherwise show its bytes.
  template <class C, class T>
  friend std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& os, FixedText t) {
    return os << t.text_;
  }

 private:
  std::string_view text_;
};

}  // namespace vornalt
