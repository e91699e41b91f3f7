// Window events become the interface's pointer and key events and the
// engine's focus and quit.
#include <nlohmann/json.hpp>

#include "host/desktop/sdl_input.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/ui/event_system.h"
#include "host/ui/pointer_event.h"
#include "host/ui/register.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_test_fixture.h"

namespace {

namespace ui = host::ui;
using host::desktop::TranslateEvent;

// Counts what the pointer does to it.
class PointerProbe : public host::Component,
                     public ui::PointerDownHandler,
                     public ui::PointerClickHandler {
 public:
  HOST_COMPONENT(PointerProbe)
  int downs = 0, clicks = 0;
  ui::PointerButton lastButton = ui::PointerButton::Left;
  // The button is noted on the press alone, so it can still be read after the release has been
  // handled.
  void OnPointerDown(ui::PointerEvent& e) override {
    ++downs;
    lastButton = e.button;
  }
  void OnPointerClick(ui::PointerEvent&) override { ++clicks; }
};

// One engine with one probed element on a canvas, and no window: the tests build SDL events by
// hand and pass them to TranslateEvent. Pointer and key events are checked after engine_.Step(),
// focus and quit right after sending.
class SdlInput : public ::testing::Test {
 protected:
  SdlInput() {
    ui::RegisterUiComponents();
    engine_.scenes().RegisterScene("Input", host::Json::parse(R"({"objects": []})"));
    engine_.scenes().SetActiveScene(engine_.scenes().LoadAdditive("Input"));
    auto* canvas = ui::testing::MakeCanvas();
    // 100 x 100 pixels whose lower left is at (50, 1080): window rows 100 to 200.
    probe_ = ui::testing::MakeImage("Target", canvas, {50, 1080}, {100, 100})
                 ->gameObject()
                 ->AddComponent<PointerProbe>();
  }

  bool Send(const SDL_Event& e) {
    // 1280 is the window height used to turn SDL's rows, counted from the top, into the
    // interface's heights, counted from the bottom: row 150 becomes 1280 - 150 = 1130, inside the
    // target's 1080 to 1180.
    return TranslateEvent(e, engine_, ui::UiSystem::Of(engine_).events(), 1280);
  }
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    // SDL_Event is a union whose structs all begin with the type, so setting it here and the
    // button fields below gives one complete event.
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Send(e);
  }
  void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    Send(e);
  }
  void Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    Send(e);
  }

  host::Engine engine_;
  // Set by the constructor to the probe on the Target image; tests read its counters and may zero
  // them.
  PointerProbe* probe_ = nullptr;
};

TEST_F(SdlInput, MouseButtonsAtWindowPixelsReachTheElementThere) {
  struct Case {
    int x, y;
    Uint8 button;
    int downs, clicks;
  } cases[] = {
      {100, 150, SDL_BUTTON_LEFT, 1, 1},   // inside, counted from the top left
      {100, 1130, SDL_BUTTON_LEFT, 0, 0},  // the same height from the bottom: outside
      {100, 150, SDL_BUTTON_RIGHT, 1, 0},  // a right press is no click
      {100, 150, SDL_BUTTON_X1, 0, 0},     // buttons the interface has no name for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " button " << int(c.button));
    // The same probe serves all the rows, so its counts start again from zero for each.
    probe_->downs = probe_->clicks = 0;
    Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y, c.button);
    // The press gets a frame of its own before the release is sent.
    engine_.Step();
    Mouse(SDL_MOUSEBUTTONUP, c.x, c.y, c.button);
    engine_.Step();
    EXPECT_EQ(probe_->downs, c.downs);
    EXPECT_EQ(probe_->clicks, c.clicks);
    // Right differs from the field's initial Left and from what the first row's press left there,
    // so the check shows this press set it. The last row has no press and would only see an older
    // value.
    if (c.downs && c.button == SDL_BUTTON_RIGHT) {
      EXPECT_EQ(probe_->lastButton, ui::PointerButton::Right);
    }
  }
}

TEST_F(SdlInput, APressDraggedOffBeforeTheReleaseIsNoClick) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 150);
  engine_.Step();
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 400;
  move.motion.y = 700;
  // The pointer is now at height 1280 - 700 = 580 and x 400, off the target's 50 to 150 by 1080 to
  // 1180.
  Send(move);
  engine_.Step();
  Mouse(SDL_MOUSEBUTTONUP, 400, 700);
  engine_.Step();
  // The press still counts where it began; only the click needs the release over the same element.
  EXPECT_EQ(probe_->downs, 1);
  EXPECT_EQ(probe_->clicks, 0);
}

TEST_F(SdlInput, KeysBecomeTheInterfaceKeys) {
  struct Case {
    SDL_Keycode sdl;
    ui::Key key;
  } cases[] = {
      {SDLK_ESCAPE, ui::Key::Escape},
      {SDLK_AC_BACK, ui::Key::Escape},
      {SDLK_q, ui::Key::Q},
      {SDLK_LSHIFT, ui::Key::LeftShift},
      {SDLK_LCTRL, ui::Key::LeftControl},
      {SDLK_RETURN, ui::Key::Return},
      {SDLK_7, ui::Key::Alpha7},
      {SDLK_F2, ui::Key::F2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sdl));
    // A wrong mapping ends the test here, since the checks below would then be asking about a key
    // that was not sent.
    ASSERT_EQ(host::desktop::KeyFromSdl(c.sdl), c.key);
    Key(SDL_KEYDOWN, c.sdl);
    engine_.Step();
    // GetKeyDown holds for the frame of the press, GetKey for as long as the key is held, so both
    // are true in this first frame.
    EXPECT_TRUE(ui::Input::GetKeyDown(c.key));
    EXPECT_TRUE(ui::Input::GetKey(c.key));
    Key(SDL_KEYDOWN, c.sdl, true);  // the key repeating is no new press
    engine_.Step();
    EXPECT_FALSE(ui::Input::GetKeyDown(c.key));
    Key(SDL_KEYUP, c.sdl);
    engine_.Step();
    EXPECT_TRUE(ui::Input::GetKeyUp(c.key));
    EXPECT_FALSE(ui::Input::GetKey(c.key));
  }
  // A key with no interface counterpart gives an empty result, not some default key.
  EXPECT_FALSE(host::desktop::KeyFromSdl(SDLK_CAPSLOCK));
}

TEST_F(SdlInput, FocusAndClosingReachTheEngine) {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  // Focus is read without a Step because translating the event changes the engine at once.
  EXPECT_FALSE(engine_.focused());
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(engine_.focused());
  EXPECT_FALSE(engine_.quitRequested());
  // Built here and not through Window(), which drops the result of Send; this test also checks
  // that closing counts as a handled event.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(Send(close));
  EXPECT_TRUE(engine_.quitRequested());
}

}  // namespace
