#include <algorithm>

#include <gtest/gtest.h>

#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/coordinates.h"
#include "host/ui/mask.h"
#include "host/ui/screen.h"
#include "host/ui/text.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;
using testing::MakeStretch;

TEST(Canvas, ScalerFitsTheReferenceResolutionToTheScreen) {
  Engine engine;
  Screen::SetResolution(1080, 1920);
  auto* root = MakeCanvas();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {768, 1280};
  struct Case {
    ScreenMatchMode mode;
    float match;
    float scale;
  } cases[] = {
      {ScreenMatchMode::MatchWidthOrHeight, 0, 1080.0f / 768},
      {ScreenMatchMode::MatchWidthOrHeight, 1, 1920.0f / 1280},
      {ScreenMatchMode::Expand, 0, 1080.0f / 768},
      {ScreenMatchMode::Shrink, 0, 1920.0f / 1280},
  };
  for (auto& c : cases) {
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    engine.Step();
    auto* canvas = root->GetComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    Vec2 size = root->transform().rect().size();
    EXPECT_NEAR(size.x, 1080 / c.scale, 0.01);
    EXPECT_NEAR(size.y, 1920 / c.scale, 0.01);
    // World space below a root canvas is screen pixels.
    auto corners = root->transform().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 0.01);
    EXPECT_NEAR(corners[2].y, 1920, 0.01);
  }
}

// With a design screen, a scaling canvas keeps the design screen's whole
// picture: the side where the screen is shorter than the design's shape is
// matched, the other shows more; at the design size nothing changes.
TEST(Canvas, ScalerWithADesignScreenMatchesTheShortSide) {
  CanvasScaler scaler;
  scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {768, 1280};
  const Vec2 design{720, 1280};
  struct Case {
    float match;
    Vec2 screen;
    Vec2 canvas;  // canvas units the screen holds
  } cases[] = {
      // Width matched (at the design screen the canvas is 768 x 1365.33).
      {0, {720, 1280}, {768, 1365.333f}},
      {0, {1080, 2340}, {768, 1664}},            // a tall phone: more height
      {0, {1536, 2048}, {1024, 1365.333f}},      // a tablet: more width
      {0, {1280, 720}, {2427.259f, 1365.333f}},  // landscape: the height kept
      {0, {360, 640}, {768, 1365.333f}},         // the same shape, smaller
      // A blend between width and height at the design screen, then fitted.
      {0.5f, {720, 1280}, {743.6128f, 1321.9783f}},
      {0.5f, {1080, 2340}, {743.6128f, 1611.1611f}},
      {0.5f, {1280, 720}, {2350.1837f, 1321.9783f}},
  };
  for (const auto& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    const float s = scaler.ComputeScale(c.screen, design);
    EXPECT_NEAR(c.screen.x / s, c.canvas.x, 0.01) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(c.screen.y / s, c.canvas.y, 0.01) << c.screen.x << "x" << c.screen.y;
    // The design screen's picture always fits whole.
    EXPECT_GE(c.screen.x / s + 1e-3f, design.x / scaler.ComputeScale(design));
    EXPECT_GE(c.screen.y / s + 1e-3f, design.y / scaler.ComputeScale(design));
  }
  // Exactly the same scale at the design size, to the last bit.
  EXPECT_EQ(scaler.ComputeScale(design, design), scaler.ComputeScale(design));
  // No design screen, or a constant pixel size: as before.
  EXPECT_EQ(scaler.ComputeScale({1080, 2340}, {}), scaler.ComputeScale({1080, 2340}));
  scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  EXPECT_EQ(scaler.ComputeScale({1080, 2340}, design), 2);
}

TEST(Canvas, ARootCanvasFollowsTheScreenAroundTheDesignScreen) {
  Engine engine;
  auto& ui = UiSystem::Of(engine);
  ui.SetDesignScreen({720, 1280});
  auto* root = MakeCanvas();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {720, 1280};
  auto* top = MakeRect("Top", root, {0, 0}, {100, 100});
  top->transform().SetAnchorMin({0.5f, 1});
  top->transform().SetAnchorMax({0.5f, 1});
  top->transform().SetPivot({0.5f, 1});
  const Vec2 screens[] = {{720, 1280}, {1080, 2340}, {1536, 2048}, {1280, 720}};
  for (Vec2 screen : screens) {
    Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
    engine.Step();
    const float s = std::min(screen.x / 720, screen.y / 1280);
    EXPECT_NEAR(root->GetComponent<Canvas>()->scaleFactor(), s, 1e-5) << screen.x;
    // A piece anchored to the top stays at the screen's top edge, centred.
    auto corners = top->transform().GetWorldCorners();
    EXPECT_NEAR(corners[1].y, screen.y, 0.01) << screen.x;
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, screen.x / 2, 0.01) << screen.x;
    EXPECT_NEAR(corners[2].x - corners[0].x, 100 * s, 0.01) << screen.x;
  }
}

TEST(Canvas, ScreenAndCanvasPointsConvertBothWays) {
  Engine engine;
  Screen::SetResolution(1536, 2560);
  auto* root = MakeCanvas();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {768, 1280};
  auto* panel = MakeRect("Panel", root, {100, 200}, {50, 50});
  Canvas::ForceUpdateCanvases();
  // Canvas units are two pixels here; the panel's corner is at (100, 200) units.
  Vec2 local = ScreenToLocal(panel->transform(), {200, 400});
  EXPECT_NEAR(local.x, 0, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  Vec2 screen = LocalToScreen(panel->transform(), {25, 25});
  EXPECT_NEAR(screen.x, 250, 1e-3);
  EXPECT_NEAR(screen.y, 450, 1e-3);
  EXPECT_TRUE(RectangleContainsScreenPoint(panel->transform(), {299, 499}));
  EXPECT_FALSE(RectangleContainsScreenPoint(panel->transform(), {301, 400}));
}

TEST(Canvas, SafeAreaDefaultsToTheScreenAndCanBeSet) {
  Engine engine;
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
  Screen::SetSafeArea({0, 60, 720, 1160});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 720, 1160}));
}

TEST(Canvas, AnchorsStretchChildrenWithTheParent) {
  Engine engine;
  auto* root = MakeCanvas();
  auto* bar = GameObject::Create("Bar", root);
  auto& t = bar->transform();
  t.MakeRect();
  t.SetAnchorMin({0, 1});
  t.SetAnchorMax({1, 1});
  t.SetPivot({0.5f, 1});
  t.SetSizeDelta({-20, 100});  // 10 in from each side, 100 tall, along the top
  auto* img = bar->AddComponent<Image>();
  engine.Step();
  auto list = UiSystem::Of(engine).drawList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].graphic, img);
  EXPECT_NEAR(list[0].bounds.x, 10, 1e-3);
  EXPECT_NEAR(list[0].bounds.width, 700, 1e-3);
  EXPECT_NEAR(list[0].bounds.y, 1180, 1e-3);
  Screen::SetResolution(1000, 1000);
  engine.Step();
  EXPECT_NEAR(UiSystem::Of(engine).drawList()[0].bounds.width, 980, 1e-3);
  EXPECT_NEAR(UiSystem::Of(engine).drawList()[0].bounds.y, 900, 1e-3);
}

TEST(DrawList, FollowsCanvasOrderThenHierarchyWithGroupAlphaAndClipping) {
  Engine engine;
  auto* top = MakeCanvas("Top", 10);
  auto* bottom = MakeCanvas("Bottom", 0);
  auto* a = MakeImage("A", bottom, {0, 0}, {100, 100});
  auto* b = MakeImage("B", bottom, {50, 50}, {100, 100});
  auto* c = MakeImage("C", top, {0, 0}, {10, 10});
  // A nested canvas that overrides sorting draws above both.
  auto* nested = MakeRect("Nested", bottom, {0, 0}, {10, 10});
  auto* nc = nested->AddComponent<Canvas>();
  nc->SetOverrideSorting(true);
  nc->SetSortingOrder(20);
  auto* d = MakeImage("D", nested, {0, 0}, {5, 5});
  // Group alpha multiplies; a mask clips its subtree.
  auto* group = MakeRect("Group", bottom, {200, 200}, {100, 100});
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  group->AddComponent<RectMask2D>();
  auto* e = MakeImage("E", group, {50, 50}, {100, 100});
  e->SetColor({1, 0, 0, 0.8f});
  auto* hidden = MakeImage("Hidden", bottom, {0, 0}, {10, 10});
  hidden->gameObject()->SetActive(false);
  auto* clear = MakeImage("Clear", bottom, {0, 0}, {10, 10});
  clear->SetAlpha(0);
  engine.Step();
  auto list = UiSystem::Of(engine).drawList();
  std::vector<const Graphic*> order;
  for (auto& item : list) order.push_back(item.graphic);
  EXPECT_EQ(order, (std::vector<const Graphic*>{a, b, e, c, d}));
  auto& ei = list[2];
  EXPECT_NEAR(ei.color.a, 0.4f, 1e-5);
  EXPECT_TRUE(ei.clipped);
  EXPECT_EQ(ei.clip, (Rect{200, 200, 100, 100}));
  EXPECT_EQ(ei.sortingOrder, 0);
  EXPECT_EQ(list[4].sortingOrder, 20);
}

TEST(DrawList, CarriesTextRunsAndImageSettings) {
  Engine engine;
  auto* root = MakeCanvas();
  auto* label = MakeRect("Label", root, {0, 0}, {300, 50})->AddComponent<Text>();
  label->SetText("Gold <color=#ffcc00>100</color>");
  label->SetColor({0, 0, 0, 1});
  label->SetFontSize(30);
  label->SetRightToLeft(true);
  auto* bar = MakeImage("Bar", root, {0, 100}, {200, 20});
  bar->SetType(ImageType::Filled);
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  engine.Step();
  auto list = UiSystem::Of(engine).drawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, DrawItem::Kind::Text);
  ASSERT_EQ(list[0].runs.size(), 2u);
  EXPECT_EQ(list[0].runs[0].text, "Gold ");
  EXPECT_EQ(list[0].runs[0].color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(list[0].runs[1].text, "100");
  EXPECT_NEAR(list[0].runs[1].color.g, 0.8f, 1e-3);
  EXPECT_EQ(list[0].fontSize, 30);
  EXPECT_TRUE(list[0].rightToLeft);
  EXPECT_EQ(list[1].shape.type, ImageType::Filled);
  EXPECT_FLOAT_EQ(list[1].shape.fillAmount, 0.25f);
}

}  // namespace
}  // namespace host::ui
