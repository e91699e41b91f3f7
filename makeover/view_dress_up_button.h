#pragma once
// A dress-up type button of the preview tool: the dropdown offers "None"
// and the type's item keys; picking one wears it on the tool's doll (or
// takes the type off).
#include <string>

#include "core/config/config_table.h"
#include "core/config/dress_up_template.h"
#include "core/config/enum_dress_up_type.h"
#include "makeover/view_type_button.h"

class ViewDressUpButton : public ViewTypeButton {
 public:
  HOST_COMPONENT(ViewDressUpButton)
  HOST_PROPERTIES(ViewDressUpButton, ViewTypeButton::Properties())

  // The caption of a type ("" for a type without a list).
  static std::string Caption(EnumDressUpType type);

  void InitDressUpInfo(const std::string& name, const ConfigRefList<DressUpTemplate>& clothesList);
  void SetButtonStatus(const std::string& name, bool startdebug);
  void OnClickDropDown(int index) override;
  void ShowClothes() { ShowObjects(); }
  void HideClothes() { HideObjects(); }
  // The type's images shown on the doll at this moment.
  void SetHideOrShowObjList();

  std::string ClothesKey;
  EnumDressUpType EDUT = EnumDressUpType::None;
  ConfigRefList<DressUpTemplate> DressUpList;
};
