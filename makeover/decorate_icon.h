#pragma once
// A choice icon of the home's decoration panel: shows one decoration, its
// lock badge and the selection mark; a tap places the item in the home's
// room at once (recorded, not saved), plays its effect and makes the icon
// the panel's choice. It sits on the root of a clone of the home's template
// "DecorateIconButton".
#include <string>

#include "core/config/config_table.h"
#include "core/config/decorate_template.h"
#include "makeover/choice_icon.h"

class DecorateIcon : public ChoiceIcon {
 public:
  HOST_COMPONENT(DecorateIcon)
  HOST_PROPERTIES(DecorateIcon, ChoiceIcon::Properties())

  // Shows the decoration of that key; isTask: the panel changes an earlier
  // choice.
  void InitInfo(const std::string& id, bool isTask);
  // The lock again (after an unlock).
  void UpdateLockInfo();

  ConfigRef<DecorateTemplate> _DecorateTemplate;

 protected:
  void OnClickButton() override;
};
