/*
 * Drives the widgets through a running engine with queued pointer events and simulated time, then
 * checks alpha, scale, scroll position, sounds, clicks and whether objects still exist. One
 * fixture builds a cell inside a scroll view, the other a popup panel with a background and a
 * node. Many checks sit shortly before and after a moment of change, so a different duration in a
 * widget can fail a test here. The property test at the end loads templates without any engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/sound/sample_sound_2d.h"
#include "framework/sound/testing/sound_key_recorder.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/image_effect.h"
#include "framework/ui/pop_panel_show_count.h"
#include "framework/ui/popup_panel.h"
#include "framework/ui/scroll_rect_drag.h"
#include "framework/ui/scroll_rect_swapper_grid.h"
#include "host/log.h"
#include "host/ui/mask.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace {

using host::GameObject;
using host::Vec2;
using host::Vec3;
namespace ui = host::ui;

// Records the sound keys asked for; plays nothing.
struct SoundLog {
  std::vector<std::string> keys;
  SoundLog() {
    SampleSound2D::SetKeyLookup(std::make_shared<sound_testing::SoundKeyRecorder>(keys));
  }
  // Runs before keys is destroyed, so the lookup no longer holds the recorder by the time its list
  // goes away.
  ~SoundLog() { SampleSound2D::SetKeyLookup(nullptr); }
};

struct CellTest : ::testing::Test {
  // Declared first because the objects below are made while the fixture is constructed and need an
  // engine; it is also destroyed last, after the sound log.
  host::Engine engine;
  SoundLog sound;
  GameObject* canvas = ui::testing::MakeCanvas();
  GameObject* view = ui::testing::MakeRect("View", canvas, {0, 0}, {400, 400});
  GameObject* content = nullptr;
  ui::ScrollRect* scroll = nullptr;
  GameObject* cellObj = nullptr;
  ScrollRectDrag* cell = nullptr;
  int clicks = 0;
  CellTest() {
    view->AddComponent<ui::Image>();
    view->AddComponent<ui::RectMask2D>();
    // The content spans y -600 to 400 in the view, so their tops line up. The cell at 800
    // therefore covers view y 200 to 300, and a press at y 250 hits its middle.
    content = ui::testing::MakeRect("Content", view, {0, -600}, {400, 1000});
    scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    cellObj = ui::testing::MakeRect("Cell", content, {0, 800}, {400, 100});
    cellObj->AddComponent<ui::Image>();
    cellObj->AddComponent<ui::CanvasGroup>();
    cell = cellObj->AddComponent<ScrollRectDrag>();
    cell->onClick.AddListener([this] { ++clicks; });
    // Gives the new components a first frame before a test queues input.
    engine.Step();
  }
  float Alpha() const { return cellObj->GetComponent<ui::CanvasGroup>()->alpha(); }
};

TEST_F(CellTest, TapFadesPlaysTheSoundAndClicks) {
  auto& es = ui::UiSystem::Of(engine).events();
  es.QueuePointerDown({200, 250});
  engine.RunFor(0.2f);
  // The press alone fades the cell and plays the sound; the click is counted after the release.
  EXPECT_NEAR(Alpha(), 0.3f, 1e-3);
  EXPECT_EQ(sound.keys, (std::vector<std::string>{"button_001"}));
  es.QueuePointerUp({200, 250});
  engine.RunFor(0.2f);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(Alpha(), 1, 1e-3);
}

TEST_F(CellTest, DragScrollsTheViewUndoesTheFeedbackAndDoesNotClick) {
  float before = content->transform().anchoredPosition().y;
  auto& es = ui::UiSystem::Of(engine).events();
  es.QueuePointerDown({200, 250});
  engine.RunFor(0.2f);
  // Two moves of 50 each, so the drag has a beginning and a further step that can scroll the
  // content.
  es.QueuePointerMove({200, 300});
  es.QueuePointerMove({200, 350});
  engine.RunFor(0.2f);
  EXPECT_NEAR(Alpha(), 1, 1e-3);  // undone when the drag began
  EXPECT_FALSE(cell->mTouched);
  es.QueuePointerUp({200, 350});
  engine.Step();
  EXPECT_EQ(clicks, 0);
  // The pointer travels 100; more than half of that must arrive as scrolling.
  EXPECT_GT(content->transform().anchoredPosition().y, before + 50);
}

TEST_F(CellTest, AnUnclickableCellForwardsDragsAndSoundsButNeitherFadesNorClicks) {
  cell->SetClickAble(false);
  ui::TapAt(engine, {200, 250});
  engine.RunFor(0.2f);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(Alpha(), 1, 1e-3);
  // The sound does not depend on the cell being clickable.
  EXPECT_EQ(sound.keys.size(), 1u);
  float before = content->transform().anchoredPosition().y;
  ui::DragFromTo(engine, {200, 250}, {200, 350}, 3);
  EXPECT_GT(content->transform().anchoredPosition().y, before + 50);
}

TEST_F(CellTest, ScaleFeedbackGrowsFromTheRestingScaleOnUnscaledTime) {
  cell->dragAction = ScrollRectDrag::DragAction::Scale;
  // With scaled time standing still, the growth to 1.05 and the return to 1 can come only from
  // unscaled time.
  engine.SetTimeScale(0);
  auto& es = ui::UiSystem::Of(engine).events();
  es.QueuePointerDown({200, 250});
  engine.RunFor(0.2f);
  EXPECT_NEAR(cellObj->transform().localScale().x, 1.05f, 1e-4);
  es.QueuePointerUp({200, 250});
  engine.RunFor(0.2f);
  EXPECT_NEAR(cellObj->transform().localScale().x, 1, 1e-4);
  cell->onClick.RemoveAllListeners();
  ScrollRectDrag::PointerEventData* got = nullptr;
  // The event is kept as a pointer and compared with null, never read, because it need not outlive
  // the tap.
  cell->onClickedEvent.AddListener([&](ScrollRectDrag::PointerEventData& e) { got = &e; });
  ui::TapAt(engine, {200, 250});
  EXPECT_NE(got, nullptr);  // the fallback handler once no onClick listener is left
}

struct PanelTest : ::testing::Test {
  host::Engine engine;
  GameObject* canvas = ui::testing::MakeCanvas();
  GameObject* panel = ui::testing::MakeStretch("Panel", canvas);
  PopupPanel* pp = nullptr;
  PanelTest() {
    // The count is shared by all panels and MissingPartsWarnAndTheCountStays ends with one still
    // counted, so each test starts from a reset.
    PopPanelShowCount::ResetCount();
    ui::testing::MakeStretch("BG", panel)->AddComponent<ui::Image>();
    auto* node = ui::testing::MakeRect("Node", panel, {100, 100}, {300, 300});
    node->AddComponent<ui::CanvasGroup>();
    pp = panel->AddComponent<PopupPanel>();
  }
  float BgAlpha() const { return panel->Find("BG")->GetComponent<ui::Image>()->alpha(); }
  float NodeScale() const { return panel->Find("Node")->transform().localScale().x; }
};

TEST_F(PanelTest, FadeAndScaleShowsThenHidesAndDestroys) {
  // The call toggles: it returns true here as it shows the panel, and the same call further down
  // returns false as it hides it.
  EXPECT_TRUE(pp->doPanelClickedAction(PopupPanel::ShowAction::eFadeAndScale, true, 0));
  EXPECT_FALSE(PopPanelShowCount::NoShowPopPanel());
  engine.SetTimeScale(0);  // the panel runs on unscaled time
  engine.RunFor(0.15f);
  EXPECT_GT(NodeScale(), 0.3f);
  engine.RunFor(0.3f);
  EXPECT_NEAR(BgAlpha(), 0.5f, 1e-4);
  EXPECT_NEAR(NodeScale(), 1, 1e-4);
  host::Handle<GameObject> h(panel);
  EXPECT_FALSE(pp->doPanelClickedAction(PopupPanel::ShowAction::eFadeAndScale, true, 0));
  engine.RunFor(0.2f);
  // The hide is still running after 0.2 s and has destroyed the panel by 0.4 s, which also brings
  // the count back to none.
  EXPECT_TRUE(h);
  engine.RunFor(0.2f);
  EXPECT_FALSE(h);
  EXPECT_TRUE(PopPanelShowCount::NoShowPopPanel());
}

TEST_F(PanelTest, NormalFadeWaitsForTheDelayAndRunsTheCallback) {
  pp->SetShowScaleRate(2);
  pp->doPanelClickedAction(PopupPanel::ShowAction::eNormalFade, false, 0.5f);
  engine.RunFor(0.4f);
  // At 0.4 s the 0.5 s delay still holds the fade back; by 1.1 s it is complete.
  EXPECT_NEAR(BgAlpha(), 0, 1e-4);
  engine.RunFor(0.7f);
  EXPECT_NEAR(BgAlpha(), 0.5f, 1e-4);
  // With false as the second argument a call on a shown panel does not hide it, unlike in the test
  // above.
  EXPECT_TRUE(pp->doPanelClickedAction(PopupPanel::ShowAction::eNormalFade, false, 0));  // stays
  int calls = 0;
  host::Handle<GameObject> h(panel);
  pp->Hide([&] { ++calls; }, 0.5f);
  engine.RunFor(0.9f);
  // The delay of 0.5 s and the fade both have to pass before the callback: not yet at 0.9 s,
  // exactly once by 1.1 s, with the object gone too.
  EXPECT_EQ(calls, 0);
  engine.RunFor(0.2f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(h);
}

TEST_F(PanelTest, MissingPartsWarnAndTheCountStays) {
  // Removed at once, not at the end of a frame, so Show already finds the background missing.
  GameObject::DestroyImmediate(panel->Find("BG"));
  host::LogCapture capture;
  pp->Show();
  EXPECT_TRUE(capture.Contains("Panel Miss Gameobject : BG!"));
  EXPECT_TRUE(capture.Contains("Panel NO Canvas, Change to Image And Node Model ..."));
  host::Handle<GameObject> h(panel);
  pp->Hide(nullptr, 0);
  engine.RunFor(1);
  EXPECT_TRUE(h);  // no completion: not destroyed
  // Without a completed hide nothing takes the panel off the count, even after a full second.
  EXPECT_FALSE(PopPanelShowCount::NoShowPopPanel());
}

TEST(ImageEffect, EmptiesItsFillAndGoes) {
  host::Engine engine;
  auto* canvas = ui::testing::MakeCanvas();
  auto* img = ui::testing::MakeImage("Wipe", canvas, {0, 0}, {100, 100});
  img->SetType(ui::ImageType::Filled);
  img->gameObject()->AddComponent<ImageEffect>();
  host::Handle<GameObject> h(img->gameObject());
  engine.RunFor(0.25f);
  // A quarter of a second in, the wipe is partly done; by 0.6 s the image has been destroyed.
  EXPECT_GT(img->fillAmount(), 0);
  EXPECT_LT(img->fillAmount(), 1);
  engine.RunFor(0.35f);
  EXPECT_FALSE(h);
}

// Template properties: enumerations by name or number, wrong types ignored.
TEST(TemplateProperties, AreReadIntoTheWidgets) {
  // Load is called on bare widgets that belong to no object, so what is read here comes from the
  // JSON or the member defaults.
  PopupPanel byName, byNumber;
  byName.Load(host::Json::parse(
      R"({"mShowAction": "eFadeAndScale", "mFadeInDelay": 0.25, "mShowScaleRate": "2"})"));
  byNumber.Load(host::Json::parse(R"({"mShowAction": 1, "mShowScaleRate": 1.5})"));
  EXPECT_EQ(byName.mShowAction, PopupPanel::ShowAction::eFadeAndScale);
  EXPECT_EQ(byNumber.mShowAction, PopupPanel::ShowAction::eFadeAndScale);
  EXPECT_FLOAT_EQ(byName.mFadeInDelay, 0.25f);
  EXPECT_FLOAT_EQ(byName.mShowScaleRate, 1);  // a string is no number
  EXPECT_FLOAT_EQ(byNumber.mShowScaleRate, 1.5f);

  ScrollRectDrag scaleByName, scaleByNumber;
  scaleByName.Load(
      host::Json::parse(R"({"dragAction": "Scale", "ShowScale": 1.2, "NeedClickUpSound": false})"));
  scaleByNumber.Load(host::Json::parse(R"({"dragAction": 1, "NeedClickUpSound": 0})"));
  EXPECT_EQ(scaleByName.dragAction, ScrollRectDrag::DragAction::Scale);
  EXPECT_EQ(scaleByNumber.dragAction, ScrollRectDrag::DragAction::Scale);
  EXPECT_FLOAT_EQ(scaleByName.ShowScale, 1.2f);
  EXPECT_FALSE(scaleByName.NeedClickUpSound);
  EXPECT_TRUE(scaleByNumber.NeedClickUpSound);  // 0 is no bool

  ScrollRectSwapperGrid grid;
  grid.Load(host::Json::parse(R"({"IsHorizontal": true, "LineCount": 3, "CellWidth": 80,
      "CellPosOffsetY": -4, "FromTop": true, "ShowAllCell": "yes"})"));
  EXPECT_TRUE(grid.IsHorizontal);
  EXPECT_EQ(grid.LineCount, 3);
  EXPECT_FLOAT_EQ(grid.CellWidth, 80);
  // Absent from the template, so the default stays.
  EXPECT_FLOAT_EQ(grid.CellHeight, 100);
  EXPECT_FLOAT_EQ(grid.CellPosOffsetY, -4);
  EXPECT_TRUE(grid.FromTop);
  // The string "yes" is no bool and leaves the default.
  EXPECT_FALSE(grid.ShowAllCell);

  AutoDestory timer;
  timer.Load(host::Json::parse(R"({"LifeTime": 3, "StartLife": true})"));
  EXPECT_FLOAT_EQ(timer.LifeTime, 3);
  EXPECT_TRUE(timer.StartLife);
}

}  // namespace
