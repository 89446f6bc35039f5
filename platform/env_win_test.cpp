/*
 * Sets variables through the wide Windows call and reads them back with getEnv, covering UTF-8
 * conversion, empty against undefined, long values and names that getEnv refuses.
 */
#include <gtest/gtest.h>

#include "platform/env.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

TEST(GetEnv, TellsEmptyFromUndefinedAndReadsUtf8) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"VORNALT_TEST_SET", L"C:\\Gr\u00FC\u00DFe \u2713"));
  ASSERT_TRUE(SetEnvironmentVariableW(L"VORNALT_TEST_EMPTY", L""));
  SetEnvironmentVariableW(L"VORNALT_TEST_UNSET", nullptr);
  // 5000 characters exceed getEnv's first buffer of 64, so its first call returns 5001 and the
  // loop runs a second time.
  const std::wstring longValue(5000, L'v');
  ASSERT_TRUE(SetEnvironmentVariableW(L"VORNALT_TEST_LONG", longValue.c_str()));

  EXPECT_EQ(getEnv("VORNALT_TEST_SET"),
            "C:\\Gr\xC3\xBC\xC3\x9F"
            "e \xE2\x9C\x93");
  EXPECT_EQ(getEnv("VORNALT_TEST_EMPTY"), "");
  EXPECT_EQ(getEnv("VORNALT_TEST_UNSET"), std::nullopt);
  EXPECT_EQ(getEnv("VORNALT_TEST_LONG"), std::string(5000, 'v'));
  EXPECT_EQ(getEnv("vornalt_test_set"), getEnv("VORNALT_TEST_SET"));  // names ignore case
  EXPECT_EQ(getEnv(""), std::nullopt);
  EXPECT_EQ(getEnv("A=B"), std::nullopt);
}

}  // namespace
}  // namespace vornalt::platform
