#pragma once
// Pointer and key events of one engine. Events are queued (by tests, the
// script runner or the desktop window) and applied in order at the next
// frame's Input phase:
//   - hit testing goes from the top of the draw order down and stops at the
//     first raycast target (RaycastTarget graphics of canvases with a
//     GraphicRaycaster, not under a canvas group that stops raycasts); that
//     target is the object under the pointer, and events go from it up
//     through its parents to the first object that handles them;
//   - a press goes to the first PointerDownHandler (else PointerClickHandler)
//     object; its release goes to the same object; drags go to the first
//     DragHandler object, beginning once the pointer has moved
//     pixelDragThreshold pixels from the press;
//   - a click is a left-button release over the object that received the
//     press, with no drag of another object since the press (moving with
//     no drag receiver, or dragging the pressed object itself, keeps it);
//   - enter and exit follow the object under the pointer (and its parents);
//   - a press selects the first SelectHandler object under it (or nothing);
//     typed text and editing keys go to the selected object.
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "host/handle.h"
#include "host/math.h"
#include "host/ui/input.h"
#include "host/ui/pointer_event.h"

namespace host {
class GameObject;
}

namespace host::ui {

class UiSystem;

class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}
  // The running engine's (made on first use); null without an engine.
  static EventSystem* current();

  void QueuePointerDown(Vec2 screen, PointerButton button = PointerButton::Left);
  void QueuePointerMove(Vec2 screen);
  void QueuePointerUp(Vec2 screen, PointerButton button = PointerButton::Left);
  void QueueScroll(Vec2 screen, Vec2 delta);
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  void QueueText(std::string utf8);
  bool hasQueuedEvents() const { return !queue_.empty(); }

  // Applies the queued events (the Input hook calls it).
  void Process();
  // Whether pointer or scroll events wait for the next Process().
  bool HasPointerEvents() const;

  // Whether an interface raycast target lies under the pointer now.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(Vec2 screen) const;
  Vec2 pointerPosition() const { return pointer_; }
  // The object under the pointer as of the last event.
  GameObject* hovered() const { return hovered_.get(); }

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);

  float pixelDragThreshold = 10;

  // Key and button state as of this frame's Input phase.
  bool KeyHeld(Key k) const { return keyHeld_[Index(k)]; }
  bool KeyPressed(Key k) const { return keyDown_[Index(k)]; }
  bool KeyReleased(Key k) const { return keyUp_[Index(k)]; }
  bool AnyKeyHeld() const { return keyHeld_.any(); }
  bool AnyKeyPressed() const { return keyDown_.any(); }
  bool ButtonHeld(int b) const { return b >= 0 && b < 3 && buttonHeld_[b]; }
  bool ButtonPressed(int b) const { return b >= 0 && b < 3 && buttonDown_[b]; }
  bool ButtonReleased(int b) const { return b >= 0 && b < 3 && buttonUp_[b]; }

 private:
  struct Queued {
    enum class Type { Down, Move, Up, Scroll, KeyDown, KeyUp, Text } type = Type::Move;
    Vec2 position{};
    PointerButton button = PointerButton::Left;
    Vec2 delta{};
    Key key = Key::None;
    std::string text{};
  };
  static std::size_t Index(Key k) {
    auto i = static_cast<std::size_t>(k);
    return i < kKeys ? i : 0;
  }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  void Down(Vec2 pos, PointerButton b);
  void Move(Vec2 pos);
  void Up(Vec2 pos, PointerButton b);
  void Scroll(Vec2 pos, Vec2 delta);
  void KeyEvent(Key key, bool down);
  void TextEvent(const std::string& text);
  GameObject* HitAt(Vec2 pos);
  void UpdateHover(GameObject* hit, PointerEvent& e);

  UiSystem& ui_;
  std::vector<Queued> queue_;
  std::array<PointerEvent, 3> pointers_{};
  std::array<bool, 3> pressed_{};
  Vec2 pointer_;
  Handle<GameObject> hovered_;
  std::vector<Handle<GameObject>> hoverChain_;
  Handle<GameObject> selected_;
  std::bitset<kKeys> keyHeld_, keyDown_, keyUp_;
  std::array<bool, 3> buttonHeld_{}, buttonDown_{}, buttonUp_{};
};

}  // namespace host::ui
