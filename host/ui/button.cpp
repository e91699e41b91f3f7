/*
 * Turns left clicks and direct calls into button presses and toggle changes, and keeps grouped
 * toggles in step. Clicks and setters meet in Toggle::Set, which checks the group's rule, stores
 * the state, has the group switch the others off, and then redraws and notifies. The group keeps
 * no member list: it searches the hierarchy for toggles whose reference leads back to it.
 */
#include "host/ui/button.h"

#include "host/game_object.h"
#include "host/ui/graphic.h"
#include "host/ui/props.h"
#include "host/ui/toggle.h"

namespace host::ui {

void Button::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Toggle::OnShown() {
  Selectable::OnShown();
  // A toggle that is already on when shown takes over its group, without reporting the toggles
  // this switches off.
  if (isOn_)
    if (auto* g = group()) g->NotifyToggleOn(this, false);
  ShowGraphic();
}

void Toggle::OnDestroyed() {
  group_.Clear();
}

ToggleGroup* Toggle::group() const {
  return group_.GetComponent<ToggleGroup>(gameObject());
}

void Toggle::SetGroup(ToggleGroup* g) {
  group_.Set(g ? g->gameObject() : nullptr, gameObject());
  if (g && isOn_) g->NotifyToggleOn(this, true);
}

Graphic* Toggle::graphic() const {
  return graphic_.GetComponent<Graphic>(gameObject());
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_.Set(g ? g->gameObject() : nullptr, gameObject());
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  auto* g = group();
  // The last toggle on in a group that must keep one stays on.
  if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    bool another = false;
    for (auto* t : g->ActiveToggles())
      if (t != this) another = true;
    if (!another) return;
  }
  isOn_ = on;
  // isOn_ is already set and the others go off first, so this toggle's own listeners find the
  // group settled.
  if (on && g) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (auto* g = graphic()) {
    Color t = g->tint();
    t.a = isOn_ ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

void Toggle::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  // Starting at the parent also finds toggles that are siblings of the group's object, not just
  // those below it.
  auto* root = gameObject()->parent() ? gameObject()->parent() : gameObject();
  for (auto* t : root->GetComponentsInChildren<Toggle>(true))
    if (t->group() == this) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto* t : Toggles())
    if (t->isOn() && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Lifted for the loop, or Set would refuse to turn off the last active toggle still on.
  allowSwitchOff = true;
  for (auto* t : Toggles()) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (auto* t : Toggles())
    if (t != toggle && t->isOn()) {
      t->isOn_ = false;
      t->ShowGraphic();
      if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace host::ui
