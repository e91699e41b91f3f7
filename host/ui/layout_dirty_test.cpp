// The layout pass runs only when something it reads changed, and what a
// frame draws and hits always follows the latest change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/ui/button.h"
#include "host/ui/canvas_group.h"
#include "host/ui/layout_group.h"
#include "host/ui/mask.h"
#include "host/ui/text.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// A row laid out by a group, and a label, on a settled canvas.
struct Rig {
  Engine engine;
  UiSystem& ui = UiSystem::Of(engine);
  GameObject* canvas = MakeCanvas();
  GameObject* row = MakeRect("Row", canvas, {100, 100}, {300, 50});
  HorizontalLayoutGroup* group = row->AddComponent<HorizontalLayoutGroup>();
  Image* a = MakeImage("A", row, {0, 0}, {40, 40});
  Image* b = MakeImage("B", row, {0, 0}, {60, 40});
  Text* label = MakeRect("Label", canvas, {0, 600}, {300, 40})->AddComponent<Text>();

  Rig() {
    label->SetText("hello");
    engine.RunFrames(3);
  }
  std::int64_t PassesOver(int frames) {
    auto before = ui.layoutPasses();
    engine.RunFrames(frames);
    return ui.layoutPasses() - before;
  }
  const DrawItem* ItemOf(const Graphic* g) {
    for (auto& d : ui.drawList())
      if (d.graphic == g) return &d;
    return nullptr;
  }
};

struct LayoutDirtyTest : ::testing::Test, Rig {};

TEST_F(LayoutDirtyTest, StaticFramesRunNoPass) {
  EXPECT_EQ(PassesOver(10), 0);
  ASSERT_NE(ItemOf(a), nullptr);
  EXPECT_EQ(ui.Raycast({105, 110}), a->gameObject());
}

// Each change is made once on a settled canvas; the next frame shows it, then
// passes stop again.
TEST(LayoutDirty, EveryKindOfChangeIsLaidOutOnTheNextFrame) {
  struct Case {
    std::string what;
    std::function<void(Rig&)> change;
    std::function<bool(Rig&)> shown;
    bool atOnce = true;  // false: the change itself happens during the frame
  };
  Case cases[] = {
      {"a rectangle",
       [](Rig& r) {
         r.a->transform().SetSizeDelta({80, 40});
       },
       [](Rig& r) { return r.ItemOf(r.b)->bounds.x == 180; }},
      {"a text", [](Rig& r) { r.label->SetText("<color=#ff0000>changed</color>"); },
       [](Rig& r) { return r.ItemOf(r.label)->runs.at(0).text == "changed"; }},
      {"an active flag", [](Rig& r) { r.a->gameObject()->SetActive(false); },
       [](Rig& r) { return r.ItemOf(r.a) == nullptr && r.ItemOf(r.b)->bounds.x == 100; }},
      {"a sibling order", [](Rig& r) { r.b->gameObject()->SetAsFirstSibling(); },
       [](Rig& r) { return r.ItemOf(r.b)->bounds.x == 100 && r.ItemOf(r.a)->bounds.x == 160; }},
      {"an enabled flag", [](Rig& r) { r.a->SetEnabled(false); },
       [](Rig& r) { return r.ItemOf(r.a) == nullptr; }},
      {"a parent", [](Rig& r) { r.a->gameObject()->SetParent(r.canvas, false); },
       [](Rig& r) { return r.ItemOf(r.b)->bounds.x == 100; }},
      {"a layout setting written as a field", [](Rig& r) { r.group->spacing = 10; },
       [](Rig& r) { return r.ItemOf(r.b)->bounds.x == 150; }},
      {"a canvas's sorting order",
       [](Rig& r) {
         auto* top = MakeCanvas("Top", 5);
         MakeImage("Cover", top, {0, 0}, {720, 1280});
         r.engine.RunFrames(3);
         top->GetComponent<Canvas>()->SetSortingOrder(-5);
       },
       [](Rig& r) {
         return r.ui.Raycast({105, 110}) == r.a->gameObject();
       }},
      {"the screen size",
       [](Rig& r) {
         r.ui.SetScreenSize({1440, 2560});
       },
       [](Rig& r) { return r.canvas->transform().rect().width == 1440; }},
      {"a destroyed object", [](Rig& r) { GameObject::Destroy(r.a->gameObject()); },
       [](Rig& r) { return r.ItemOf(r.b)->bounds.x == 100; }, false},
      {"an object destroyed at once",
       [](Rig& r) { GameObject::DestroyImmediate(r.a->gameObject()); },
       [](Rig& r) { return r.ItemOf(r.b)->bounds.x == 100; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig r;
    ASSERT_FALSE(r.ui.NeedsLayout());
    c.change(r);
    EXPECT_EQ(r.ui.NeedsLayout(), c.atOnce);
    r.engine.Step();
    EXPECT_TRUE(c.shown(r));
    r.engine.RunFrames(2);  // a pass that moved things may take one more
    EXPECT_EQ(r.PassesOver(5), 0) << "passes go on after the change";
  }
}

// A colour, an alpha or a tint that neither shows nor hides a graphic is
// drawn on the next frame without a layout pass; one that does show or hide
// it, and any rectangle, still lays out.
TEST(LayoutDirty, AColourChangeRepaintsWithoutLayingOut) {
  struct Case {
    std::string what;
    std::function<void(Rig&)> change;
    std::function<bool(Rig&)> shown;
    bool laysOut;
    std::function<void(Rig&)> before = [](Rig&) {};
  };
  Case cases[] = {
      {"a text's colour", [](Rig& r) { r.label->SetColor({0, 1, 0, 1}); },
       [](Rig& r) {
         return r.ItemOf(r.label)->runs.at(0).color.g == 1 && r.ItemOf(r.label)->color.r == 0;
       },
       false},
      {"an image's alpha", [](Rig& r) { r.a->SetAlpha(0.5f); },
       [](Rig& r) { return r.ItemOf(r.a)->color.a == 0.5f; }, false},
      {"a button's press tint", [](Rig& r) { r.b->SetTint({0.5f, 0.5f, 0.5f, 1}); },
       [](Rig& r) { return r.ItemOf(r.b)->color.r == 0.5f; }, false},
      {"an alpha under a canvas group", [](Rig& r) { r.a->SetAlpha(0.5f); },
       [](Rig& r) { return r.ItemOf(r.a)->color.a == 0.25f; }, false,
       [](Rig& r) { r.row->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
      {"a text's alpha under a canvas group", [](Rig& r) { r.label->SetAlpha(0.5f); },
       [](Rig& r) { return r.ItemOf(r.label)->runs.at(0).color.a == 0.25f; }, false,
       [](Rig& r) { r.label->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
      {"an alpha to nothing", [](Rig& r) { r.a->SetAlpha(0); },
       [](Rig& r) { return r.ItemOf(r.a) == nullptr; }, true},
      {"a tint to nothing", [](Rig& r) { r.a->SetTint({1, 1, 1, 0}); },
       [](Rig& r) { return r.ItemOf(r.a) == nullptr; }, true},
      {"an alpha back from nothing", [](Rig& r) { r.a->SetAlpha(1); },
       [](Rig& r) { return r.ItemOf(r.a) != nullptr; }, true,
       [](Rig& r) { r.a->SetAlpha(0); }},
      {"a rectangle", [](Rig& r) { r.a->transform().SetSizeDelta({80, 40}); },
       [](Rig& r) { return r.ItemOf(r.b)->bounds.x == 180; }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig r;
    c.before(r);
    r.engine.RunFrames(3);
    ASSERT_FALSE(r.ui.NeedsLayout());
    ASSERT_FALSE(r.ui.NeedsRepaint());
    const Rect placed = r.ItemOf(r.b)->bounds;
    auto passes = r.ui.layoutPasses();
    c.change(r);
    EXPECT_EQ(r.ui.NeedsLayout(), c.laysOut);
    EXPECT_TRUE(r.ui.NeedsLayout() || r.ui.NeedsRepaint());
    r.engine.Step();
    EXPECT_TRUE(c.shown(r));
    EXPECT_EQ(r.ui.layoutPasses() - passes, c.laysOut ? 1 : 0);
    if (!c.laysOut) {
      EXPECT_EQ(r.ItemOf(r.b)->bounds, placed);
      EXPECT_EQ(r.ui.Raycast({105, 110}), r.a->gameObject());
    }
    EXPECT_FALSE(r.ui.NeedsRepaint());
    r.engine.RunFrames(2);
    EXPECT_EQ(r.PassesOver(5), 0) << "passes go on after the change";
  }
}

TEST_F(LayoutDirtyTest, AnEventHitsWhatAChangeBeforeItsFrameMoved) {
  int clicks = 0;
  auto* button = MakeImage("Button", canvas, {400, 400}, {100, 100});
  button->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  engine.Step();
  // Moved outside a frame and tapped at once: the tap lands where it is now.
  button->transform().SetAnchoredPosition({500, 800});
  EXPECT_TRUE(TapAt(engine, {550, 850}));
  EXPECT_EQ(clicks, 1);
  // Moved by a posted task, delivered just before the frame's events.
  engine.Post([&] { button->transform().SetAnchoredPosition({100, 900}); });
  ui.events().QueuePointerDown({150, 950});
  ui.events().QueuePointerUp({150, 950});
  engine.Step();
  EXPECT_EQ(clicks, 2);
}

TEST_F(LayoutDirtyTest, PointerEventsOfAFrameShareOnePass) {
  auto* button = MakeImage("Button", canvas, {400, 400}, {100, 100});
  button->gameObject()->AddComponent<Button>();
  engine.RunFrames(2);
  auto before = ui.layoutPasses();
  for (int i = 0; i < 10; ++i) ui.events().QueuePointerMove({410.0f + i * 30, 450});
  ui.events().QueuePointerDown({450, 450});
  ui.events().QueuePointerUp({450, 450});
  auto repaints = ui.repaints();
  engine.Step();
  // The hover and press tints change: the frame draws them without a layout pass.
  EXPECT_EQ(ui.layoutPasses() - before, 0);
  EXPECT_EQ(ui.repaints() - repaints, 1);
  Color c = button->color(), t = button->tint();
  EXPECT_EQ(ItemOf(button)->color, (Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}));
}

TEST_F(LayoutDirtyTest, ButtonTintFollowsACanvasGroupAndItsOwnColours) {
  auto* img = MakeImage("Button", row, {0, 0}, {50, 40});
  auto* button = img->gameObject()->AddComponent<Button>();
  engine.Step();
  EXPECT_EQ(img->tint(), button->normalColor);
  auto* groupOfRow = row->AddComponent<CanvasGroup>();
  groupOfRow->SetInteractable(false);
  engine.Step();
  EXPECT_EQ(img->tint(), button->disabledColor);
  groupOfRow->SetInteractable(true);
  engine.Step();
  EXPECT_EQ(img->tint(), button->normalColor);
  // Public colours take effect on the next frame without any other change.
  button->normalColor = {1, 0, 0, 1};
  engine.Step();
  EXPECT_EQ(img->tint(), (Color{1, 0, 0, 1}));
  // Moved under a parent whose group forbids interaction.
  auto* off = MakeRect("Off", canvas, {0, 0}, {10, 10});
  off->AddComponent<CanvasGroup>()->SetInteractable(false);
  img->gameObject()->SetParent(off);
  engine.Step();
  EXPECT_EQ(img->tint(), button->disabledColor);
  EXPECT_EQ(ItemOf(img)->color.a, button->disabledColor.a);
}

TEST_F(LayoutDirtyTest, ATextsRunsAreKeptUntilItChanges) {
  const auto* first = &label->runs();
  auto revision = label->runsRevision();
  engine.RunFrames(2);
  EXPECT_EQ(label->runsRevision(), revision);
  EXPECT_EQ(&label->runs(), first);
  label->SetFontStyle(FontStyle::Bold);
  EXPECT_NE(label->runsRevision(), revision);
  EXPECT_TRUE(label->runs().at(0).bold);
  engine.Step();
  EXPECT_TRUE(ItemOf(label)->runs.at(0).bold);
  // A canvas group's alpha reaches the drawn runs of an unchanged text.
  label->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  engine.Step();
  EXPECT_FLOAT_EQ(ItemOf(label)->runs.at(0).color.a, 0.5f);
}

// A text destroyed and another made in its place (perhaps at the same
// address) never shows the old one's runs.
TEST_F(LayoutDirtyTest, ANewTextNeverShowsTheRunsOfAnOldOne) {
  for (int i = 0; i < 20; ++i) {
    GameObject::DestroyImmediate(label->gameObject());
    label = MakeRect("Label", canvas, {0, 600}, {300, 40})->AddComponent<Text>();
    label->SetText("text " + std::to_string(i));
    engine.Step();
    ASSERT_NE(ItemOf(label), nullptr);
    ASSERT_EQ(ItemOf(label)->runs.at(0).text, "text " + std::to_string(i));
  }
}

// Items that move up the list (a nested canvas that overrides its sorting)
// are in order after every pass, and each keeps its own text's runs, however
// the passes reuse their slots.
TEST(LayoutDirty, ItemsMovedUpTheListStayInOrderPassAfterPass) {
  Engine engine;
  auto* bottom = MakeCanvas("Bottom", 0);
  auto* top = MakeCanvas("Top", 10);
  auto* nested = MakeRect("Nested", bottom, {0, 0}, {100, 100});
  auto* nc = nested->AddComponent<Canvas>();
  nc->SetOverrideSorting(true);
  nc->SetSortingOrder(20);
  std::vector<Text*> texts;
  for (auto* parent : {nested, bottom, top, bottom, nested}) {
    auto* t = MakeRect("T", parent, {0, 0}, {100, 20})->AddComponent<Text>();
    t->SetText("text " + std::to_string(texts.size()));
    texts.push_back(t);
  }
  auto& ui = UiSystem::Of(engine);
  const std::vector<std::size_t> expected = {1, 3, 2, 0, 4};  // orders 0, 0, 10, 20, 20
  for (int pass = 0; pass < 4; ++pass) {
    SCOPED_TRACE(pass);
    if (pass > 0) texts[static_cast<std::size_t>(pass)]->SetText("again " + std::to_string(pass));
    engine.Step();
    auto list = ui.drawList();
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
      EXPECT_EQ(list[k].graphic, texts[expected[k]]);
      EXPECT_EQ(list[k].runs.at(0).text, texts[expected[k]]->text());
    }
  }
  // Hits follow the same order: the top canvas's text, then the bottom's, last first.
  EXPECT_EQ(ui.RaycastAll({5, 5}), (std::vector<GameObject*>{texts[2]->gameObject(),
                                                              texts[3]->gameObject(),
                                                              texts[1]->gameObject()}));
}

}  // namespace
}  // namespace host::ui
