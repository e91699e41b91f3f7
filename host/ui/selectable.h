#pragma once
// Base of the controls a player presses (button, toggle, dropdown, input
// field): the interactable flag (together with the canvas groups above),
// pressed and highlighted state, and a colour tint of the target graphic
// (its own graphic unless "targetGraphic" names another object).
#include <cstdint>

#include "host/handle.h"
#include "host/ui/object_ref.h"
#include "host/ui/pointer_event.h"
#include "host/ui/ui_behaviour.h"

namespace host::ui {

class Graphic;

class Selectable : public UiBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler {
 public:
  enum class Transition { None, ColorTint };
  // "targetGraphic" is a path. Pressed and highlighted state stay with the
  // original.
  HOST_PROPERTIES(Selectable, Field("interactable", &Selectable::interactable_),
                  Enum("transition", &Selectable::transition,
                       {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}}),
                  Field("targetGraphic", &Selectable::target_),
                  Field("normalColor", &Selectable::normalColor),
                  Field("highlightedColor", &Selectable::highlightedColor),
                  Field("pressedColor", &Selectable::pressedColor),
                  Field("disabledColor", &Selectable::disabledColor))
  void OnShown() override;
  void OnHidden() override;
  void OnLateFrame() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, enabled and active, and allowed by the canvas groups above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHighlighted() const { return highlighted_; }
  bool isSelected() const { return selected_; }

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerEnter(PointerEvent& e) override;
  void OnPointerExit(PointerEvent& e) override;
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }

 protected:
  void ApplyTint();

 private:
  Color TintFor(bool interactable) const;

  bool interactable_ = true;
  bool pressed_ = false;
  bool highlighted_ = false;
  bool selected_ = false;
  ObjectRef target_;
  // What the late-frame tint last found above and for this control; found
  // again only when its tree's objects or components changed
  // (GameObject::structureVersion), not when something moved.
  Handle<GameObject> seenRoot_;
  std::uint64_t seenVersion_ = 0;
  bool seenAllowed_ = true;
  Handle<Graphic> seenGraphic_;
};

}  // namespace host::ui
