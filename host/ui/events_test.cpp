/*
 * Runs the UI's pointer, drag, button and key handling on a real engine and checks what handlers
 * received, and in what order. A Probe on an object appends "name:event" to the log it shares with
 * the fixture, and Only cuts that log down to one object's presses, clicks and drags. Input is
 * queued either by helpers such as TapAt or directly on the event system, where nothing is
 * delivered until engine.Step() runs. The log grows across taps, so a test that makes several
 * clears it in between or allows for the earlier entries.
 */
#include <gtest/gtest.h>

#include "host/log.h"
#include "host/ui/button.h"
#include "host/ui/canvas_group.h"
#include "host/ui/event_system.h"
#include "host/ui/mask.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// Records every pointer event it receives as "<name>:<event>".
class Probe : public Component, public PointerHandler {
 public:
  HOST_COMPONENT(Probe)
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(PointerEvent& e) override { Note("click", e); }
  void OnPointerEnter(PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(PointerEvent& e) override { Note("exit", e); }
  void OnBeginDrag(PointerEvent& e) override { Note("begindrag", e); }
  void OnDrag(PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(PointerEvent& e) override { Note("enddrag", e); }
  // Overwritten by whichever event came last, enter and exit included, so tests read from it only
  // fields that still hold after the whole tap.
  PointerEvent last;

 private:
  // Copies the event, since the reference belongs to the dispatcher and tests look at the fields
  // after the step. With no log set, only the copy is kept.
  void Note(const char* what, PointerEvent& e) {
    last = e;
    if (log) log->push_back(name() + ":" + what);
  }
};

struct EventsTest : ::testing::Test {
  Engine engine;
  std::vector<std::string> log;
  // MakeCanvas takes no engine, so the engine must be declared above it: members are initialised
  // in declaration order.
  GameObject* canvas = MakeCanvas();
  Probe* Add(GameObject* o) {
    auto* p = o->AddComponent<Probe>();
    p->log = &log;
    return p;
  }
  // Matches the prefix only at the start of an entry, but looks for "enter" and "exit" anywhere in
  // it. An object called "Center" would lose all its entries, so keep both words out of the names
  // used with it.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l.rfind(prefix, 0) == 0 && l.find("enter") == std::string::npos &&
          l.find("exit") == std::string::npos)
        out.push_back(l);
    return out;
  }
};

TEST_F(EventsTest, TapGivesDownUpClickWithTheObjectsOfThePress) {
  auto* img = MakeImage("Box", canvas, {100, 100}, {100, 100});
  auto* p = Add(img->gameObject());
  // The box spans 100 to 200 on both axes, so (150, 150) is its centre and the later (10, 10)
  // misses it.
  EXPECT_TRUE(TapAt(engine, {150, 150}));
  EXPECT_EQ(Only("Box"), (std::vector<std::string>{"Box:down", "Box:up", "Box:click"}));
  EXPECT_EQ(p->last.pointerPress.get(), img->gameObject());
  EXPECT_EQ(p->last.pointerEnter.get(), img->gameObject());
  EXPECT_EQ(p->last.button, PointerButton::Left);
  EXPECT_FALSE(TapAt(engine, {10, 10}));
}

// A system removed before its engine ends takes its frame hooks with it:
// the next one alone handles a tap, once.
TEST_F(EventsTest, AReplacedSystemLeavesNoHooksBehind) {
  engine.RemoveService<UiSystem>();
  // A frame without any system: a hook left behind would run here against an object that is gone.
  engine.Step();               // no system now
  auto* fresh = MakeCanvas();  // the canvas joins the new system
  auto* img = MakeImage("Box", fresh, {100, 100}, {100, 100});
  Add(img->gameObject());
  EXPECT_TRUE(TapAt(engine, {150, 150}));
  // Exactly three entries: if the old system still listened, events would appear twice.
  EXPECT_EQ(Only("Box"), (std::vector<std::string>{"Box:down", "Box:up", "Box:click"}));
}

// An object that is pressed and dragged itself is still clicked where it
// is released (a drag of another object spoils the click: see below).
TEST_F(EventsTest, DraggingThePressedObjectItselfStillClicksIt) {
  auto* img = MakeImage("Box", canvas, {100, 100}, {300, 300});
  Add(img->gameObject());
  // The last argument is the number of moves: four moves give four drags, and the begindrag comes
  // just before the first. On release the order is up, click, then enddrag.
  DragFromTo(engine, {150, 150}, {250, 150}, 4);
  EXPECT_EQ(Only("Box"), (std::vector<std::string>{"Box:down", "Box:begindrag", "Box:drag",
                                                   "Box:drag", "Box:drag", "Box:drag", "Box:up",
                                                   "Box:click", "Box:enddrag"}));
  // A small wobble below the threshold clicks without a drag.
  log.clear();
  // The pointer travels about 4.5 in all (4 across, 2 up), which is too little to begin a drag.
  DragFromTo(engine, {150, 150}, {154, 152}, 2);
  EXPECT_EQ(Only("Box"), (std::vector<std::string>{"Box:down", "Box:up", "Box:click"}));
}

TEST_F(EventsTest, ReleaseOverAnotherObjectIsNotAClick) {
  Add(MakeImage("A", canvas, {0, 0}, {100, 100})->gameObject());
  Add(MakeImage("B", canvas, {200, 0}, {100, 100})->gameObject());
  auto& es = UiSystem::Of(engine).events();
  es.QueuePointerDown({50, 50});
  // No move is queued, yet the release lies 200 away from the press, so that distance alone yields
  // a begindrag and one drag. The up still goes to A, which took the press; B is only under the
  // pointer and gets no press, drag or click.
  es.QueuePointerUp({250, 50});
  engine.Step();
  EXPECT_EQ(Only("A"),
            (std::vector<std::string>{"A:down", "A:begindrag", "A:drag", "A:up", "A:enddrag"}));
  EXPECT_TRUE(Only("B").empty());
}

TEST_F(EventsTest, OtherButtonsPressAndReleaseButNeverClick) {
  Add(MakeImage("Box", canvas, {0, 0}, {100, 100})->gameObject());
  TapAt(engine, {50, 50}, PointerButton::Right);
  TapAt(engine, {50, 50}, PointerButton::Middle);
  EXPECT_EQ(Only("Box"), (std::vector<std::string>{"Box:down", "Box:up", "Box:down", "Box:up"}));
}

TEST_F(EventsTest, EventsBubbleToTheFirstParentWithAHandler) {
  auto* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
  Add(panel->gameObject());
  auto* label = MakeImage("Label", panel->gameObject(), {10, 10}, {50, 50});
  // The point lies on the label, which has no handler, so the panel above it in the hierarchy
  // receives the events. The event keeps both objects: pointerEnter and rawPointerPress name the
  // label that was hit, pointerPress the panel that handled it.
  TapAt(engine, {20, 20});
  EXPECT_EQ(Only("Panel"), (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
  auto* p = panel->gameObject()->GetComponent<Probe>();
  EXPECT_EQ(p->last.pointerEnter.get(), label->gameObject());
  EXPECT_EQ(p->last.rawPointerPress.get(), label->gameObject());
  EXPECT_EQ(p->last.pointerPress.get(), panel->gameObject());
}

TEST_F(EventsTest, TopmostTargetStopsTheTap) {
  auto* board = MakeImage("Board", canvas, {0, 0}, {720, 1280});
  Add(board->gameObject());
  // A modal mask on a canvas above: no handler of its own, yet it blocks.
  auto* popup = MakeCanvas("Popup", 5);
  auto* mask = testing::MakeStretch("Mask", popup);
  mask->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  // True although no handler ran: the result says that a target was hit, not that something
  // reacted.
  EXPECT_TRUE(TapAt(engine, {360, 640}));
  EXPECT_TRUE(Only("Board").empty());
  EXPECT_TRUE(UiSystem::Of(engine).events().IsPointerOverGameObject({360, 640}));
  // Targets that do not catch rays let it through.
  mask->GetComponent<Image>()->SetRaycastTarget(false);
  TapAt(engine, {360, 640});
  // Three entries are one down, up and click; the blocked tap before added none.
  EXPECT_EQ(Only("Board").size(), 3u);
  // Back on, so that the next tap can pass only because of the canvas group. The group is likewise
  // restored below before the raycaster is switched off, which leaves one cause for each result.
  mask->GetComponent<Image>()->SetRaycastTarget(true);
  popup->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  log.clear();
  TapAt(engine, {360, 640});
  EXPECT_EQ(Only("Board").size(), 3u);
  // A canvas without a raycaster takes no part in hit testing.
  popup->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  popup->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  log.clear();
  TapAt(engine, {360, 640});
  EXPECT_EQ(Only("Board").size(), 3u);
}

TEST_F(EventsTest, HigherSortingOrderIsHitFirstAndLaterSiblingsOnTop) {
  auto* low = MakeImage("Low", canvas, {0, 0}, {100, 100});
  auto* high = MakeImage("High", canvas, {0, 0}, {100, 100});
  Add(low->gameObject());
  Add(high->gameObject());
  TapAt(engine, {50, 50});
  EXPECT_EQ(Only("High").size(), 3u);
  EXPECT_TRUE(Only("Low").empty());
  log.clear();
  // Siblings are hit from last to first, so moving High to the front of the list puts it
  // underneath Low.
  high->gameObject()->SetAsFirstSibling();
  TapAt(engine, {50, 50});
  EXPECT_EQ(Only("Low").size(), 3u);
  log.clear();
  // Created last but sorted at -1: the sorting order decides between canvases, not the order of
  // creation.
  auto* other = MakeCanvas("Under", -1);
  Add(MakeImage("Below", other, {0, 0}, {100, 100})->gameObject());
  TapAt(engine, {50, 50});
  EXPECT_TRUE(Only("Below").empty());
}

TEST_F(EventsTest, MaskClipsHitsToItsRectangle) {
  auto* view = MakeRect("View", canvas, {0, 0}, {100, 100});
  view->AddComponent<RectMask2D>();
  Add(MakeImage("Item", view, {0, 0}, {400, 100})->gameObject());
  TapAt(engine, {50, 50});
  EXPECT_EQ(Only("Item").size(), 3u);
  log.clear();
  // The item reaches to x = 400, but the view that clips it ends at 100, so 300 is on the item and
  // still hits nothing.
  EXPECT_FALSE(TapAt(engine, {300, 50}));
  EXPECT_TRUE(Only("Item").empty());
}

TEST_F(EventsTest, DisabledHandlersGetNothingAndEnterExitFollowThePointer) {
  auto* img = MakeImage("Box", canvas, {0, 0}, {100, 100});
  auto* p = Add(img->gameObject());
  p->SetEnabled(false);
  TapAt(engine, {50, 50});
  EXPECT_TRUE(log.empty());
  p->SetEnabled(true);
  auto& es = UiSystem::Of(engine).events();
  // The tap left the pointer inside the box. It has to move away first, or the next move inside
  // would not count as entering.
  es.QueuePointerMove({500, 500});
  engine.Step();
  log.clear();
  // Three moves within one frame are handled one by one: the first enters, the second stays inside
  // and adds nothing, the third exits. Taking only the last position would give no events at all.
  es.QueuePointerMove({50, 50});
  es.QueuePointerMove({60, 60});
  es.QueuePointerMove({500, 500});
  engine.Step();
  // Compares the whole log, because Only drops enter and exit entries.
  EXPECT_EQ(log, (std::vector<std::string>{"Box:enter", "Box:exit"}));
}

TEST_F(EventsTest, RotatedAndScaledElementsAreHitWhereTheyAre) {
  auto* holder = MakeRect("Holder", canvas, {300, 300}, {0, 0});
  auto* box = GameObject::Create("Box", holder);
  box->transform().MakeRect();
  box->transform().SetSizeDelta({200, 20});  // a bar centred on the holder
  box->transform().SetLocalEulerAngles({0, 0, 90});
  box->AddComponent<Image>();
  Add(box);
  // Turned by 90 degrees, the 200 by 20 bar covers y from 200 to 400 and x from 290 to 310. So
  // (300, 390) hits, while (390, 300), which the unrotated bar would cover, misses. Doubling the
  // holder's scale stretches the bar up to y = 500, which brings 490 within reach.
  EXPECT_TRUE(TapAt(engine, {300, 390}));  // along the rotated bar
  EXPECT_FALSE(TapAt(engine, {390, 300}));
  holder->transform().SetLocalScale({2, 2, 1});
  EXPECT_TRUE(TapAt(engine, {300, 490}));
}

TEST_F(EventsTest, ButtonClicksOnlyWhileInteractable) {
  auto* img = MakeImage("Play", canvas, {0, 0}, {100, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(TapByName(engine, "Play"));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  TapByName(engine, "Play");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint(), button->disabledColor);
  button->SetInteractable(true);
  // The button's own flag is on again here, so the group above it is what blocks the click and
  // brings the disabled tint.
  canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
  TapByName(engine, "Play");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint(), button->disabledColor);
  // The group alone lets it be used again, with nothing else changed.
  canvas->GetComponent<CanvasGroup>()->SetInteractable(true);
  // Gives the button a frame to pick up the group's change before its tint is read; no tap is
  // involved.
  engine.Step();
  EXPECT_NE(img->tint(), button->disabledColor);
  EXPECT_TRUE(TapByPath(engine, "Canvas/Play"));
  EXPECT_EQ(clicks, 2);
  // Must exist before the failing call to catch its error, which has to name the path.
  LogCapture capture;
  EXPECT_FALSE(TapByPath(engine, "Canvas/Missing"));
  EXPECT_TRUE(capture.ContainsError("Canvas/Missing"));
}

// A finger sliding on a button still presses it; a slide that drags
// another object (a list under the button) does not.
TEST_F(EventsTest, SlidingOnAButtonClicksUnlessSomethingDrags) {
  auto* list = MakeImage("List", canvas, {0, 0}, {720, 600});
  auto* button = MakeImage("Play", list->gameObject(), {100, 100}, {300, 120})
                     ->gameObject()
                     ->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Neither the button nor the list handles drags yet, so the slide drags nothing and the release
  // still clicks.
  DragFromTo(engine, {200, 150}, {230, 160}, 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());

  Add(list->gameObject());  // the list now takes drags
  DragFromTo(engine, {200, 150}, {230, 160}, 3);
  EXPECT_EQ(clicks, 1);
  // The drag passes the button and goes up to the list, which spoils the click. The list sees no
  // down or up, because the button below it took the press.
  EXPECT_EQ(Only("List"), (std::vector<std::string>{"List:begindrag", "List:drag", "List:drag",
                                                    "List:drag", "List:enddrag"}));
}

TEST_F(EventsTest, TapByPathReportsABlockedTarget) {
  MakeImage("Play", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
  auto* cover = MakeImage("Cover", canvas, {0, 0}, {720, 1280});
  // The cover has no handler but lies on top as the later sibling, so the tap cannot reach the
  // button and the helper returns false. Once inactive, the cover no longer blocks.
  EXPECT_FALSE(TapByPath(engine, "Canvas/Play"));
  cover->gameObject()->SetActive(false);
  EXPECT_TRUE(TapByPath(engine, "Canvas/Play"));
}

TEST_F(EventsTest, ClonedButtonsKeepNoListeners) {
  auto* img = MakeImage("Play", canvas, {0, 0}, {100, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* copy = GameObject::Clone(*img->gameObject(), canvas);
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
  TapObject(engine, copy);
  // A listener carried over to the copy would have raised the count to 1.
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventsTest, KeysAreHeldPressedAndReleasedByFrame) {
  struct Watch : Component {
    HOST_COMPONENT(Watch)
    std::vector<std::string>* log = nullptr;
    void OnFrame() override {
      // Separate ifs, because the first frame of a press counts as both down and held; their order
      // here fixes the order in the log.
      if (Input::GetKeyDown(Key::Q)) log->push_back("down");
      if (Input::GetKey(Key::Q)) log->push_back("held");
      if (Input::GetKeyUp(Key::Q)) log->push_back("up");
      if (Input::GetKeyDown(Key::Back)) log->push_back("back");
    }
  };
  auto* w = GameObject::Create("W")->AddComponent<Watch>();
  w->log = &log;
  engine.Step();
  PressKey(engine, Key::Q);
  engine.Step();
  // One "held" means that the key was down for a single frame, with the release seen in the next.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "held", "up"}));
  log.clear();
  PressKey(engine, *KeyFromName("escape"));
  // Checked without another Step: PressKey itself advances the engine far enough for the handler
  // to see the key. The name "escape" stands for Key::Back.
  EXPECT_EQ(log, (std::vector<std::string>{"back"}));
  EXPECT_EQ(KeyFromName("LeftShift"), Key::LeftShift);
  EXPECT_EQ(KeyFromName("q"), Key::Q);
  EXPECT_EQ(KeyFromName("leftcontrol"), Key::LeftControl);
  EXPECT_EQ(KeyName(Key::Q), "q");
  EXPECT_EQ(KeyFromName("f12"), Key::F12);
  // Function keys run from f1 to f12, so f0 and f13 fail. The others check a number too large for
  // an int and a valid name followed by an extra character.
  for (const char* bad : {"nonsense", "f0", "f13", "f99999999999", "f1x"})
    EXPECT_FALSE(KeyFromName(bad).has_value()) << bad;
}

TEST_F(EventsTest, MouseButtonsReadAsHeldForTheFramesOfTheirPress) {
  auto& es = UiSystem::Of(engine).events();
  es.QueuePointerDown({10, 10});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  engine.Step();
  // The down flag lasts one frame, while the held state stays until the release is processed.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  es.QueuePointerUp({10, 10});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{10, 10}));
}

}  // namespace
}  // namespace host::ui
