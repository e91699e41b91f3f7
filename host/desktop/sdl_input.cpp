/*
 * Turns one SDL event at a time into pointer, scroll, key and text input queued on the
 * EventSystem, or into a direct call on the Engine for focus and quitting. The two mapping
 * functions give an empty optional for buttons and keys without a counterpart, and TranslateEvent
 * then drops the event. Mouse positions are flipped to a bottom-left origin on the way.
 */
#include "host/desktop/sdl_input.h"

#include "host/engine.h"
#include "host/ui/event_system.h"

namespace host::desktop {
namespace {

std::optional<ui::PointerButton> ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return ui::PointerButton::Left;
    case SDL_BUTTON_RIGHT:
      return ui::PointerButton::Right;
    case SDL_BUTTON_MIDDLE:
      return ui::PointerButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<ui::Key> KeyFromSdl(SDL_Keycode key) {
  using ui::Key;
  // Needs A to Z consecutive in ui::Key, as they are in SDL: SDLK_c is SDLK_a + 2 and becomes A +
  // 2. The digits and F1 to F12 below lean on the same order.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + static_cast<int>(key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    default:
      return std::nullopt;
  }
}

// Returns true only for a quit or a closed window. The height must be in the same pixels as the
// mouse positions: at 720, an SDL y of 20 becomes 700.
bool TranslateEvent(const SDL_Event& event, Engine& engine, ui::EventSystem& events,
                    float screenHeight) {
  // With a logical renderer size SDL reports mouse positions in screen pixels.
  auto at = [screenHeight](float x, float y) { return Vec2{x, screenHeight - y}; };
  switch (event.type) {
    case SDL_QUIT:
      engine.Quit();
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      auto button = ButtonFromSdl(event.button.button);
      if (!button) break;
      Vec2 p = at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        events.QueuePointerDown(p, *button);
      else
        events.QueuePointerUp(p, *button);
      break;
    }
    case SDL_MOUSEMOTION:
      events.QueuePointerMove(
          at(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel (natural scrolling) reports its signs reversed, so they are turned back.
      float dir = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // No position is taken from the wheel event, so the scroll goes to the one the EventSystem
      // holds.
      events.QueueScroll(events.pointerPosition(),
                         {event.wheel.preciseX * dir, event.wheel.preciseY * dir});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key is one press: its repeats are dropped here, while SDL_TEXTINPUT below still
      // repeats typed characters.
      if (event.key.repeat) break;
      auto key = KeyFromSdl(event.key.keysym.sym);
      if (!key) break;
      if (event.type == SDL_KEYDOWN)
        events.QueueKeyDown(*key);
      else
        events.QueueKeyUp(*key);
      break;
    }
    case SDL_TEXTINPUT:
      events.QueueText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        engine.Quit();
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace host::desktop
