#include <gtest/gtest.h>

#include <limits>

#include "framework/ui/rich_text_hyperlink.h"
#include "framework/ui/rich_text_underline.h"
#include "host/engine.h"
#include "host/ui/register.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace {

using host::Vec2;

TEST(HyperlinkOutput, LinksBecomeBlueLabelsIndexedByTheirVertices) {
  struct Link {
    int start, end;
    const char* name;
  };
  struct Case {
    const char* raw;
    const char* shown;
    std::vector<Link> links;
  };
  const Case cases[] = {
      // 5 characters and the 12 of the colour tag before the label.
      {"Hello<a href=https://a.example>Read this</a>!",
       "Hello<color=blue>Read this</color>!",
       {{68, 103, "https://a.example"}}},
      // The second link counts the first one's colour tags, not its markup.
      {"ab<a href=x>cd</a>ef<a href=y>g</a>",
       "ab<color=blue>cd</color>ef<color=blue>g</color>",
       {{56, 63, "x"}, {152, 155, "y"}}},
      // A label may run over a line feed; the shortest label is taken.
      {"<a href=t>one\ntwo</a></a>", "<color=blue>one\ntwo</color></a>", {{48, 75, "t"}}},
      {"No links here", "No links here", {}},
      // A target with a space does not match and is shown as typed.
      {"<a href=has space>x</a>", "<a href=has space>x</a>", {}},
  };
  HyperlinkText text;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(text.GetOutputText(c.raw), c.shown);
    ASSERT_EQ(text.m_HrefInfos.size(), c.links.size());
    for (std::size_t i = 0; i < c.links.size(); ++i) {
      EXPECT_EQ(text.m_HrefInfos[i].startIndex, c.links[i].start);
      EXPECT_EQ(text.m_HrefInfos[i].endIndex, c.links[i].end);
      EXPECT_EQ(text.m_HrefInfos[i].name, c.links[i].name);
    }
  }
}

// A text of 20-pixel characters (10 pixels wide) on a screen canvas.
class HyperlinkClickTest : public ::testing::Test {
 protected:
  HyperlinkClickTest() {
    host::ui::RegisterUiComponents();
    auto* canvas = host::ui::testing::MakeCanvas();
    auto* object = host::ui::testing::MakeRect("Text", canvas, {100, 500}, {100, 200});
    text = object->AddComponent<HyperlinkText>();
    text->SetFontSize(20);
    text->onHrefClick().AddListener(
        [this](const std::string& target) { clicked.push_back(target); });
    HyperlinkText::SetLinkOpener(std::make_shared<RecordingOpener>(opened));
    engine.Step();
  }
  ~HyperlinkClickTest() override { HyperlinkText::SetLinkOpener(nullptr); }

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

  // The screen point at the middle of a box of the text.
  Vec2 ScreenOf(const host::Rect& box) const {
    auto p = text->transform().TransformPoint({box.x + box.width / 2, box.y + box.height / 2, 0});
    return {p.x, p.y};
  }

  host::Engine engine;
  HyperlinkText* text = nullptr;
  std::vector<std::string> clicked;
  std::vector<std::string> opened;
};

TEST_F(HyperlinkClickTest, AWrappedLabelHasABoxPerLineAndEitherClicksOnce) {
  text->SetText("xx <a href=https://b.example>aaaa bbbbbbb</a>");
  engine.Step();
  const auto infos = text->hrefInfos();
  ASSERT_EQ(infos.size(), 1u);
  ASSERT_EQ(infos[0].boxes.size(), 2u);
  EXPECT_GT(infos[0].boxes[0].y, infos[0].boxes[1].y);  // the second line lies below

  for (const auto& box : infos[0].boxes) {
    clicked.clear();
    ASSERT_TRUE(host::ui::TapAt(engine, ScreenOf(box)));
    EXPECT_EQ(clicked, std::vector<std::string>{"https://b.example"});
  }
  // The text's own listener opens the address while it is shown.
  EXPECT_EQ(opened.size(), 2u);

  // Outside every box nothing happens.
  clicked.clear();
  host::ui::TapAt(engine, {105, 695});
  EXPECT_TRUE(clicked.empty());
}

TEST_F(HyperlinkClickTest, OverlappingLinksGoToTheEarlierAndHiddenTextsOpenNothing) {
  text->SetText("<a href=https://first.example>abc</a>");
  engine.Step();
  auto first = text->hrefInfos().at(0);
  // A second link over the same characters.
  auto copy = first;
  copy.name = "https://second.example";
  text->m_HrefInfos.push_back(copy);
  ASSERT_TRUE(host::ui::TapAt(engine, ScreenOf(text->hrefInfos().at(0).boxes.at(0))));
  EXPECT_EQ(clicked, std::vector<std::string>{"https://first.example"});
  EXPECT_EQ(opened, std::vector<std::string>{"https://first.example"});

  // Only web addresses are opened.
  text->OnHyperlinkTextInfo("javascript:alert(1)");
  text->OnHyperlinkTextInfo("file:///etc/passwd");
  EXPECT_EQ(opened.size(), 1u);

  // Hidden and shown again: the listener is there once, not twice.
  text->gameObject()->SetActive(false);
  text->onHrefClick().Invoke("https://third.example");
  EXPECT_EQ(opened.size(), 1u);
  text->gameObject()->SetActive(true);
  text->onHrefClick().Invoke("https://third.example");
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HyperlinkClickTest, ALabelCutOffBelowTheRectangleCannotBeClicked) {
  text->SetVerticalOverflow(host::ui::VerticalWrapMode::Truncate);
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "line\n";
  text->SetText(lines + "<a href=https://c.example>gone</a>");
  engine.Step();
  const auto infos = text->hrefInfos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_TRUE(infos[0].boxes.empty());
  EXPECT_EQ(text->text(), lines + "<a href=https://c.example>gone</a>");  // the raw text stays
}

TEST(UnderLine, AQuadTwoUnitsThickTwoBelowTheLowestVertex) {
  const std::array<std::uint8_t, 4> red{255, 0, 0, 255};
  std::vector<MeshVertex> mesh = {
      {{10, 40, 0}, red, {0, 0}}, {{90, 60, 0}, red, {0, 0}}, {{50, 30, 0}, red, {0, 0}}};
  auto quad = TesselUnderLine::UnderlineQuad(mesh, red);
  const float expected[4][2] = {{10, 28}, {90, 28}, {90, 26}, {10, 26}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(quad[i].position.x, expected[i][0]);
    EXPECT_EQ(quad[i].position.y, expected[i][1]);
    EXPECT_EQ(quad[i].color, red);
  }

  // With no vertices the quad comes from the start values and covers nothing.
  auto empty = TesselUnderLine::UnderlineQuad({}, red);
  EXPECT_GT(empty[0].position.x, empty[1].position.x);
}

TEST(UnderLine, OnlyAnActiveEffectAddsTheQuad) {
  host::Engine engine;
  host::ui::RegisterUiComponents();
  auto* canvas = host::ui::testing::MakeCanvas();
  auto* object = host::ui::testing::MakeRect("Label", canvas, {0, 0}, {200, 40});
  object->AddComponent<host::ui::Text>()->SetText("Underlined");
  auto* line = object->AddComponent<TesselUnderLine>();
  const auto withLine = line->BuildMesh();
  line->SetEnabled(false);
  const auto without = line->BuildMesh();
  EXPECT_EQ(withLine.size(), without.size() + 4);
}

}  // namespace
