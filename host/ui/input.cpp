/*
 * Translates keys to and from their names and answers the static input queries. The queries keep
 * no state: each asks the current EventSystem, and without one reports nothing held or pressed and
 * a zero position. Parsing ignores ASCII case and accepts several spellings of a key, while
 * KeyName gives back one fixed spelling that KeyFromName can read.
 */
#include "host/ui/input.h"
#include "host/ascii.h"

#include <array>
#include <cctype>
#include <string>

#include "host/ui/event_system.h"

namespace host::ui {
namespace {

struct Named {
  Key key;
  const char* name;
};

// Read in both directions, by KeyFromName and KeyName. Extra spellings such as "esc" stay out of
// it, since a second row for a key would replace the name KeyName returns.
constexpr Named kNamed[] = {
    {Key::Escape, "escape"},
    {Key::Return, "return"},
    {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},
    {Key::Space, "space"},
    {Key::Delete, "delete"},
    {Key::LeftShift, "leftshift"},
    {Key::RightShift, "rightshift"},
    {Key::LeftControl, "leftcontrol"},
    {Key::RightControl, "rightcontrol"},
    {Key::LeftAlt, "leftalt"},
    {Key::RightAlt, "rightalt"},
    {Key::UpArrow, "up"},
    {Key::DownArrow, "down"},
    {Key::LeftArrow, "left"},
    {Key::RightArrow, "right"},
};

}  // namespace

std::optional<Key> KeyFromChar(char c) {
  unsigned char u = static_cast<unsigned char>(AsciiLower(c));
  // Relies on A to Z, and below on Alpha0 to Alpha9, being consecutive in the enum: 'Q' becomes
  // 'q' and then Key::A + 16.
  if (u >= 'a' && u <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (u - 'a'));
  if (u >= '0' && u <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (u - '0'));
  if (u == ' ') return Key::Space;
  return std::nullopt;
}

std::optional<Key> KeyFromName(std::string_view name) {
  auto n = AsciiLower(name);
  // Must come before the function keys, so that a lone "f" is the letter. An empty name matches
  // nothing and ends as nullopt.
  if (n.size() == 1) return KeyFromChar(n[0]);
  if (n == "back" || n == "esc") return Key::Escape;
  if (n == "enter") return Key::Return;
  if (n == "shift") return Key::LeftShift;
  if (n == "control" || n == "ctrl") return Key::LeftControl;
  for (auto& k : kNamed)
    if (n == k.name) return k.key;
  if (n.size() >= 2 && n[0] == 'f') {
    int f = 0;
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
      f = f * 10 + (n[i] - '0');
      // Stopping as soon as the number passes 12 also keeps a long run of digits from overflowing
      // the int. "f0" gets through the loop but fails the check below.
      if (f > 12) return std::nullopt;
    }
    if (f >= 1) return static_cast<Key>(static_cast<int>(Key::F1) + f - 1);
  }
  // "alpha7" gives the same key as "7".
  if (n.size() == 6 && n.rfind("alpha", 0) == 0) return KeyFromChar(n[5]);
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  // Built once, on the first call, and kept until the program ends, so the returned views stay
  // valid. A key added to the enum also needs a name here, or it would read as an empty string.
  static const auto names = [] {
    std::array<std::string, static_cast<std::size_t>(Key::Count)> out;
    out[0] = "none";
    for (auto& k : kNamed) out[static_cast<std::size_t>(k.key)] = k.name;
    for (int i = 0; i < 26; ++i)
      out[static_cast<std::size_t>(Key::A) + i] = std::string(1, static_cast<char>('a' + i));
    for (int i = 0; i < 10; ++i)
      out[static_cast<std::size_t>(Key::Alpha0) + i] = std::string(1, static_cast<char>('0' + i));
    for (int i = 0; i < 12; ++i)
      out[static_cast<std::size_t>(Key::F1) + i] = "f" + std::to_string(i + 1);
    return out;
  }();
  // A negative value turns into a huge index, so the one range check below covers both ends.
  auto i = static_cast<std::size_t>(key);
  return i < names.size() ? std::string_view(names[i]) : std::string_view("none");
}

bool Input::GetKey(Key key) {
  auto* es = EventSystem::current();
  return es && es->KeyHeld(key);
}
bool Input::GetKeyDown(Key key) {
  auto* es = EventSystem::current();
  return es && es->KeyPressed(key);
}
bool Input::GetKeyUp(Key key) {
  auto* es = EventSystem::current();
  return es && es->KeyReleased(key);
}
bool Input::anyKey() {
  auto* es = EventSystem::current();
  return es && es->AnyKeyHeld();
}
bool Input::anyKeyDown() {
  auto* es = EventSystem::current();
  return es && es->AnyKeyPressed();
}
bool Input::GetMouseButton(int button) {
  auto* es = EventSystem::current();
  return es && es->ButtonHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
  auto* es = EventSystem::current();
  return es && es->ButtonPressed(button);
}
bool Input::GetMouseButtonUp(int button) {
  auto* es = EventSystem::current();
  return es && es->ButtonReleased(button);
}
Vec2 Input::mousePosition() {
  auto* es = EventSystem::current();
  // The fallback equals the bottom-left corner of the screen, so a caller can't tell it from a
  // real position.
  return es ? es->pointerPosition() : Vec2{};
}

}  // namespace host::ui
