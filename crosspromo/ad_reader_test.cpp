/*
 * Pins down how outside JSON is taken apart and how protocol text is written. One test compares
 * compact output with exact ASCII strings; the others read values from small objects and turn text
 * into numbers and enumeration values. The reader tests check refusals beside results: wrong input
 * must end in AdFormatError. The tests share no state, so a case can be added to one without
 * touching another.
 */
#include "crosspromo/ad_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace {

TEST(ProtocolJson, CompactTextIsPrintableAsciiWithTheProtocolsEscapes) {
  struct Case {
    host::Json value;
    std::string text;
  };
  const Case cases[] = {
      {host::Json{{"a", 1}, {"b", "x y"}}, R"({"a":1,"b":"x y"})"},
      {host::Json("quote \" and \\ backslash"), R"("quote \" and \\ backslash")"},
      {host::Json("\n\r\t\f\b"), R"("\n\r\t\f\b")"},
      {host::Json(std::string("\x01\x1f\x7f", 3)), R"("\u0001\u001F\u007F")"},
      {host::Json("caf\xc3\xa9 \xe4\xb8\xad"), R"("caf\u00E9 \u4E2D")"},
      {host::Json("\xf0\x9f\x98\x80"), R"("\uD83D\uDE00")"},
      {host::Json("a/b"), R"("a/b")"},
      {host::Json::array({1.5, true, nullptr}), R"([1.5,true,null])"},
  };
  for (const auto& c : cases) EXPECT_EQ(protocol_json::Compact(c.value), c.text) << c.text;
  // Bytes that are not UTF-8 are replaced, not refused.
  const std::string bad = protocol_json::Compact(host::Json(std::string("a\xff", 2)));
  // One bad byte gives one U+FFFD, and the valid letter before it survives.
  EXPECT_EQ(bad, R"("a\uFFFD")");
}

TEST(AdReader, TextFormTakesStringsAndNumbersOnly) {
  const host::Json object = {{"s", "12"}, {"i", 34}, {"f", 4.5}, {"b", true}, {"o", {{"x", 1}}}};
  EXPECT_EQ(ad_reader::RequiredTextForm(object, "s"), "12");
  EXPECT_EQ(ad_reader::RequiredTextForm(object, "i"), "34");
  EXPECT_EQ(ad_reader::RequiredTextForm(object, "f"), "4.5");
  EXPECT_THROW(ad_reader::RequiredTextForm(object, "b"), AdFormatError);
  EXPECT_THROW(ad_reader::RequiredTextForm(object, "o"), AdFormatError);
  EXPECT_THROW(ad_reader::RequiredTextForm(object, "missing"), AdFormatError);
  EXPECT_EQ(ad_reader::TextFormOr(object, "missing"), "");
  // A missing key is no error for the optional readers; a key that is present with the wrong type
  // is.
  EXPECT_EQ(ad_reader::StrictText(object, "missing"), std::nullopt);
  EXPECT_THROW(ad_reader::StrictText(object, "i"), AdFormatError);
  EXPECT_EQ(ad_reader::StrictInt(object, "i"), 34);
  EXPECT_THROW(ad_reader::StrictInt(object, "s"), AdFormatError);
  EXPECT_THROW(ad_reader::StrictInt(object, "f"), AdFormatError);
  // 1 << 40 is a JSON integer but needs 41 bits, so it is refused rather than cut down to 32.
  EXPECT_THROW(ad_reader::StrictInt(host::Json{{"big", 1LL << 40}}, "big"), AdFormatError);
}

// The ends of int's range, read from a reply (non-negative numbers parse as
// unsigned) and from signed values.
TEST(AdReader, StrictIntTakesTheWholeRangeOfIntAndNothingBeyond) {
  struct Case {
    host::Json object;
    std::optional<int> value;  // nullopt: refused
  };
  // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
  // int, and negating it would give a wider type.
  const Case cases[] = {
      {host::Json::parse(R"({"n": 2147483647})"), 2147483647},
      {host::Json::parse(R"({"n": 2147483648})"), std::nullopt},
      {host::Json::parse(R"({"n": -2147483648})"), -2147483647 - 1},
      {host::Json::parse(R"({"n": -2147483649})"), std::nullopt},
      {host::Json{{"n", std::int64_t{2147483647}}}, 2147483647},
      {host::Json{{"n", std::int64_t{2147483648}}}, std::nullopt},
      {host::Json{{"n", std::int64_t{-2147483648}}}, -2147483647 - 1},
      {host::Json{{"n", std::int64_t{-2147483649}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object.dump());
    if (c.value) {
      EXPECT_EQ(ad_reader::StrictInt(c.object, "n"), c.value);
    } else {
      EXPECT_THROW(ad_reader::StrictInt(c.object, "n"), AdFormatError);
    }
  }
}

TEST(AdReader, NumbersAndEnumerationsFromTheirTextForm) {
  // This is 2^53 + 1, the first positive integer a double cannot hold; a detour through double
  // would end in 992.
  EXPECT_EQ(ad_reader::ParseInt64("9007199254740993", "k"), 9007199254740993LL);
  EXPECT_EQ(ad_reader::ParseInt64("-7", "k"), -7);
  // The whole text must be the number: a leading blank, a trailing letter, a fraction or a hex
  // prefix is refused, and so is the run of nines, which overflows 64 bits.
  for (const char* bad : {"", "1.5", "12a", "0x10", "99999999999999999999", " 1"})
    EXPECT_THROW(ad_reader::ParseInt64(bad, "k"), AdFormatError) << bad;
  EXPECT_DOUBLE_EQ(ad_reader::ParseDouble("4.5", "k"), 4.5);
  EXPECT_DOUBLE_EQ(ad_reader::ParseDouble("3", "k"), 3);
  // 1e999 is past the range of double and "nan" is no decimal number.
  for (const char* bad : {"", "four", "1e999", "nan"})
    EXPECT_THROW(ad_reader::ParseDouble(bad, "k"), AdFormatError) << bad;

  // Three names give the values 0 to 2, so "2" is RewardVideo and "3" is already past the end.
  // Blanks are not trimmed: "Native " is refused.
  const std::vector<std::string_view> names = {"Native", "Splash", "RewardVideo"};
  struct Case {
    const char* text;
    int value;
  };
  for (const Case& c : {Case{"Native", 0}, Case{"native", 0}, Case{"NATIVE", 0},
                        Case{"rewardvideo", 2}, Case{"1", 1}, Case{"2", 2}})
    EXPECT_EQ(ad_reader::ParseEnum(c.text, names, "k"), c.value) << c.text;
  for (const char* bad : {"Banner", "3", "-1", "", "Native "})
    EXPECT_THROW(ad_reader::ParseEnum(bad, names, "k"), AdFormatError) << bad;
}

}  // namespace
