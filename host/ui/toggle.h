#pragma once
// A toggle: a click flips isOn (within a group, it turns on and the others
// off). Its "graphic" (a checkmark) is shown only while on.
#include <vector>

#include "host/ui/selectable.h"
#include "host/ui/signal.h"

namespace host::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  HOST_COMPONENT(Toggle)
  // "graphic" is a path, "group" a path to a ToggleGroup.
  HOST_PROPERTIES(Toggle, Selectable::Properties(), Field("isOn", &Toggle::isOn_),
                  Field("graphic", &Toggle::graphic_), Field("group", &Toggle::group_))
  void OnShown() override;
  void OnDestroyed() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Signal<bool> onValueChanged;

  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const;
  void SetGraphic(Graphic* g);

  void OnPointerClick(PointerEvent& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
  ObjectRef group_;
  ObjectRef graphic_;
};

class ToggleGroup : public UiBehaviour {
 public:
  HOST_COMPONENT(ToggleGroup)
  HOST_PROPERTIES(ToggleGroup, Field("allowSwitchOff", &ToggleGroup::allowSwitchOff))
  bool allowSwitchOff = false;

  // The active toggles of this group that are on.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff(bool notify = true);
  // The toggles that name this group, found below the group's parent.
  std::vector<Toggle*> Toggles() const;
  void NotifyToggleOn(Toggle* toggle, bool notify);
};

}  // namespace host::ui
