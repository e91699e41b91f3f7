#pragma once
// A suit icon the home scene's template can carry ("ChooseClothesModel"):
// it shows one dress-up item; a tap records the item as the chosen suit
// (GameManager::ChooseSuit) and plays the item's effect on the home's top
// layer for 2 s. Nothing in the game gives it an item; without one a tap
// only plays its sound.
//
// Template properties (paths relative to the icon): "Button_ClickIcon",
// "Image_Clothes", "Image_BG", "Text_Name".
#include "core/config/config_table.h"
#include "core/config/dress_up_template.h"
#include "host/component.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/object_ref.h"
#include "host/ui/text.h"

class ChooseClothesIcon : public host::Component {
 public:
  HOST_COMPONENT(ChooseClothesIcon)
  HOST_PROPERTIES(ChooseClothesIcon, host::Field("Button_ClickIcon", &ChooseClothesIcon::button_),
                  host::Field("Image_Clothes", &ChooseClothesIcon::clothes_),
                  host::Field("Image_BG", &ChooseClothesIcon::bg_),
                  host::Field("Text_Name", &ChooseClothesIcon::name_))
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kEffectLifeTime = 2;

  void OnFirstFrame() override;

  void InitInfo(const DressUpTemplate& clothTemplate);

  host::ui::Button* Button_ClickIcon() const;
  host::ui::Image* Image_Clothes() const;
  host::ui::Image* Image_BG() const;
  host::ui::Text* Text_Name() const;

  ConfigRef<DressUpTemplate> _ClothesTemplate;

 private:
  void OnClickIcon();

  host::ui::ObjectRef button_;
  host::ui::ObjectRef clothes_;
  host::ui::ObjectRef bg_;
  host::ui::ObjectRef name_;
};
