#include "cmd/vornalt/entry.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace vornalt {
namespace {

[[noreturn]] void throwInFlight(int kind) {
  switch (kind) {
    case 0:
      throw std::bad_alloc();
    case 1:
      throw std::filesystem::filesystem_error(
          "cannot convert", std::make_error_code(std::errc::illegal_byte_sequence));
    default:
      throw 42;
  }
}

void throwThroughNoexcept() noexcept {
  throwInFlight(2);
}

// Whatever escapes ends as a failed check: status 2 and the fatal line with the exception's
// message, never std::terminate's abort, which an agent reads as a crash or UNKNOWN.
TEST(EntryDeathTest, EscapedExceptionsEndThroughTheFatalPath) {
  EXPECT_EXIT(
      {
        try {
          throwInFlight(0);
        } catch (...) {
          endUncaught();
        }
      },
      ::testing::ExitedWithCode(2), "^..../../.. ..:..:.. unexpected exception: std::bad_alloc\n$");
  EXPECT_EXIT(
      {
        try {
          throwInFlight(1);
        } catch (...) {
          endUncaught();
        }
      },
      ::testing::ExitedWithCode(2),
      "^..../../.. ..:..:.. unexpected exception: filesystem error: cannot convert: .*\n$");
  // Past a noexcept boundary only the terminate handler sees it.
  EXPECT_EXIT(
      {
        std::set_terminate(endUncaught);
        throwThroughNoexcept();
      },
      ::testing::ExitedWithCode(2), "^..../../.. ..:..:.. unexpected exception\n$");
  EXPECT_EXIT(
      {
        std::set_terminate(endUncaught);
        std::terminate();
      },
      ::testing::ExitedWithCode(2),
      "^..../../.. ..:..:.. terminate called without an active exception\n$");
}

}  // namespace
}  // namespace vornalt
