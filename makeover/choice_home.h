#pragma once
// What the choice icons, the unlock popups and the re-choose panel ask of
// the home scene. The home lives in a library above this one; its link
// component (beside the scene link it registers in SceneLinks) answers these
// calls. Running() is that component while the home scene runs and null
// otherwise, so the screens here do nothing outside the home.
#include <vector>

namespace host {
class GameObject;
class Transform;
}  // namespace host

class Character;
class DecorateIcon;
class DecorateTemplate;
class MakeUpIcon;
class TaskTemplate;

class ChoiceHome {
 public:
  virtual ~ChoiceHome() = default;

  // The running home scene's answer, or null.
  static ChoiceHome* Running();

  // The home's doll (null while it is not built).
  virtual Character* Doll() = 0;
  // RoomController::DecorateRoom on the home's room.
  virtual void DecorateRoom(const DecorateTemplate& dt, bool record, bool playAnimation) = 0;

  // The live icons of the make-up and the decoration choice panel, in order.
  virtual std::vector<MakeUpIcon*> MakeUpIcons() = 0;
  virtual std::vector<DecorateIcon*> DecorateIcons() = 0;
  // The icon last tapped in each panel (StoreScene::ChooseMakeUpIcon and
  // StoreScene::ChooseDecorateIcon).
  virtual void SetChooseMakeUpIcon(MakeUpIcon* icon) = 0;
  virtual void SetChooseDecorateIcon(DecorateIcon* icon) = 0;
  // The panels' buttons: "ChooiceMakeupConfirm", "ChooiceMakeupClose",
  // "ChooiceDecorateConfirm", "ChooiceDecorateClose".
  virtual host::GameObject* MakeupConfirm() = 0;
  virtual host::GameObject* MakeupClose() = 0;
  virtual host::GameObject* DecorateConfirm() = 0;
  virtual host::GameObject* DecorateClose() = 0;

  // After an unlock: every icon's lock again, and the panel's confirm.
  virtual void RefreshMakeUpIcon() = 0;
  virtual void RefreshDecorateIcon() = 0;
  virtual void OnClickChooiceMakeupConfirm() = 0;
  virtual void OnClickChooiceDecorateConfirm() = 0;
  // The home fly layer "PlayerResFlyPoint" (where the crystal flights land).
  virtual host::Transform* PlayerResFlyPoint() = 0;

  // The re-choose panel's parent "DecorateDressUpPoint", the panels it
  // reopens and the home's buttons and resource bar.
  virtual host::Transform* DecorateDressUpPoint() = 0;
  virtual void Decorate(const TaskTemplate& tt, bool isTask) = 0;
  virtual void DressUp(const TaskTemplate& tt, bool isTask) = 0;
  virtual void MakeUp(const TaskTemplate& tt, bool isTask) = 0;
  virtual void HideOrShowMainInfo(bool isShow) = 0;
};
