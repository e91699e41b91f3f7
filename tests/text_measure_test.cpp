// Texts measured as the desktop renderer draws them: the character boxes of
// the text layout, and the underlines and link tap areas that follow them
// on a captured screen.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/rich_text_hyperlink.h"
#include "framework/ui/rich_text_underline.h"
#include "host/desktop/desktop.h"
#include "host/desktop/text_layout.h"
#include "host/engine.h"
#include "host/ui/image.h"
#include "host/ui/register.h"
#include "host/ui/text.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_test_fixture.h"
#include "tests/pixels.h"

namespace {

using host::Rect;
using host::Vec2;
using tests::Rgb;

host::ui::DrawItem Item(const std::string& text, float width, float height, int size,
                        host::ui::TextAnchor alignment = host::ui::TextAnchor::UpperLeft) {
  host::ui::DrawItem item;
  item.kind = host::ui::DrawItem::Kind::Text;
  item.localRect = {10, 20, width, height};
  item.fontSize = size;
  item.alignment = alignment;
  item.runs.push_back({text, host::Color::White()});
  item.color = host::Color::White();
  return item;
}

// Columns [first, last] of the picture with ink (alpha over a half).
std::pair<int, int> InkColumns(const host::image::Bitmap& image) {
  int first = image.width, last = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST(TextMeasure, BoxesSpanTheDrawnGlyphsOfEachLine) {
  host::desktop::TextLayout layout;
  ASSERT_TRUE(layout.ok());
  struct Case {
    const char* text;
    int size;
  };
  // Wide and narrow letters: an estimate per character misses both.
  for (auto c : {Case{"WWW", 40}, Case{"words", 40}, Case{"iiiiiiii", 40}, Case{"你好", 30}}) {
    SCOPED_TRACE(c.text);
    auto item = Item(c.text, 400, 100, c.size);
    auto boxes = layout.CharacterBoxes(item);
    auto image = layout.Render(item);
    ASSERT_TRUE(image);
    auto [first, last] = InkColumns(*image);
    ASSERT_FALSE(boxes.empty());
    // The picture's left edge is the rectangle's (x 10 in local space).
    EXPECT_NEAR(boxes.front().x - 10, first, 4);
    EXPECT_NEAR(boxes.back().x + boxes.back().width - 10, last + 1, 4);
    for (std::size_t i = 1; i < boxes.size(); ++i)
      EXPECT_FLOAT_EQ(boxes[i].x, boxes[i - 1].x + boxes[i - 1].width);
  }
}

TEST(TextMeasure, OneBoxPerCodePointAsTheLinesAreDrawn) {
  host::desktop::TextLayout layout;
  ASSERT_TRUE(layout.ok());
  // Wrapped at the space; the space where it breaks draws nothing.
  auto wrapped = Item("alpha beta", 90, 200, 20);
  auto boxes = layout.CharacterBoxes(wrapped);
  ASSERT_EQ(boxes.size(), 10u);
  EXPECT_EQ(layout.VisualLines(wrapped).size(), 2u);
  EXPECT_FLOAT_EQ(boxes[0].x, 10);
  EXPECT_FLOAT_EQ(boxes[6].x, 10) << "the second line starts at the left";
  EXPECT_LT(boxes[6].y, boxes[0].y);
  EXPECT_FLOAT_EQ(boxes[0].y + boxes[0].height, 220) << "the first line hangs from the top";
  EXPECT_EQ(boxes[5].width, 0) << "the breaking space";

  // A line break draws nothing; centred lines are centred on their own width.
  auto centred = Item("ab\nabcd", 200, 200, 20, host::ui::TextAnchor::MiddleCenter);
  boxes = layout.CharacterBoxes(centred);
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_EQ(boxes[2].width, 0);
  const float middle = 10 + 100;
  EXPECT_NEAR((boxes[0].x + boxes[1].x + boxes[1].width) / 2, middle, 1);
  EXPECT_NEAR((boxes[3].x + boxes[6].x + boxes[6].width) / 2, middle, 1);

  // Lines cut off at the bottom go on below the rectangle.
  auto cut = Item("one\ntwo\nthree", 200, 30, 20);
  boxes = layout.CharacterBoxes(cut);
  ASSERT_EQ(boxes.size(), 13u);
  EXPECT_LT(boxes[12].y + boxes[12].height, 20.01f);

  // At twice the pixels the boxes stay in local units.
  auto once = layout.CharacterBoxes(Item("WWW", 400, 100, 20), 1);
  auto twice = layout.CharacterBoxes(Item("WWW", 400, 100, 20), 2);
  ASSERT_EQ(once.size(), twice.size());
  EXPECT_NEAR(twice.back().x + twice.back().width, once.back().x + once.back().width, 1.5f);

  EXPECT_TRUE(layout.CharacterBoxes(Item("", 100, 100, 20)).empty());
}

// A white screen with texts on it, drawn by the headless desktop.
class MeasuredScreen : public ::testing::Test {
 protected:
  MeasuredScreen() {
    host::ui::RegisterUiComponents();
    canvas_ = host::ui::testing::MakeCanvas();
    auto* white = host::ui::testing::MakeImage("White", canvas_, {0, 0}, {720, 1280});
    white->SetColor(host::Color::White());
    white->SetRaycastTarget(false);
    host::desktop::DesktopOptions options;
    options.headless = true;
    desktop_ = std::make_unique<host::desktop::Desktop>(engine_, options);
  }
  host::ui::Text* AddText(const std::string& text, Vec2 pos, Vec2 size, int fontSize) {
    auto* object = host::ui::testing::MakeRect("Label", canvas_, pos, size);
    auto* label = object->AddComponent<host::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetColor(host::Color::Black());
    label->SetText(text);
    return label;
  }
  host::image::Bitmap Shot() {
    engine_.Step();
    std::string error;
    auto shot = desktop_->Capture(&error);
    EXPECT_TRUE(shot) << error;
    return shot ? *shot : host::image::Bitmap{};
  }
  // Columns [first, last] in the screen rows [top, bottom) holding dark pixels.
  static std::pair<int, int> DarkColumns(const host::image::Bitmap& shot, int top, int bottom) {
    int first = shot.width, last = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < shot.width; ++x)
        if (tests::At(shot, x, y).r < 110) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return {first, last};
  }

  host::Engine engine_;
  host::GameObject* canvas_ = nullptr;
  std::unique_ptr<host::desktop::Desktop> desktop_;
};

TEST_F(MeasuredScreen, AnUnderlineSpansTheDrawnLetters) {
  struct Case {
    const char* text;
    float width;  // of the rectangle
  };
  // The first two were underlined for about half their width, or lost a
  // letter; the wrapped one had its line run on past its widest line.
  for (auto c : {Case{"WWW", 400}, Case{"words", 400}, Case{"alpha beta gamma delta", 230}}) {
    SCOPED_TRACE(c.text);
    auto* text = AddText(c.text, {100, 800}, {c.width, 300}, 40);
    text->gameObject()->AddComponent<TesselUnderLine>();
    auto shot = Shot();
    // The quad of the underline in screen rows.
    const auto boxes = text->CharacterBoxes();
    float lowest = 1e9f;
    for (const auto& b : boxes) lowest = std::min(lowest, b.y);
    const int lineTop = 1280 - static_cast<int>(800 + lowest - 2);
    const int lineBottom = 1280 - static_cast<int>(800 + lowest - 4);
    auto [inkFirst, inkLast] = DarkColumns(shot, 1280 - 1100, lineTop - 1);
    auto [lineFirst, lineLast] = DarkColumns(shot, lineTop, lineBottom);
    ASSERT_GE(inkLast, inkFirst) << "the letters are drawn";
    ASSERT_GE(lineLast, lineFirst) << "the underline is drawn";
    // The line spans the glyphs' advances: a side bearing or a kerned pair
    // may leave a few pixels past the ink.
    EXPECT_NEAR(lineFirst, inkFirst, 4);
    EXPECT_NEAR(lineLast, inkLast, 8);
    host::GameObject::Destroy(text->gameObject());
  }
}

class RecordingOpener : public LinkOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

TEST_F(MeasuredScreen, ATapOnTheBlueLabelOpensItsLinkAndOnlyThere) {
  std::vector<std::string> opened;
  HyperlinkText::SetLinkOpener(std::make_shared<RecordingOpener>(opened));
  // As the privacy dialog lays its text out: 26 pixels, upper left, wrapped.
  auto* object = host::ui::testing::MakeRect("Text", canvas_, {100, 300}, {520, 660});
  auto* text = object->AddComponent<HyperlinkText>();
  text->SetFontSize(26);
  text->SetColor(host::Color::Black());
  // Wide letters before the label: an estimate per character puts its tap
  // area far to the left of where it is drawn.
  text->SetText("WWWWWWWW MMM <a href=https://example.com/privacy>Privacy</a> here.");
  auto shot = Shot();

  // The blue pixels of the label, on the first line of text.
  int first = shot.width, last = -1, top = shot.height, bottom = -1;
  for (int y = 1280 - 960; y < 1280 - 300; ++y)
    for (int x = 100; x < 620; ++x) {
      Rgb p = tests::At(shot, x, y);
      if (p.b > 180 && p.r < 90 && p.g < 90) {
        first = std::min(first, x);
        last = std::max(last, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  ASSERT_GE(last, first) << "the label is drawn in blue";
  const float row = 1280.0f - (top + bottom) / 2.0f;
  for (float at : {0.05f, 0.5f, 0.95f}) {
    opened.clear();
    const float x = first + (last - first) * at;
    host::ui::TapAt(engine_, {x, row});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"}) << "x " << x;
  }
  // Before the label, on its line, and past its end nothing opens.
  for (float x : {static_cast<float>(first) - 40, static_cast<float>(last) + 40}) {
    opened.clear();
    host::ui::TapAt(engine_, {x, row});
    EXPECT_TRUE(opened.empty()) << "x " << x;
  }
  HyperlinkText::SetLinkOpener(nullptr);
}

}  // namespace
