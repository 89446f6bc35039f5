/*
 * Sets one variable to text, one to nothing and removes a third, then checks that getEnv gives the
 * text, an empty string and no value.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/env.h"

namespace vornalt::platform {
namespace {

TEST(GetEnv, TellsEmptyFromUndefined) {
  ASSERT_EQ(setenv("VORNALT_TEST_SET", "C:\\x y", 1), 0);
  ASSERT_EQ(setenv("VORNALT_TEST_EMPTY", "", 1), 0);
  ASSERT_EQ(unsetenv("VORNALT_TEST_UNSET"), 0);
  EXPECT_EQ(getEnv("VORNALT_TEST_SET"), "C:\\x y");
  EXPECT_EQ(getEnv("VORNALT_TEST_EMPTY"), "");
  EXPECT_EQ(getEnv("VORNALT_TEST_UNSET"), std::nullopt);
}

}  // namespace
}  // namespace vornalt::platform
