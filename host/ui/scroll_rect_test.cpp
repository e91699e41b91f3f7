/*
 * Plays drags, presses and wheel turns through a running engine and checks where the content of a
 * scroll view ends up. The fixture hangs the content from the view's top edge and runs one frame
 * before each test. Anchored y is then 0 at the top and 600 at the bottom (1000 of content less
 * 400 shown), while the vertical normalized position runs the other way, from 1 to 0. Queued
 * events need a Step() before their effect can be checked.
 */
#include <gtest/gtest.h>

#include "host/ui/button.h"
#include "host/ui/mask.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// A 300 x 400 vertical view at (100, 100) over 1000 units of content.
struct ScrollTest : ::testing::Test {
  Engine engine;
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeRect("Scroll", canvas, {100, 100}, {300, 400});
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  ScrollTest() {
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    content = GameObject::Create("Content", view);
    auto& t = content->transform();
    t.MakeRect();
    t.SetAnchorMin({0, 1});
    t.SetAnchorMax({1, 1});
    t.SetPivot({0.5f, 1});
    // The x anchors are apart, so a width delta of 0 means the view's own width; the y anchors
    // coincide, so 1000 is the height itself.
    t.SetSizeDelta({0, 1000});
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    engine.Step();
  }
  float ContentY() const { return content->transform().anchoredPosition().y; }
};

TEST_F(ScrollTest, DragMovesTheContentAndIsNotAClick) {
  auto* cell = MakeImage("Cell", content, {0, 900}, {300, 100});
  auto* button = cell->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  DragFromTo(engine, {250, 200}, {250, 400}, 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(ContentY(), 150);  // followed the finger, then kept going
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
  EXPECT_EQ(content->transform().anchoredPosition().x, 0);  // horizontal is off
}

TEST_F(ScrollTest, InertiaCarriesOnAndSlowsDown) {
  DragFromTo(engine, {250, 150}, {250, 350}, 4);
  float atRelease = ContentY();
  float v = scroll->velocity().y;
  EXPECT_GT(v, 100);
  engine.Step();
  EXPECT_GT(ContentY(), atRelease);
  engine.RunFor(0.5f);
  EXPECT_LT(scroll->velocity().y, v);
  engine.RunFor(10);
  // Exactly 0, not merely near it: keeping 0.135 of the velocity per second would still leave
  // about 2e-9 of it after ten seconds, so the motion has to be cut off at some point.
  EXPECT_EQ(scroll->velocity().y, 0);
  // A press stops the motion at once.
  scroll->SetVerticalNormalizedPosition(0.8f);
  // At 0.8 the content sits at 120 of 600, so this drag has room to move and leaves the view
  // coasting for the press below.
  DragFromTo(engine, {250, 150}, {250, 200}, 3);
  ASSERT_GT(scroll->velocity().y, 0);
  auto& es = UiSystem::Of(engine).events();
  es.QueuePointerDown({250, 300});
  engine.Step();
  EXPECT_EQ(scroll->velocity(), Vec2{});
  es.QueuePointerUp({250, 300});
  engine.Step();
}

TEST_F(ScrollTest, ElasticEdgePullsBackAndClampedEdgeHolds) {
  DragFromTo(engine, {250, 400}, {250, 100}, 3);  // past the top
  EXPECT_LT(ContentY(), 0);
  EXPECT_GT(ContentY(), -300);  // rubber band: less than the finger moved
  engine.RunFor(2);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  scroll->movementType = ScrollRect::MovementType::Clamped;
  DragFromTo(engine, {250, 400}, {250, 100}, 3);
  EXPECT_NEAR(ContentY(), 0, 1e-3);
  // 800 of travel exceeds the 600 available, so the drag has to end against the bottom edge.
  DragFromTo(engine, {250, 100}, {250, 900}, 3);
  engine.RunFor(2);
  EXPECT_NEAR(ContentY(), 600, 1e-3);  // 1000 of content, 400 shown
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollTest, NormalizedPositionMovesTheContent) {
  std::vector<float> seen;
  scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p.y); });
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentY(), 300, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
  engine.Step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0], 0.5f, 1e-4);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentY(), 600, 1e-3);
  // Content twice the view's width, centred on it: 300 units hidden.
  content->transform().SetSizeDelta({300, 1000});
  scroll->SetHorizontalNormalizedPosition(1);
  // The view's 300 plus a delta of 300 makes the content 600 wide. With a centred pivot the hidden
  // 300 splits evenly, so x runs from 150 at the left edge to -150 at the right.
  EXPECT_NEAR(content->transform().anchoredPosition().x, -150, 1e-3);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
  scroll->SetHorizontalNormalizedPosition(0);
  EXPECT_NEAR(content->transform().anchoredPosition().x, 150, 1e-3);
  EXPECT_NEAR(ContentY(), 600, 1e-3);  // the other axis stays
}

TEST_F(ScrollTest, ClonedScrollViewsScrollTheirOwnContent) {
  auto* copy = GameObject::Clone(*view, canvas);
  auto* other = copy->GetComponent<ScrollRect>();
  ASSERT_NE(other->content(), nullptr);
  EXPECT_EQ(other->content()->gameObject(), copy->Find("Content"));
  // The content reference is a path, so the copy resolves it to its own child and the original
  // stays at the top.
  other->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentY(), 0, 1e-3);
}

TEST_F(ScrollTest, WheelScrollsAVerticalView) {
  UiSystem::Of(engine).events().QueueScroll({250, 300}, {0, -30});
  engine.Step();
  EXPECT_NEAR(ContentY(), 30, 1e-3);
}

}  // namespace
}  // namespace host::ui
