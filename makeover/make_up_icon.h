#pragma once
// A choice icon of the home's make-up panel (clothes and make-up): shows one
// dress-up item, its lock badge and the selection mark; a tap tries the item
// on the home's doll, plays its effect and makes the icon the panel's choice.
// It sits on the root of a clone of the home's template "MakeupButton".
#include <string>

#include "core/config/config_table.h"
#include "core/config/dress_up_template.h"
#include "makeover/choice_icon.h"

class MakeUpIcon : public ChoiceIcon {
 public:
  HOST_COMPONENT(MakeUpIcon)
  HOST_PROPERTIES(MakeUpIcon, ChoiceIcon::Properties())

  // Shows the item of that key; isTask: the panel changes an earlier choice.
  void InitInfo(const std::string& id, bool isTask);
  // The lock again (after an unlock).
  void UpdateLockInfo();

  ConfigRef<DressUpTemplate> _DressUpTemplate;

 protected:
  void OnClickButton() override;
};
