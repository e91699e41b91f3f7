#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Groups
// multiply down the hierarchy unless one ignores its parents' groups.
#include "host/ui/ui_behaviour.h"

namespace host::ui {

class CanvasGroup : public UiBehaviour {
 public:
  HOST_COMPONENT(CanvasGroup)
  HOST_PROPERTIES(CanvasGroup, Field("alpha", &CanvasGroup::alpha_, &CanvasGroup::SetAlpha),
                  Field("interactable", &CanvasGroup::interactable_),
                  Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_),
                  Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_))
  UiRole uiRole() const override { return UiRole::CanvasGroup; }
  // "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { Set(alpha_, a < 0 ? 0 : (a > 1 ? 1 : a)); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { Set(interactable_, on); }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { Set(blocksRaycasts_, on); }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { Set(ignoreParentGroups_, on); }

  // Whether the groups at and above obj let its selectables be used.
  static bool AllowsInteraction(const GameObject* obj);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace host::ui
