/*
 * Checks the layout groups and the size fitter by building small trees of rectangles under a
 * canvas, running a layout pass and comparing the resulting screen rectangles with sums worked out
 * by hand. The fixture gives each test its own engine and canvas. Settings and sizes are changed
 * first, then Canvas::ForceUpdateCanvases or an engine step applies them, and only then are
 * rectangles read. Coordinates have their origin at the bottom left, so a list filled from the top
 * has its first child at the largest y.
 */
#include <gtest/gtest.h>

#include "host/ui/layout_group.h"
#include "host/ui/text.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

// The screen rectangle of an object after a layout pass.
Rect ScreenRect(GameObject* o) {
  // Corner 0 is the bottom left and corner 2 the top right, so their difference is the width and
  // height.
  auto c = o->transform().GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

struct LayoutTest : ::testing::Test {
  // Members are built in the order declared, so the engine already exists when MakeCanvas runs.
  // Keep it above the canvas.
  Engine engine;
  GameObject* canvas = MakeCanvas();
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenFromTheLeftWithSpacingAndPadding) {
  auto* row = MakeRect("Row", canvas, {0, 0}, {500, 100});
  auto* g = row->AddComponent<HorizontalLayoutGroup>();
  g->padding = {10, 10, 5, 5};
  g->spacing = 20;
  g->childAlignment = TextAnchor::MiddleLeft;
  auto* a = MakeRect("A", row, {0, 0}, {50, 40});
  auto* b = MakeRect("B", row, {0, 0}, {70, 60});
  auto* skip = MakeRect("Skip", row, {0, 0}, {70, 60});
  // An ignored child keeps the place it was given, which is why its rectangle is still expected at
  // 0, 0.
  skip->AddComponent<LayoutElement>()->ignoreLayout = true;
  auto* off = MakeRect("Off", row, {0, 0}, {70, 60});
  off->SetActive(false);
  Canvas::ForceUpdateCanvases();
  // A starts at the left padding, 10. The height inside the padding is 100 - 5 - 5 = 90, so its y
  // is 5 + (90 - 40) / 2 = 30.
  EXPECT_EQ(ScreenRect(a), (Rect{10, 30, 50, 40}));
  // B follows A and one gap: 10 + 50 + 20 = 80.
  EXPECT_EQ(ScreenRect(b), (Rect{80, 20, 70, 60}));
  EXPECT_EQ(ScreenRect(skip), (Rect{0, 0, 70, 60}));
}

TEST_F(LayoutTest, ControlledChildSizesShareTheSpaceByFlexibility) {
  auto* row = MakeRect("Row", canvas, {0, 0}, {400, 100});
  auto* g = row->AddComponent<HorizontalLayoutGroup>();
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandHeight = true;
  auto* a = MakeRect("A", row, {0, 0}, {10, 10});
  auto* ae = a->AddComponent<LayoutElement>();
  ae->preferredWidth = 100;
  ae->flexibleWidth = 1;
  auto* b = MakeRect("B", row, {0, 0}, {10, 10});
  auto* be = b->AddComponent<LayoutElement>();
  be->preferredWidth = 100;
  be->flexibleWidth = 3;
  Canvas::ForceUpdateCanvases();
  // The preferred widths take 200 of 400. The other 200 is split 1 to 3, which gives 100 + 50 and
  // 100 + 150.
  EXPECT_EQ(ScreenRect(a), (Rect{0, 0, 150, 100}));
  EXPECT_EQ(ScreenRect(b), (Rect{150, 0, 250, 100}));
  // Too little room: sizes fall from preferred towards minimum.
  ae->minWidth = 50;
  be->minWidth = 50;
  // A width of 150 lies halfway between the minimum total of 100 and the preferred total of 200,
  // so both children end halfway between 50 and 100.
  row->transform().SetSizeDelta({150, 100});
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(ScreenRect(a).width, 75, 1e-3);
  EXPECT_NEAR(ScreenRect(b).width, 75, 1e-3);
}

TEST_F(LayoutTest, VerticalListWithFitterGrowsWithItsTexts) {
  auto* content = GameObject::Create("Content", canvas);
  auto& t = content->transform();
  t.MakeRect();
  // Anchors and pivot at the top left hold the top edge still, so the content grows downwards as
  // the fitter changes its height.
  t.SetAnchorMin({0, 1});
  t.SetAnchorMax({0, 1});
  t.SetPivot({0, 1});
  t.SetSizeDelta({300, 0});
  auto* g = content->AddComponent<VerticalLayoutGroup>();
  g->childControlHeight = true;
  g->childControlWidth = true;
  g->childForceExpandWidth = true;
  g->spacing = 10;
  content->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  std::vector<Text*> texts;
  for (const char* s : {"one", "two lines\nhere", "three"}) {
    auto* row = MakeRect(s, content, {0, 0}, {10, 10});
    auto* text = row->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText(s);
    texts.push_back(text);
  }
  Canvas::ForceUpdateCanvases();
  float line = 20 * Text::kLineHeight;
  // The three texts have 1 + 2 + 1 = 4 lines, and the two gaps between them add 2 * 10 = 20.
  EXPECT_NEAR(t.rect().height, line * 4 + 20, 1e-3);
  EXPECT_NEAR(ScreenRect(texts[1]->gameObject()).height, line * 2, 1e-3);
  EXPECT_NEAR(ScreenRect(texts[1]->gameObject()).width, 300, 1e-3);
  // The last text ends at the bottom edge of the content, whose top is at the canvas height of
  // 1280.
  EXPECT_NEAR(ScreenRect(texts[2]->gameObject()).y, 1280 - (line * 4 + 20), 1e-3);
  // A longer text wraps to the width the group gave it.
  texts[0]->SetText("word word word word word word word word word word word word word word word");
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(ScreenRect(texts[0]->gameObject()).height, line * 3, 1e-3);
}

TEST_F(LayoutTest, GridFillsRowsAndHonoursStartCornerAndColumnCount) {
  auto* grid = MakeRect("Grid", canvas, {0, 0}, {330, 1000});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("C" + std::to_string(i), grid, {}, {1, 1}));
  Canvas::ForceUpdateCanvases();
  // Three columns fit, since 3 * 100 + 2 * 10 = 320 is within 330. The first row hangs from the
  // top: 1000 - 50 = 950.
  EXPECT_EQ(ScreenRect(cells[0]), (Rect{0, 950, 100, 50}));
  EXPECT_EQ(ScreenRect(cells[2]), (Rect{220, 950, 100, 50}));
  // The fourth cell opens the second row, one cell and one gap lower: 950 - 50 - 5 = 895.
  EXPECT_EQ(ScreenRect(cells[3]), (Rect{0, 895, 100, 50}));
  g->startCorner = GridLayoutGroup::Corner::UpperRight;
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Canvas::ForceUpdateCanvases();
  // Five cells in two columns make three rows, and the fitter shrinks the height to 160, so the
  // top row is at 160 - 50 = 110. Filling from the right puts cell 0 in the second column, at 100
  // + 10.
  EXPECT_EQ(ScreenRect(cells[0]), (Rect{110, 110, 100, 50}));
  EXPECT_EQ(ScreenRect(cells[1]), (Rect{0, 110, 100, 50}));
  EXPECT_NEAR(grid->transform().rect().height, 3 * 50 + 2 * 5, 1e-3);
}

TEST_F(LayoutTest, FitterTakesTheTextsPreferredWidth) {
  auto* label = MakeRect("Label", canvas, {0, 0}, {10, 10});
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("<color=red>abcd</color>");
  auto* f = label->AddComponent<ContentSizeFitter>();
  f->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  f->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // A plain engine step must run the layout too, without a forced update.
  engine.Step();
  // The colour tags take no room: only the four letters count towards the width.
  EXPECT_NEAR(label->transform().rect().width, 4 * 20 * Text::kAdvance, 1e-3);
  EXPECT_NEAR(label->transform().rect().height, 20 * Text::kLineHeight, 1e-3);
}

}  // namespace
}  // namespace host::ui
