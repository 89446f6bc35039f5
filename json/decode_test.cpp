#include "json/decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "json/custom.h"
#include "json/parse.h"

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

  // A first key has no earlier match to guess from: the exact key still wins over an earlier
  // folded one, and a key equal to neither takes the first in table order.
  Outer exact;
  ASSERT_TRUE(decode(R"({"key":"l"})", exact).ok());
  EXPECT_EQ(exact.Upper, "");
  EXPECT_EQ(exact.Lower, "l");
  Outer folded;
  ASSERT_TRUE(decode(R"({"Key":"f"})", folded).ok());
  EXPECT_EQ(folded.Upper, "f");
  EXPECT_EQ(folded.Lower, "");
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
      {R"({"Signed":"\u00007","Some Text":"t"})",  // a text, though it looks like a mark
       R"(json: cannot unmarshal string into field "Signed" of type int64)"},
      {R"({"Signed":"\u00007","Some Text":"t","Ignored":1e400})",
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

// The decoder reads a text once and keeps only what the tables name, yet it takes just the
// texts a whole parse takes: a malformed value where nothing is kept fails the document with
// the whole parse's own error, and the same text made well-formed decodes.
TEST(JsonDecode, ValuesNothingKeepsAreReadToTheirEnd) {
  const struct {
    const char* bad;
    const char* good;
  } cases[] = {
      {R"({"Ignored":tru,"Some Text":"t"})", R"({"Ignored":true,"Some Text":"t"})"},
      {R"({"Ignored":[1,{"a":nul}],"Some Text":"t"})",
       R"({"Ignored":[1,{"a":null}],"Some Text":"t"})"},
      {R"({"Ignored":{"k":1.2.3}})", R"({"Ignored":{"k":1.2}})"},
      {R"({"Ignored":"a \q b"})", R"({"Ignored":"a \n b"})"},
      {R"({"Ign\qored":1})", R"({"Ign\u006Fred":1})"},
      {R"({"Ignored":{"x":[1 2]}})", R"({"Ignored":{"x":[1,2]}})"},
      {R"({"Ignored":{"y":1,}})", R"({"Ignored":{"y":1}})"},
      {R"({"Unread Any":[01]})", R"({"Unread Any":[0]})"},
      {R"({"Unread Object":{"x":-}})", R"({"Unread Object":{"x":-1}})"},
      {R"({"Unread Text":"\uZZZZ"})", R"({"Unread Text":"\u0041"})"},
      {R"({"Unread Nested":{"Other":fals}})", R"({"Unread Nested":{"Other":false}})"},
      {R"({"Unread List":[{"Name":"n","x":[[tru]]}]})",
       R"({"Unread List":[{"Name":"n","x":[[true]]}]})"},
      {R"({"List":[{"Name":"a","Other":{"y":1e400x}}]})",
       R"({"List":[{"Name":"a","Other":{"y":1e400}}]})"},
      {R"({"Nested":{"Name":"n","Deep":[[[[nulll]]]]}})",
       R"({"Nested":{"Name":"n","Deep":[[[[null]]]]}})"},
      {R"({"Some Text":"t"} ])", R"({"Some Text":"t"} )"},
      {R"({"Some Text":"t","Signed":"7"} x)", R"({"Some Text":"t","Signed":7} )"},
      {"{\"Ignored\":1e400\v}", "{\"Ignored\":1e400 }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    const auto parsed = check(c.bad);
    ASSERT_FALSE(parsed.ok());
    Outer o;
    const auto r = decode(c.bad, o);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), parsed.error().text());
    EXPECT_EQ(o.Text, "");  // a syntax error takes nothing
    Outer fixed;
    const auto ok = decode(c.good, fixed);
    EXPECT_TRUE(ok.ok()) << ok.error().text();
  }
}

// A key longer than the rest of the text after a short one: the guessed row is compared only
// as far as the key goes (AddressSanitizer watches the bytes behind the text).
struct LongKeys {
  std::string A;
  std::string B;
};
std::span<const Field<LongKeys>> jsonFields(const LongKeys*) {
  static constexpr Field<LongKeys> kFields[] = {
      field<&LongKeys::A>("A"),
      field<&LongKeys::B>(
          "Successful Shield Diagnostics completed on(Localtime yyyy/mm/dd hh:mm:sec) and more"),
  };
  return kFields;
}

TEST(JsonDecode, GuessedKeysReadNoFurtherThanTheKey) {
  LongKeys k;
  const auto r = decode(R"({"A":"x","b":1})", k);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(k.A, "x");
}

// A whole parse refuses a document nested as deep as its limit where anything stands inside the
// innermost object or array; the decoder refuses it too, though nothing reads there.
TEST(JsonDecode, AsDeepAsAWholeParseGoes) {
  const std::string open(1023, '['), close(1023, ']');
  const struct {
    std::string json;
    bool ok;
  } cases[] = {
      {R"({"Ignored":)" + open + close + "}", true},
      {R"({"Ignored":)" + open + "1" + close + "}", false},
      {R"({"Ignored":)" + open + "{}" + close + "}", false},
      {R"({"Unread Object":{"x":)" + open.substr(1) + "7" + close.substr(1) + "}}", false},
      // Far deeper than the stack would take a walk that went on.
      {R"({"Ignored":)" + std::string(200000, '[') + std::string(200000, ']') + "}", false},
  };
  for (const auto& c : cases) {
    const auto parsed = check(c.json);
    ASSERT_EQ(parsed.ok(), c.ok);
    Outer o;
    const auto r = decode(c.json, o);
    ASSERT_EQ(r.ok(), c.ok) << (r.ok() ? "" : r.error().text());
    if (!c.ok) {
      EXPECT_EQ(r.error().text(), parsed.error().text());
    }
  }
}

// A document whose root is no object nor array is read like any value.
TEST(JsonDecode, RootsThatAreScalars) {
  Outer o;
  auto record = decode("7", o);
  ASSERT_FALSE(record.ok());
  EXPECT_EQ(record.error().text(),
            R"(json: cannot unmarshal number 7 into field "" of type object)");
  EXPECT_TRUE(decode(" null ", o).ok());
  std::string text;
  ASSERT_TRUE(decode(R"( "a\u0042" )", text).ok());
  EXPECT_EQ(text, "aB");
  std::int64_t n = 0;
  ASSERT_TRUE(decode("-12", n).ok());
  EXPECT_EQ(n, -12);
  // The last found by fuzzing: a vertical tab is no blank in JSON, and spoils the number.
  for (const char* bad : {"7 8", "7]", "tru", "\"x", "1E2424\v\n"}) {
    SCOPED_TRACE(bad);
    const auto parsed = check(bad);
    ASSERT_FALSE(parsed.ok());
    const auto r = decode(bad, n);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), parsed.error().text());
  }
}

// Bytes with room behind them are parsed where they lie. What follows the text in that room
// is no part of it: the same texts decode as from a copy, and a cut text stays cut.
TEST(JsonDecode, InPlaceReadsOnlyTheText) {
  const struct {
    std::string text;
    bool ok;
  } cases[] = {
      {R"({"Some Text":"a","List":[{"Name":"x"}]})", true},
      {R"({"Some Text":"a","Ignored":1e400})", true},        // parsed again, marked
      {R"({"Some Text":"\u0000a","Ignored":1e400})", true},  // marked, a text among them
      {R"({"Some Text":"a)", false},
      {R"({"Some Text":"a"} x)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Outer copied;
    const auto fromCopy = decode(c.text, copied);
    // Behind the text: a tail that would complete the cut texts and spoil the whole ones.
    std::string room = c.text + R"("}]} {"Some Text":"spoilt"} )";
    room.resize(c.text.size() + kReadAhead + 32, ' ');
    Outer inPlace;
    const auto r = decode(std::string_view(room.data(), c.text.size()), inPlace, room.size());
    ASSERT_EQ(r.ok(), c.ok) << (r.ok() ? "" : r.error().text());
    ASSERT_EQ(fromCopy.ok(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(r.error(), fromCopy.error());
      continue;
    }
    EXPECT_EQ(inPlace.Text, copied.Text);
    EXPECT_EQ(inPlace.List.size(), copied.List.size());
  }
}

// JSON sets no limit on a number's size; StorCLI writes vendor counters beyond 64 bits in keys
// nothing reads.
TEST(JsonDecode, NumbersBeyond64BitsMatterOnlyWhereRead) {
  const char* wide[] = {"18446744073709551616", "123456789012345678901234567890", "1e400",
                        "-9223372036854775809", "-1.5E+400"};
  for (const std::string n : wide) {
    SCOPED_TRACE(n);
    Outer o;
    auto r = decode(R"({"Ignored":)" + n + R"(,"Some Text":"t","List":[{"Odd":[)" + n +
                        R"(,{"x":)" + n + R"(}],"Name":"a"}],"Unsigned":18446744073709551615})",
                    o);
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(o.Text, "t");
    ASSERT_EQ(o.List.size(), 1u);
    EXPECT_EQ(o.List[0].Name, "a");
    EXPECT_EQ(o.Unsigned, UINT64_MAX);

    // Read, it is a type error like any number that does not fit.
    const std::pair<std::string, std::string> read[] = {
        {"Signed", "Signed\" of type int64"},
        {"Unsigned", "Unsigned\" of type uint64"},
        {"Some Text", "Some Text\" of type string"},
        {"Nested", "Nested\" of type object"},
        {"List", "List\" of type array"},
    };
    for (const auto& [key, where] : read) {
      Outer bad;
      auto e = decode("{\"" + key + "\":" + n + "}", bad);
      ASSERT_FALSE(e.ok()) << key;
      EXPECT_EQ(e.error().text(), "json: cannot unmarshal number " + n + " into field \"" + where)
          << key;
    }
    // Under a key that is only checked, as where any value may stand.
    Outer checked;
    ASSERT_TRUE(decode(R"({"Unread Object":{"v":[)" + n + R"(,"\u0000)" + n +
                           R"("]},"Unread Any":)" + n + "}",
                       checked)
                    .ok());
  }
}

// Only well-formed numbers are taken: a malformed one, or a number where a key belongs, still
// fails the document as it did.
TEST(JsonDecode, MalformedNumbersStillFail) {
  for (const char* bad :
       {R"({"Ignored":01})", R"({"Ignored":1.})", R"({"Ignored":-})", R"({"Ignored":1e})",
        R"({"Ignored":18446744073709551616x})", R"({"Ignored":1e400.5})", R"({"Ignored":--1e400})",
        R"({18446744073709551616:1})", R"({"a":1,18446744073709551616:1})", R"([1e400 1e400])",
        R"({"Ignored":"\u0000 1e400)"}) {
    Outer o;
    auto r = decode(bad, o);
    EXPECT_FALSE(r.ok()) << bad;
  }
}

// A text that begins with U+0000 stays a text, next to a marked number or not.
TEST(JsonDecode, TextsBeginningWithNulStayTexts) {
  const struct {
    const char* json;
    std::string text;
  } cases[] = {
      {R"({"Some Text":"\u0000abc"})", std::string("\0abc", 4)},
      {R"({"Some Text":"\u0000"})", std::string(1, '\0')},
      {R"({"Some Text":"\u0000\u0000"})", std::string(2, '\0')},
      {R"({"Some Text":"\u0000123","Ignored":1e400})", std::string("\0"
                                                                   "123",
                                                                   4)},
      {R"({"\u0000x":1e400,"Some Text":"a\u0000"})", std::string("a\0", 2)},
  };
  for (const auto& c : cases) {
    Outer o;
    auto r = decode(c.json, o);
    ASSERT_TRUE(r.ok()) << c.json << ": " << r.error().text();
    EXPECT_EQ(o.Text, c.text) << c.json;
  }
  for (const char* text : {R"({"\u0000k":["\u0000",1e400]})", R"(["\u00001"])"}) {
    Outer checked;
    ASSERT_TRUE(decode(R"({"Unread Any":)" + std::string(text) + "}", checked).ok()) << text;
  }
  Outer marked;
  ASSERT_TRUE(decode(R"({"Unread Text":"\u00001","Ignored":1e400})", marked).ok());
}

// A list element where a record belongs must be an object (or null); anything else would be a
// record of nothing, and ends the decode.
TEST(JsonDecode, ListElementsThatAreNoObjectsEndTheDecode) {
  Outer o;
  auto r = decode(R"({"List":[{"Name":"a"},7,{"Name":"b"}],"Some Text":"t"})", o);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(),
            R"(json: cannot unmarshal number 7 into field "List[1]" of type object)");
  EXPECT_EQ(o.List.size(), 1u);
  EXPECT_EQ(o.Text, "");

  Outer nulls;
  ASSERT_TRUE(decode(R"({"List":[null,{"Name":"b"}]})", nulls).ok());
  ASSERT_EQ(nulls.List.size(), 2u);
  EXPECT_EQ(nulls.List[1].Name, "b");
}

// Records cost bytes that their JSON need not: a long list of nearly empty objects where wide
// records belong would take far more memory than the document. Past a multiple of its size the
// decode ends.
struct Wide {
  std::string Name;
  std::string More[63];
};
std::span<const Field<Wide>> jsonFields(const Wide*) {
  static constexpr Field<Wide> kFields[] = {field<&Wide::Name>("Name")};
  return kFields;
}

TEST(JsonDecode, RecordsStayWithinAMultipleOfTheDocument) {
  std::string empties = "[";
  for (int i = 0; i < 200000; ++i) empties += i ? R"(,{"Name":""})" : R"({"Name":""})";
  empties += "]";
  std::vector<Inner> narrow;  // one text per record: within the budget
  auto r = decode(empties, narrow);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(narrow.size(), 200000u);

  std::vector<Wide> wide;  // 64 texts per record
  auto w = decode(empties, wide);
  ASSERT_FALSE(w.ok());
  EXPECT_THAT(w.error().text(),
              ::testing::StartsWith("json: the records of this " + std::to_string(empties.size()) +
                                    "-byte document would take more than "));
  EXPECT_TRUE(wide.empty());
}

// A key that no field reads may hold any JSON value: StorCLI writes such keys in other kinds on
// other controllers, and a report must not fail on what no rule reads.
TEST(JsonDecode, UnreadKeysTakeAnyValue) {
  const char* values[] = {
      R"("t")",
      "7",
      "-7",
      "1.5",
      "1e3",
      "18446744073709551616",
      "true",
      "null",
      "{}",
      "[]",
      R"({"Name":5})",
      R"([{"Name":5},7,"x"])",
      R"("\u00007")",
      R"({"Name":1e400})",
  };
  for (const char* v : values) {
    SCOPED_TRACE(v);
    Outer o;
    auto r = decode(std::string(R"({"Unread":)") + v + R"(,"Some Text":"t","Ignored":1e400})", o);
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(o.Text, "t");
  }
}

// A document that failed to open, or was never opened, holds nothing to look up: a lookup finds
// nothing and a decode fails with the parser's error, whatever the bytes behind it hold.
TEST(JsonDecode, ADocumentThatFailedToOpenCannotBeRead) {
  Value found;
  Document never;
  EXPECT_FALSE(never.opened());
  EXPECT_FALSE(lookup::root(never, "Controllers", found));

  for (const char* text : {"", "   ", "\xff{}"}) {
    SCOPED_TRACE(text);
    Document doc;
    EXPECT_FALSE(doc.open(text, 0));
    EXPECT_FALSE(doc.opened());
    EXPECT_FALSE(doc.wellFormed());
    EXPECT_FALSE(lookup::root(doc, "Controllers", found));
    Outer o;
    const Expected<void> r = doc.decode(o);
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.error().text(), ::testing::StartsWith("json: "));
  }
  Document good;
  ASSERT_TRUE(good.open(R"({"Controllers":[]})", 0));
  EXPECT_TRUE(good.opened());
  EXPECT_TRUE(lookup::root(good, "Controllers", found));
}

}  // namespace vornalt::json
