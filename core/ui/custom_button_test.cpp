/*
 * Drives a CustomButton the way a player would: pointer events are queued, one engine step
 * delivers them, and the checks then read the fixture's counters, the recorded sounds and the
 * object's transform or alpha. The cases cover when a click counts, what a switched-off button
 * does, which handler gets the click, and how the scale, lift and fade feedback run and return to
 * rest. All tests share one fixture button, so a test that runs several cases clears the counters
 * between them.
 */
#include "core/ui/custom_button.h"

#include <gtest/gtest.h>

#include "core/app/testing/core_test_support.h"
#include "framework/sound/testing/sound_key_recorder.h"
#include "host/ui/button.h"
#include "host/ui/canvas_group.h"
#include "host/ui/event_system.h"
#include "host/ui/image.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_test_fixture.h"

namespace {

using host::Vec2;
using host::Vec3;
namespace ui = host::ui;

// A 200 x 100 button at (100, 100) on a screen canvas, its clicks, haptic
// taps and sounds counted.
class CustomButtonTest : public core_testing::CoreRun {
 protected:
  // The key lookup is replaced before the button exists, so a sound key asked for by a click lands
  // in sounds. The closing step gives the button its first frame before a test sends it a pointer
  // event.
  CustomButtonTest() {
    app = StartApp();
    SampleSound2D::SetKeyLookup(std::make_shared<sound_testing::SoundKeyRecorder>(sounds));
    auto* canvas = ui::testing::MakeCanvas();
    object = ui::testing::MakeRect("Button", canvas, {100, 100}, {200, 100});
    object->AddComponent<ui::Image>();
    button = object->AddComponent<CustomButton>();
    button->onClick.AddListener([this] { ++clicks; });
    engine().Step();
  }

  ui::EventSystem& events() { return ui::UiSystem::Of(engine()).events(); }
  // Queuing alone changes nothing; the step that follows delivers the event, so checks placed
  // after the call see its effect. Each helper therefore also advances time by one frame.
  void Down(Vec2 at) {
    events().QueuePointerDown(at);
    engine().Step();
  }
  void Move(Vec2 at) {
    events().QueuePointerMove(at);
    engine().Step();
  }
  void Up(Vec2 at) {
    events().QueuePointerUp(at);
    engine().Step();
  }

  // The button covers x 100 to 300 and y 100 to 200, so kInside is its centre and kOutside lies
  // well clear of it.
  static constexpr Vec2 kInside{200, 150};
  static constexpr Vec2 kOutside{600, 600};

  core_testing::RecordingApplication* app = nullptr;
  host::GameObject* object = nullptr;
  CustomButton* button = nullptr;
  int clicks = 0;
  std::vector<std::string> sounds;
};

TEST_F(CustomButtonTest, AClickNeedsThePressAndTheReleaseInside) {
  struct Case {
    const char* name;
    std::vector<Vec2> moves;  // between press and release
    Vec2 release;
    int clicks;
    int haptics;
  };
  // Haptics follow presses and re-entries, not clicks: leaving and coming back gives one tap for
  // the press and one for the return, 2 in all, while a release outside still had the tap of its
  // press.
  const Case cases[] = {
      {"tap", {}, kInside, 1, 1},
      {"drag out and release", {kOutside}, kOutside, 0, 1},
      {"drag out and back in", {kOutside, kInside}, kInside, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same button serves every case, so what the previous one counted has to go first.
    clicks = 0;
    app->haptics = 0;
    sounds.clear();
    Down(kInside);
    EXPECT_TRUE(button->mTouched);
    for (Vec2 at : c.moves) Move(at);
    Up(c.release);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(app->haptics, c.haptics);
    // The click sound, key 1003, comes with the click: one entry when the release counts, none
    // when it falls outside.
    EXPECT_EQ(sounds, c.clicks ? std::vector<std::string>{"1003"} : std::vector<std::string>{});
    EXPECT_FALSE(button->mTouched);
  }
}

// The home screen's buttons pair the press feedback with an interface
// button whose click the screen binds: a slide that keeps the button
// pressed (and plays its click sound) clicks that one too.
TEST_F(CustomButtonTest, ABesideButtonClicksWheneverTheFeedbackDoes) {
  // Both components sit on the same object, so one gesture has to produce the same count on each.
  auto* beside = object->AddComponent<ui::Button>();
  int besideClicks = 0;
  beside->onClick.AddListener([&] { ++besideClicks; });
  struct Case {
    const char* name;
    std::vector<Vec2> moves;
    Vec2 release;
    int clicks;
  };
  // The slide stays within the button, from (200, 150) through (230, 160) to (270, 170), so it
  // must still count as a click although the release is 70 to the right of the press.
  const Case cases[] = {
      {"tap", {}, kInside, 1},
      {"slide inside", {{230, 160}, {270, 170}}, {270, 170}, 1},
      {"drag out and release", {kOutside}, kOutside, 0},
      {"drag out and back in", {kOutside, kInside}, kInside, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = besideClicks = 0;
    Down(kInside);
    for (Vec2 at : c.moves) Move(at);
    Up(c.release);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(besideClicks, c.clicks);
  }
}

TEST_F(CustomButtonTest, SwitchedOffButtonsNeitherFeelNorClick) {
  // Fade makes unwanted feedback visible: an enabled button would be near alpha 0.3 after 0.2 s,
  // so an alpha still at 1 shows that no fade began.
  button->touchAction = CustomButton::TouchAction::Fade;
  button->mEnabled = false;
  Down(kInside);
  engine().RunFor(0.2f);
  Up(kInside);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(app->haptics, 0);
  EXPECT_NEAR(object->GetComponent<ui::CanvasGroup>()->alpha(), 1, 1e-4);

  // A disabled component receives no pointer events at all.
  button->mEnabled = true;
  // mEnabled goes back to true first, so this half tests the component switch alone. The counters
  // were not cleared, which makes the last checks cover both halves.
  button->SetEnabled(false);
  Down(kInside);
  Up(kInside);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(app->haptics, 0);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(CustomButtonTest, OnClickHandlersWinOverTheFallbackAndTheSoundCanBeOff) {
  int fallback = 0;
  // The fixture's onClick listener is still attached, so the click goes there and this handler
  // must stay at 0.
  button->onClickedEvent = [&](ui::PointerEvent&) { ++fallback; };
  button->NeedClickUpSound = false;
  Down(kInside);
  Up(kInside);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(fallback, 0);
  EXPECT_TRUE(sounds.empty());

  // Without onClick handlers the fallback runs and gets the event.
  button->onClick.RemoveAllListeners();
  Vec2 released;
  // The replacement also keeps the event's position, to show that the handler receives the pointer
  // event of the release.
  button->onClickedEvent = [&](ui::PointerEvent& e) {
    ++fallback;
    released = e.position;
  };
  Down(kInside);
  Up(kInside);
  EXPECT_EQ(fallback, 1);
  EXPECT_EQ(released.x, kInside.x);
}

TEST_F(CustomButtonTest, FeedbackRunsOnUnscaledTimeFromTheRestState) {
  // A second button, set up as its template would before its first frame.
  auto* canvas = object->parent();
  auto* scaled = ui::testing::MakeRect("Scaled", canvas, {400, 400}, {200, 100});
  scaled->AddComponent<ui::Image>();
  auto* scaleButton = scaled->AddComponent<CustomButton>();
  scaleButton->touchAction = CustomButton::TouchAction::Scale;
  // ShowScale is the scale the button rests at, so the feedback is measured from 0.9 and not from
  // 1: pressed it reaches 0.945, which is 1.05 times 0.9, and released it returns to 0.9.
  scaleButton->ShowScale = 0.9f;
  engine().Step();
  // The time scale stays 0 to the end of the test, so the lift below is checked on a paused level
  // too.
  engine().SetTimeScale(0);  // a paused level
  Down({500, 450});
  engine().RunFor(0.15f);
  EXPECT_NEAR(scaled->transform().localScale().x, 0.945f, 1e-4);
  Up({500, 450});
  engine().RunFor(0.15f);
  EXPECT_NEAR(scaled->transform().localScale().x, 0.9f, 1e-4);

  // The lift moves by (2, 9) and comes back.
  button->touchAction = CustomButton::TouchAction::UpMove;
  // Read before the press, because the lift is an offset from wherever the button rests.
  const Vec3 rest = object->transform().localPosition();
  Down(kInside);
  engine().RunFor(0.15f);
  EXPECT_NEAR(object->transform().localPosition().x, rest.x + 2, 1e-3);
  EXPECT_NEAR(object->transform().localPosition().y, rest.y + 9, 1e-3);
  Up(kInside);
  engine().RunFor(0.15f);
  EXPECT_NEAR(object->transform().localPosition().y, rest.y, 1e-3);
}

// No release is ever sent: hiding and showing the object must by itself clear mTouched and bring
// the alpha from 0.3 back to 1, or the button would stay faded and count as held.
TEST_F(CustomButtonTest, AButtonHiddenWhilePressedComesBackAtRest) {
  button->touchAction = CustomButton::TouchAction::Fade;
  Down(kInside);
  engine().RunFor(0.2f);
  EXPECT_NEAR(object->GetComponent<ui::CanvasGroup>()->alpha(), 0.3f, 1e-3);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_FALSE(button->mTouched);
  engine().RunFor(0.2f);
  EXPECT_NEAR(object->GetComponent<ui::CanvasGroup>()->alpha(), 1, 1e-3);
}

}  // namespace
