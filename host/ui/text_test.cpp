#include <gtest/gtest.h>

#include "host/ui/text.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

// The table compares only how the text is split, including tags that stay as text; the colours and
// the size are checked after the loop.
TEST(TextMarkup, SplitsRunsByColourAndKeepsBadTagsAsText) {
  struct Case {
    const char* in;
    std::vector<std::string> texts;
  } cases[] = {
      {"plain", {"plain"}},
      {"a<color=#ff0000>b</color>c", {"a", "b", "c"}},
      {"<color=#00ff0080>x</color>", {"x"}},
      {"<color=red>r<b>rb</b></color>", {"r", "rb"}},
      {"<color=nope>x</color>", {"<color=nope>x</color>"}},
      {"1 < 2 and 3 > 2", {"1 < 2 and 3 > 2"}},
      {"</color>stray", {"</color>stray"}},
      {"<color=#ff0000>unclosed", {"unclosed"}},
      {"<size=40>big</size>", {"big"}},
  };
  for (auto& c : cases) {
    auto runs = ParseMarkup(c.in);
    std::vector<std::string> texts;
    for (auto& r : runs) texts.push_back(r.text);
    EXPECT_EQ(texts, c.texts) << c.in;
  }
  auto runs = ParseMarkup("a<color=#00ff0080>b</color>");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].colored);
  EXPECT_TRUE(runs[1].colored);
  EXPECT_NEAR(runs[1].color.g, 1, 1e-6);
  EXPECT_NEAR(runs[1].color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(ParseMarkup("<size=40>big</size>")[0].size, 40);
}

TEST(Text, PreferredSizeCountsCharactersAndLines) {
  Engine engine;
  auto* o = testing::MakeRect("T", testing::MakeCanvas(), {0, 0}, {1000, 100});
  auto* t = o->AddComponent<Text>();
  t->SetFontSize(10);
  t->SetText("ab\nabcd");
  // The longest line counts, not the total: "abcd" is 4 * 5 = 20 wide.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 4 * 10 * Text::kAdvance);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 10 * Text::kLineHeight);
  // Six bytes but two code points, so this also shows that bytes are not what is counted.
  t->SetText("汉字");  // full-width
  EXPECT_FLOAT_EQ(t->preferredWidth(), 2 * 10 * Text::kWideAdvance);
  t->SetText("<color=#ffffff>ab</color>");
  EXPECT_FLOAT_EQ(t->preferredWidth(), 2 * 10 * Text::kAdvance);
  // Switching markup off parses the stored text again, so the tags become visible characters.
  t->SetRichText(false);
  EXPECT_EQ(t->plainText(), "<color=#ffffff>ab</color>");
  t->SetText("");
  EXPECT_EQ(t->preferredHeight(), 0);
}

TEST(Text, WrapsAtSpacesAndAnywhereInFullWidthText) {
  Engine engine;
  auto* o = testing::MakeRect("T", testing::MakeCanvas(), {0, 0}, {50, 100});
  auto* t = o->AddComponent<Text>();
  t->SetFontSize(10);  // 5 per character: 10 characters a line
  t->SetText("hello world again");
  EXPECT_EQ(t->Lines(50), (std::vector<std::string>{"hello", "world", "again"}));
  EXPECT_EQ(t->Lines(0), (std::vector<std::string>{"hello world again"}));
  t->SetText("abcdefghijklmnop");
  // With no space to break at, the word is cut after ten characters, exactly 50 wide.
  EXPECT_EQ(t->Lines(50), (std::vector<std::string>{"abcdefghij", "klmnop"}));
  t->SetText("一二三四五六七");  // 10 per character
  EXPECT_EQ(t->Lines(50), (std::vector<std::string>{"一二三四五", "六七"}));
  // Overflow ignores the 50-wide rectangle, so the text measures as one line.
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  t->SetText("hello world again");
  EXPECT_FLOAT_EQ(t->preferredHeight(), 10 * Text::kLineHeight);
}

TEST(Text, CharacterBoxesFollowAlignment) {
  Engine engine;
  auto* o = GameObject::Create("T", testing::MakeCanvas());
  o->transform().MakeRect();
  o->transform().SetSizeDelta({100, 60});  // centred: local x from -50 to 50
  auto* t = o->AddComponent<Text>();
  t->SetFontSize(10);
  t->SetText("ab\ncd");
  t->SetAlignment(TextAnchor::MiddleCenter);
  auto boxes = t->CharacterBoxes();
  // Four letters and the line break, which keeps its own box so that indices match plainText().
  ASSERT_EQ(boxes.size(), 5u);
  // "ab" is 10 wide, so centring puts it at -50 + (100 - 10) * 0.5 = -5.
  EXPECT_FLOAT_EQ(boxes[0].x, -5);
  EXPECT_FLOAT_EQ(boxes[1].x, 0);
  EXPECT_FLOAT_EQ(boxes[0].y, 0);  // two 12-high lines centred in 60
  // Index 3 is "c", the first letter after the break, one line height below the first line.
  EXPECT_FLOAT_EQ(boxes[3].y, -12);
  EXPECT_FLOAT_EQ(boxes[2].width, 0);  // the line break
}

}  // namespace
}  // namespace host::ui
