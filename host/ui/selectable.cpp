/*
 * Keeps the pressed and highlighted flags of a control and turns them, with its interactable
 * state, into the tint of a graphic. Pointer events and setters change a flag and call
 * ApplyTint(), which looks everything up afresh; the late-frame step repeats the tint from cached
 * lookups to catch changes made elsewhere.
 */
#include "host/ui/selectable.h"

#include "host/game_object.h"
#include "host/ui/canvas_group.h"
#include "host/ui/graphic.h"
#include "host/ui/props.h"

namespace host::ui {

void Selectable::OnShown() {
  ApplyTint();
}

void Selectable::OnHidden() {
  pressed_ = false;
  highlighted_ = false;
  ApplyTint();
}

// Canvas groups may change interactivity at any time, and the colours are
// public: the tint follows once a frame. The groups above and the target
// graphic are looked up again only when the tree changed.
void Selectable::OnLateFrame() {
  if (transition != Transition::ColorTint) return;
  const GameObject* root = gameObject()->root();
  // Both are compared because a control moved to another tree could meet the same version number
  // there.
  if (seenRoot_.get() != root || seenVersion_ != root->structureVersion()) {
    seenRoot_ = const_cast<GameObject*>(root);
    seenVersion_ = root->structureVersion();
    seenAllowed_ = CanvasGroup::AllowsInteraction(gameObject());
    seenGraphic_ = targetGraphic();
  }
  if (auto* g = seenGraphic_.get()) g->SetTint(TintFor(interactable_ && seenAllowed_));
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
  if (target_.empty()) return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
  return target_.GetComponent<Graphic>(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
  target_.Set(g ? g->gameObject() : nullptr, gameObject());
  // A new target need not change the tree's version, so the cache is dropped to make the next late
  // frame look the graphic up again.
  seenRoot_.reset();
}

void Selectable::ApplyTint() {
  if (transition != Transition::ColorTint || !gameObject()) return;
  auto* g = targetGraphic();
  if (!g) return;
  g->SetTint(TintFor(IsInteractable()));
}

Color Selectable::TintFor(bool interactable) const {
  // The first match wins: disabled hides pressed, and pressed hides highlighted.
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  if (highlighted_) return highlightedColor;
  return normalColor;
}

void Selectable::OnPointerDown(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable()) pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  // Cleared without asking IsInteractable(), so a control disabled while held does not stay
  // pressed.
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEvent&) {
  highlighted_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEvent&) {
  highlighted_ = false;
  ApplyTint();
}

}  // namespace host::ui
