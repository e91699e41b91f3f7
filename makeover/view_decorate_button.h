#pragma once
// A decoration type button of the preview tool: the dropdown offers the
// type's item keys; picking one places it in the tool's room with its
// animation.
#include <string>

#include "core/config/config_table.h"
#include "core/config/decorate_template.h"
#include "core/config/enum_decorate_type.h"
#include "makeover/view_type_button.h"

class ViewDecorateButton : public ViewTypeButton {
 public:
  HOST_COMPONENT(ViewDecorateButton)
  HOST_PROPERTIES(ViewDecorateButton, ViewTypeButton::Properties())

  // The caption of a type; "" for a type the tool offers no button for
  // (Bathtub, Stool, Tpose_s, Washstand).
  static std::string Caption(EnumDecorateType type);

  void InitDecorateInfo(const std::string& name,
                        const ConfigRefList<DecorateTemplate>& decorateList);
  void SetButtonStatus(const std::string& name, bool startdebug);
  void SetButtonStatusRed(const std::string& name);
  void OnClickDropDown(int index) override;
  void ShowDecorate() { ShowObjects(); }
  void HideDecorate() { HideObjects(); }
  // Every image of the type in the room; a hidden one turns the button red.
  void SetHideOrShowObjList();

  std::string DecorateKey;
  EnumDecorateType EDT = EnumDecorateType::None;
};
