#include "json/decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornalt::json {

struct Inner {
  std::string Name;
};
std::span<const Field<Inner>> jsonFields(const Inner*) {
  static constexpr Field<Inner> kFields[] = {field<&Inner::Name>("Name")};
  return kFields;
}

struct Outer {
  std::string Text;
  std::int64_t Signed = 0;
  std::uint64_t Unsigned = 0;
  std::optional<Inner> Nested;
  std::vector<Inner> List;
  std::string Upper;
  std::string Lower;
};
std::span<const Field<Outer>> jsonFields(const Outer*) {
  static constexpr Field<Outer> kFields[] = {
      field<&Outer::Text>("Some Text"),    field<&Outer::Signed>("Signed"),
      field<&Outer::Unsigned>("Unsigned"), field<&Outer::Nested>("Nested"),
      field<&Outer::List>("List"),         field<&Outer::Upper>("KEY"),
      field<&Outer::Lower>("key"),
  };
  return kFields;
}

TEST(JsonDecode, FillsFieldsByTable) {
  Outer o;
  auto r = decode(R"({"Some Text":"a","Signed":-5,"Unsigned":18446744073709551615,
      "Nested":{"Name":"n"},"List":[{"Name":"x"},{"Name":"y"}],"Ignored":[1,2]})",
                  o);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(o.Text, "a");
  EXPECT_EQ(o.Signed, -5);
  EXPECT_EQ(o.Unsigned, UINT64_MAX);
  ASSERT_TRUE(o.Nested);
  EXPECT_EQ(o.Nested->Name, "n");
  ASSERT_EQ(o.List.size(), 2u);
  EXPECT_EQ(o.List[1].Name, "y");
}

TEST(JsonDecode, ExactKeyBeforeFoldedKey) {
  Outer o;
  ASSERT_TRUE(decode(R"({"KEY":"u","key":"l","some text":"folded","SIGNED":3})", o).ok());
  EXPECT_EQ(o.Upper, "u");
  EXPECT_EQ(o.Lower, "l");
  EXPECT_EQ(o.Text, "folded");
  EXPECT_EQ(o.Signed, 3);
}

TEST(JsonDecode, KeyOrderDoesNotMatter) {
  struct Case {
    const char* json;
    const char* upper;
    const char* lower;
    std::int64_t sign;
  };
  const Case cases[] = {
      {R"({"key":"l","KEY":"u","Signed":1})", "u", "l", 1},
      {R"({"Signed":2,"key":"l","KEY":"u"})", "u", "l", 2},
      {R"({"Key":"first in table order"})", "first in table order", "", 0},
      {R"({"SIGNED":3,"signed":4})", "", "", 4},
  };
  for (const Case& c : cases) {
    Outer o;
    ASSERT_TRUE(decode(c.json, o).ok()) << c.json;
    EXPECT_EQ(o.Upper, c.upper) << c.json;
    EXPECT_EQ(o.Lower, c.lower) << c.json;
    EXPECT_EQ(o.Signed, c.sign) << c.json;
  }
}

TEST(JsonDecode, NullLeavesFieldsAsTheyWere) {
  Outer o;
  o.Text = "kept";
  ASSERT_TRUE(decode(R"({"Some Text":null,"Nested":null,"List":null})", o).ok());
  EXPECT_EQ(o.Text, "kept");
  EXPECT_FALSE(o.Nested);
}

TEST(JsonDecode, TypeErrorsFailButFillTheRest) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"Signed":"7","Some Text":"t"})",
       R"(json: cannot unmarshal string into field "Signed" of type int64)"},
      {R"({"Signed":1.5,"Some Text":"t"})",
       R"(json: cannot unmarshal number 1.5 into field "Signed" of type int64)"},
      {R"({"Signed":1e3,"Some Text":"t"})",
       R"(json: cannot unmarshal number 1000.0 into field "Signed" of type int64)"},
      {R"({"Signed":9223372036854775808,"Some Text":"t"})",
       R"(json: cannot unmarshal number 9223372036854775808 into field "Signed" of type int64)"},
      {R"({"Unsigned":-1,"Some Text":"t"})",
       R"(json: cannot unmarshal number -1 into field "Unsigned" of type uint64)"},
      {R"({"Some Text":"t","List":[{"Name":5}]})",
       R"(json: cannot unmarshal number 5 into field "List.Name" of type string)"},
      {R"({"Nested":"x","Some Text":"t"})",
       R"(json: cannot unmarshal string into field "Nested" of type object)"},
  };
  for (const Case& c : cases) {
    Outer o;
    auto r = decode(c.json, o);
    ASSERT_FALSE(r.ok()) << c.json;
    EXPECT_EQ(r.error().text(), c.message) << c.json;
    EXPECT_EQ(o.Text, "t") << c.json;
    EXPECT_FALSE(o.Nested) << c.json;
  }
}

TEST(JsonDecode, SyntaxErrorsTakeNothing) {
  for (const char* bad : {"", "   ", "{", R"({"Some Text":"a"} {})", R"(text {"Some Text":"a"})",
                          R"({"Some Text":"a"}x)", "{\"Some Text\":\"\xff\"}"}) {
    Outer o;
    auto r = decode(bad, o);
    EXPECT_FALSE(r.ok()) << bad;
    EXPECT_TRUE(o.Text.empty()) << bad;
    if (!r.ok()) {
      EXPECT_THAT(r.error().text(), ::testing::StartsWith("json: "));
    }
  }
}

}  // namespace vornalt::json
