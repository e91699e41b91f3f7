#pragma once
// Keyboard and mouse state of the running engine, as of this frame's Input
// phase: held, pressed this frame, released this frame. Key and pointer
// events are queued (EventSystem) and applied at the next frame's Input phase.
#include <optional>
#include <string_view>

#include "host/math.h"

namespace host::ui {

enum class Key : int {
  None = 0,
  Escape,  // the phone's back key arrives as Escape
  Return,
  Backspace,
  Tab,
  Space,
  Delete,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count,
  Back = Escape,
};

// "q", "Q", "escape", "back", "leftshift", "return", "f1", "1" ...
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
// The letter or digit key of an ASCII character, if it has one.
std::optional<Key> KeyFromChar(char c);

class Input {
 public:
  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // pressed this frame
  static bool GetKeyUp(Key key);    // released this frame
  static bool anyKey();
  static bool anyKeyDown();
  // Buttons 0 (left), 1 (right), 2 (middle).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The last pointer position in screen pixels, origin bottom left.
  static Vec2 mousePosition();
};

}  // namespace host::ui
