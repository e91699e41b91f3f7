// Reading scripts: every command's shape, comments, quotes, and the line of
// the first malformed command.
#include <gtest/gtest.h>

#include "app/script.h"

namespace {

using Type = ScriptCommand::Type;

// The fifteen lines give twelve commands: the blank line and the two comments yield none. The last
// line ends in a carriage return to show that Windows line ends are accepted.
TEST(ScriptParse, ReadsEveryCommand) {
  auto r = ParseScript(
      "# a comment\n"
      "\n"
      "   # an indented comment\n"
      "wait 1.5\n"
      "frames 10\n"
      "tap UIGame/ButtonPlay\n"
      "tap-at 360 640.5\n"
      "key back\n"
      "clock +3600\n"
      "screenshot shots/home.png\n"
      "expect-scene StoreScene\n"
      "expect-event zq_start_lev play_lev=1 entry=\"task no money\"\n"
      "expect-pref GoldNumberv1 100\n"
      "expect-active UIGame\n"
      "quit\r\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& c = r.script.commands;
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[0].type, Type::Wait);
  EXPECT_DOUBLE_EQ(c[0].number, 1.5);
  EXPECT_EQ(c[0].line, 4);
  EXPECT_EQ(c[1].count, 10);
  EXPECT_EQ(c[2].text, "UIGame/ButtonPlay");
  EXPECT_DOUBLE_EQ(c[3].number, 360);
  EXPECT_DOUBLE_EQ(c[3].number2, 640.5);
  EXPECT_EQ(c[4].text, "back");
  // The plus sign is accepted and leaves a plain 3600 in count.
  EXPECT_EQ(c[5].count, 3600);
  EXPECT_EQ(c[6].text, "shots/home.png");
  EXPECT_EQ(c[7].text, "StoreScene");
  EXPECT_EQ(c[8].text, "zq_start_lev");
  // Parameters keep the order they were written in, and their values stay text. Quotes may
  // surround only the value, and are gone from the result.
  EXPECT_EQ(c[8].params, (std::vector<std::pair<std::string, std::string>>{
                             {"play_lev", "1"}, {"entry", "task no money"}}));
  EXPECT_EQ(c[9].text, "GoldNumberv1");
  // Kept as text, since the parser cannot know which kind of pref it will be compared with.
  EXPECT_EQ(c[9].value, "100");
  EXPECT_EQ(c[10].type, Type::ExpectActive);
  EXPECT_EQ(c[11].type, Type::Quit);
  // The source is the command as written, without the carriage return that ended its line.
  EXPECT_EQ(c[11].source, "quit");
}

// Each case pairs a bad line with a part of its message. Limits are tried just past their ends, as
// with 63 and 8193 for screen-size. A clock amount of 9223372036854775807 still fits 64 bits and
// gets the message about the maximum, while 99999999999999999999 does not fit and gets the one
// about the form.
TEST(ScriptParse, ReportsTheFirstMalformedLine) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump 3", "unknown command"},
      {"wait", "expected: wait SECONDS"},
      {"wait soon", "number of seconds"},
      {"wait -1", "number of seconds"},
      {"frames 2.5", "whole number"},
      {"frames 1 2", "expected: frames N"},
      {"wait-network soon", "wait-network needs a number of seconds"},
      {"wait-network -2", "wait-network needs a number of seconds"},
      {"wait-network 1 2", "expected: wait-network [SECONDS]"},
      {"tap", "expected: tap"},
      {"tap-at 10", "expected: tap-at X Y"},
      {"tap-at ten 10", "two numbers"},
      {"wait 1e300", "from 0 to 1000000"},
      {"wait 1000000.5", "from 0 to 1000000"},
      {"wait-network 1e300", "from 0 to 1000000"},
      {"tap-at 1e300 10", "from -1000000 to 1000000"},
      {"tap-at 10 -1e39", "from -1000000 to 1000000"},
      {"clock -5", "forward"},
      {"clock +1h", "forward"},
      {"clock +9223372036854775807", "at most 3153600000"},
      {"clock +3153600001", "at most 3153600000"},
      {"clock +99999999999999999999", "forward"},
      {"ads sometimes", "available, unavailable or random"},
      {"ads", "expected: ads"},
      {"screenshot shot.jpg", ".png"},
      {"screen-size 1080", "expected: screen-size WIDTH HEIGHT"},
      {"screen-size 1080 2340.5", "two whole numbers of pixels from 64 to 8192"},
      {"screen-size 63 1280", "from 64 to 8192"},
      {"screen-size 720 8193", "from 64 to 8192"},
      {"screen-size -720 1280", "from 64 to 8192"},
      {"expect-event", "expected: expect-event"},
      {"expect-event e level", "KEY=VALUE"},
      {"expect-event e =3", "KEY=VALUE"},
      {"expect-pref Key", "expected: expect-pref KEY VALUE"},
      {"quit now", "expected: quit"},
      {"tap \"Button", "unclosed quote"},
      {"Wait 1", "unknown command"},
  };
  for (const auto& c : cases) {
    auto r = ParseScript(std::string("frames 1\n# fine so far\n") + c.line + "\nframes 1\n");
    EXPECT_FALSE(r.ok()) << c.line;
    EXPECT_EQ(r.errorLine, 3) << c.line;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.line << ": " << r.error;
    // The valid first line is dropped as well, so a caller never gets part of a script.
    EXPECT_TRUE(r.script.commands.empty());
  }
}

// The limits themselves are allowed; the cases above are refused just beyond them, such as
// 1000000.5 seconds.
TEST(ScriptParse, TakesNumbersUpToTheirLimits) {
  auto r = ParseScript("wait 1000000\ntap-at -1000000 1000000\nclock +3153600000\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& c = r.script.commands;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_DOUBLE_EQ(c[0].number, 1e6);
  EXPECT_DOUBLE_EQ(c[1].number, -1e6);
  EXPECT_DOUBLE_EQ(c[1].number2, 1e6);
  // Larger than a signed 32-bit integer can hold (2147483647), so count has to stay a wider type.
  EXPECT_EQ(c[2].count, 3153600000);
}

// The width goes to count and the height to count2. The second command uses both ends of the
// range, 64 and 8192, which are allowed.
TEST(ScriptParse, ScreenSizeTakesWidthAndHeight) {
  auto r = ParseScript("screen-size 1080 2340\nscreen-size 64 8192\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& c = r.script.commands;
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].type, Type::ScreenSize);
  EXPECT_EQ(c[0].count, 1080);
  EXPECT_EQ(c[0].count2, 2340);
  EXPECT_EQ(c[1].count, 64);
  EXPECT_EQ(c[1].count2, 8192);
}

TEST(ScriptParse, WaitNetworkHasADefaultLimit) {
  auto r = ParseScript("wait-network\nwait-network 2.5\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.script.commands.size(), 2u);
  EXPECT_EQ(r.script.commands[0].type, Type::WaitNetwork);
  // With no number given, the parser itself fills in the default, so the command carries a usable
  // limit either way.
  EXPECT_DOUBLE_EQ(r.script.commands[0].number, kWaitNetworkDefaultSeconds);
  EXPECT_DOUBLE_EQ(r.script.commands[1].number, 2.5);
}

// Each word becomes its own enum value while parsing, so a misspelt one is refused before the
// script starts.
TEST(ScriptParse, AdsFixOrFreeTheDesktopAnswer) {
  auto r = ParseScript("ads available\nads unavailable\nads random\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& c = r.script.commands;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].type, Type::Ads);
  EXPECT_EQ(c[0].ads, DesktopAdAvailability::Available);
  EXPECT_EQ(c[1].ads, DesktopAdAvailability::Unavailable);
  EXPECT_EQ(c[2].ads, DesktopAdAvailability::Random);
}

TEST(ScriptParse, QuotedWordsKeepSpacesAndEscapes) {
  std::vector<std::string> words;
  // Inside quotes a backslash keeps the next quote or backslash as a plain character. A quote may
  // also open in the middle of a word: x"y z" becomes the single word xy z.
  ASSERT_TRUE(SplitScriptWords(R"(expect-pref name "a \"b\" c\\" x"y z")", words));
  EXPECT_EQ(words, (std::vector<std::string>{"expect-pref", "name", R"(a "b" c\)", "xy z"}));
  // The vector still holds four words from the call above; a blank line succeeds and leaves it
  // empty, so old words do not leak into the next line.
  EXPECT_TRUE(SplitScriptWords("   ", words));
  EXPECT_TRUE(words.empty());
  EXPECT_FALSE(SplitScriptWords("tap \"open", words));
}

// A failed parse has no commands either, so only ok() tells an empty script from a malformed one.
TEST(ScriptParse, AnEmptyScriptIsFine) {
  auto r = ParseScript("# nothing to do\n\n");
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.script.commands.empty());
}

}  // namespace
