/*
 * Checks the two ways of parsing JSON that comes from outside, both of which cap how deeply arrays
 * and objects may nest. ParseOutsideJson throws on text it will not take, while
 * ParseOutsideJsonOrDiscarded returns a discarded document and logs an error only when the depth
 * is the reason. Each text goes through both, so the two must agree on what they accept.
 */
#include "host/outside_json.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "host/log.h"

namespace host {
namespace {

// Each level opens once and closes once around the inner text: Nested(2, '{', '}') gives
// {"k":{"k":1}}.
std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += open == '{' ? std::string("{\"k\":") : std::string(1, open);
  text += inner;
  text.append(depth, close);
  return text;
}

TEST(OutsideJson, NestingUpToTheLimitIsKeptAndDeeperIsRefused) {
  struct Case {
    std::string name;
    std::string text;
    bool kept;
  };
  const Case cases[] = {
      {"arrays at the limit", Nested(kOutsideJsonMaxDepth, '[', ']'), true},
      {"arrays one deeper", Nested(kOutsideJsonMaxDepth + 1, '[', ']'), false},
      {"objects at the limit", Nested(kOutsideJsonMaxDepth, '{', '}'), true},
      {"objects one deeper", Nested(kOutsideJsonMaxDepth + 1, '{', '}'), false},
      // The ad reply and the launch reply that once overflowed the stack.
      {"an ad's extra value 200,000 deep",
       R"({"code":0,"data":{"extra":)" + Nested(200000, '[', ']') + "}}", false},
      {"a launch message 100,000 deep", R"({"code":1,"msg":)" + Nested(100000, '[', ']') + "}",
       false},
      {"brackets inside a text are no nesting", R"({"a":")" + std::string(5000, '[') + R"("})",
       true},
      {"a plain value", "42", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto document = ParseOutsideJsonOrDiscarded(c.text, "the test reply");
    EXPECT_EQ(!document.is_discarded(), c.kept);
    // The message spells out 100, so a change of kOutsideJsonMaxDepth has to be made here too.
    EXPECT_EQ(log.ContainsError("the test reply: JSON nested deeper than 100 levels, refused"),
              !c.kept);
    if (c.kept) {
      EXPECT_EQ(ParseOutsideJson(c.text), nlohmann::ordered_json::parse(c.text));
    } else {
      EXPECT_THROW(ParseOutsideJson(c.text), JsonTooDeep);
    }
  }
}

TEST(OutsideJson, SyntaxErrorsAreReportedAsNlohmannDoes) {
  LogCapture log;
  // In order: no value at all, a bad key, an array left open, and a bracket too many after a
  // complete value.
  for (const char* text : {"", "{not json", "[1,2", "[1]]"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ParseOutsideJsonOrDiscarded(text, "bad").is_discarded());
    EXPECT_THROW(ParseOutsideJson(text), nlohmann::json::parse_error);
  }
  EXPECT_TRUE(log.Lines().empty());  // the caller says why it drops the text
}

TEST(OutsideJson, TheLimitCanBeChosen) {
  EXPECT_FALSE(ParseOutsideJsonOrDiscarded("[[1]]", "x", 2).is_discarded());
  EXPECT_TRUE(ParseOutsideJsonOrDiscarded("[[[1]]]", "x", 2).is_discarded());
  // Mixed nesting adds up: the outer object, the array and the inner object make exactly 3 levels.
  EXPECT_EQ(ParseOutsideJson(R"({"a":[1,{"b":2}],"c":3})", 3),
            nlohmann::ordered_json::parse(R"({"a":[1,{"b":2}],"c":3})"));
}

}  // namespace
}  // namespace host
