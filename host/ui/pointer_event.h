#pragma once
// Pointer events and the handler interfaces that interface components
// implement to receive them. An event goes to the first object, from the one
// under the pointer up through its parents, that has an active and enabled
// component implementing the handler; every such component of that object
// receives it.
#include <string>

#include "host/handle.h"
#include "host/math.h"

namespace host {
class GameObject;
}

namespace host::ui {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEvent {
  PointerButton button = PointerButton::Left;
  Vec2 position;       // screen pixels, origin bottom left
  Vec2 delta;          // since the previous event of this press
  Vec2 pressPosition;  // where the press began
  Vec2 scrollDelta;
  // The topmost raycast target under the pointer.
  Handle<GameObject> pointerEnter;
  // The object that received the press (its handler), and the target hit then.
  Handle<GameObject> pointerPress;
  Handle<GameObject> rawPointerPress;
  // The object that receives the drag events of this press.
  Handle<GameObject> pointerDrag;
  bool dragging = false;
  // False once the pointer has moved past the drag threshold since the press.
  bool eligibleForClick = false;
  int clickCount = 0;
  bool used = false;
  void Use() { used = true; }
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& e) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& e) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& e) = 0;
};
struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& e) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& e) = 0;
};
// Called on the drag receiver at the press, before any drag begins.
struct InitializePotentialDragHandler {
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEvent& e) = 0;
};
struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& e) = 0;
};
// The drag receiver of a press is the first object with a DragHandler.
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEvent& e) = 0;
};
struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& e) = 0;
};
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& e) = 0;
};
// Selection: a press selects the first selectable object under the pointer
// (or nothing); the previous one is told first.
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};
enum class Key : int;
// Typed text and editing keys go to the selected object.
struct TextInputHandler {
  virtual ~TextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKeyInput(Key key) = 0;
};

// Every pointer handler at once, for components that want them all.
struct PointerHandler : PointerDownHandler,
                        PointerUpHandler,
                        PointerClickHandler,
                        PointerEnterHandler,
                        PointerExitHandler,
                        BeginDragHandler,
                        DragHandler,
                        EndDragHandler {
  void OnPointerDown(PointerEvent&) override {}
  void OnPointerUp(PointerEvent&) override {}
  void OnPointerClick(PointerEvent&) override {}
  void OnPointerEnter(PointerEvent&) override {}
  void OnPointerExit(PointerEvent&) override {}
  void OnBeginDrag(PointerEvent&) override {}
  void OnDrag(PointerEvent&) override {}
  void OnEndDrag(PointerEvent&) override {}
};

}  // namespace host::ui
