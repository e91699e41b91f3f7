#include "host/ui/selectable.h"

#include "host/game_object.h"
#include "host/ui/canvas_group.h"
#include "host/ui/graphic.h"
#include "host/ui/props.h"

namespace host::ui {

void Selectable::Load(const Json& props) {
  ReadBool(props, "interactable", interactable_);
  transition =
      JsonEnum(props, "transition",
               {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}}, transition);
  ReadRef(props, "targetGraphic", target_);
  ReadColor(props, "normalColor", normalColor);
  ReadColor(props, "highlightedColor", highlightedColor);
  ReadColor(props, "pressedColor", pressedColor);
  ReadColor(props, "disabledColor", disabledColor);
}

void Selectable::OnShown() {
  ApplyTint();
}

void Selectable::OnHidden() {
  pressed_ = false;
  highlighted_ = false;
  ApplyTint();
}

// Canvas groups may change interactivity at any time; the tint follows.
void Selectable::OnLateFrame() {
  ApplyTint();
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
}

void Selectable::ApplyTint() {
  if (transition != Transition::ColorTint || !gameObject()) return;
  auto* g = targetGraphic();
  if (!g) return;
  Color c = normalColor;
  if (!IsInteractable())
    c = disabledColor;
  else if (pressed_)
    c = pressedColor;
  else if (highlighted_)
    c = highlightedColor;
  g->SetTint(c);
}

void Selectable::OnPointerDown(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable()) pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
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
