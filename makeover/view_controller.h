#pragma once
// The item preview tool: a developer scene with one doll and one room in
// view mode, dressed and decorated from an NPC key and a room key typed
// into two fields, and one button with a dropdown per dress-up type and per
// decoration type that has rows. Picking a key wears or places the item and
// plays its effect; a type button hides or shows the type's images; a third
// button hides or shows the doll. Nothing is saved.
//
// Template properties (paths relative to the tool's object): "Button_Room",
// "Button_Player", "Button_HideShowPlayer", "Trans_Player" (the doll's
// parent), "mRoom_Player" (the room: an object carrying a ViewRoom),
// "InputField_Player", "InputField_Room", "ViewButtonDressUp_Model",
// "ViewButtonDecorate_Model" (the type button templates; clones go under
// their parents).
#include <map>
#include <string>

#include "core/config/config_table.h"
#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"
#include "framework/utils/run_handle.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/ui/button.h"
#include "host/ui/input_field.h"
#include "host/ui/object_ref.h"

class Character;
class ViewDecorateButton;
class ViewDressUpButton;
class ViewRoom;

class ViewController : public host::Component {
 public:
  HOST_COMPONENT(ViewController)
  HOST_PROPERTIES(ViewController, host::Field("Button_Room", &ViewController::buttonRoom_),
                  host::Field("Button_Player", &ViewController::buttonPlayer_),
                  host::Field("Button_HideShowPlayer", &ViewController::buttonHide_),
                  host::Field("Trans_Player", &ViewController::transPlayer_),
                  host::Field("mRoom_Player", &ViewController::room_),
                  host::Field("InputField_Player", &ViewController::inputPlayer_),
                  host::Field("InputField_Room", &ViewController::inputRoom_),
                  host::Field("ViewButtonDressUp_Model", &ViewController::dressModel_),
                  host::Field("ViewButtonDecorate_Model", &ViewController::decorateModel_))
  static constexpr float kEffectLifeTime = 5;
  static constexpr host::Color kWhite{1, 1, 1, 1};
  static constexpr host::Color kGreen{0, 1, 0, 1};
  static constexpr host::Color kRed{1, 0, 0, 1};

  // The tool of the running scene (none once its scene is gone).
  static inline utils_host::RunHandle<ViewController> Instance;

  void OnWake() override;
  void OnFirstFrame() override;

  void AddPlayer();
  void DecorateRoom();
  // The rows sorted by type and one type button per type that has rows.
  void InitDressUpInfo();
  void InitDecorateInfo();
  void CreateDressUpViewButton(const std::string& dressUpType,
                               const ConfigRefList<DressUpTemplate>& tempList);
  void CreateDecorateViewButton(const std::string& decorateType,
                                const ConfigRefList<DecorateTemplate>& tempList);
  void CheckDressUpButtonStatus();
  void CheckDecorateButtonStatus();
  void OnClickRoom();
  void OnClickPlayer();
  void OnClickHideShowPlayer();
  void CreatCharacterEffect(const std::string& path, const std::string& pos);
  void CreatRoomEffect(const std::string& path, const std::string& pos);

  host::ui::Button* Button_Room() const;
  host::ui::Button* Button_Player() const;
  host::ui::Button* Button_HideShowPlayer() const;
  host::Transform* Trans_Player() const;
  ViewRoom* mRoom_Player() const;
  host::ui::InputField* InputField_Player() const;
  host::ui::InputField* InputField_Room() const;
  ViewDressUpButton* ViewButtonDressUp_Model() const;
  ViewDecorateButton* ViewButtonDecorate_Model() const;

  Character* mCharacter_Player = nullptr;
  // The rows of each type, by the type's enumeration name (the BagList,
  // HatList, ... of the tool), in table order.
  std::map<std::string, ConfigRefList<DressUpTemplate>> DressUpLists;
  std::map<std::string, ConfigRefList<DecorateTemplate>> DecorateLists;
  std::map<std::string, ViewDressUpButton*> ViewDressUpDic;
  std::map<std::string, ViewDecorateButton*> ViewDecorateDic;
  bool isHide = false;

 private:
  void Bind(host::ui::Button* button, void (ViewController::*handler)());
  // Makes an effect under holder at "x,y", gone after 5 s.
  static void CreateEffect(host::Transform* holder, const std::string& path,
                           const std::string& pos);

  host::ui::ObjectRef buttonRoom_, buttonPlayer_, buttonHide_, transPlayer_, room_, inputPlayer_,
      inputRoom_, dressModel_, decorateModel_;
};
