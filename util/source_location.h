#pragma once

namespace vornalt {

// Where a call was written: the file and line of a logging call. It stands in for
// SourceLocation, which libstdc++ builds on a compiler builtin that clang gained only
// in version 15; the two builtins used here are in every GCC and clang we build with.
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) {
    return SourceLocation(file, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr SourceLocation(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_;
  unsigned line_;
};

}  // namespace vornalt
