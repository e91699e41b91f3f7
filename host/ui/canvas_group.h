#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Groups
// multiply down the hierarchy unless one ignores its parents' groups.
#include "host/ui/ui_behaviour.h"

namespace host::ui {

class CanvasGroup : public UiBehaviour {
 public:
  HOST_COMPONENT(CanvasGroup)
  HOST_PROPERTIES(CanvasGroup, Field("alpha", &CanvasGroup::alpha_, &CanvasGroup::SetAlpha),
                  Field("interactable", &CanvasGroup::interactable_, &CanvasGroup::SetInteractable),
                  Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_),
                  Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_,
                        &CanvasGroup::SetIgnoreParentGroups))
  UiRole uiRole() const override { return UiRole::CanvasGroup; }
  // "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { Set(alpha_, a < 0 ? 0 : (a > 1 ? 1 : a)); }
  bool interactable() const { return interactable_; }
  // What the selectables below may do is part of the tree's structure.
  void SetInteractable(bool on) { SetGate(interactable_, on); }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { Set(blocksRaycasts_, on); }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { SetGate(ignoreParentGroups_, on); }

  // Whether the groups at and above obj let its selectables be used.
  static bool AllowsInteraction(const GameObject* obj);

 private:
  void SetGate(bool& field, bool on) {
    if (field == on) return;
    field = on;
    if (auto* o = gameObject()) o->MarkTreeRestructured();
  }

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace host::ui
