#pragma once
// How the choice icons, the unlock popups and the re-choose panel (makeover/)
// reach the home scene: a component beside the controller that answers
// ChoiceHome's calls; each does nothing (or answers null) once the
// controller is gone.
#include "host/component.h"
#include "host/handle.h"
#include "makeover/choice_home.h"

class StoreScene;

class StoreSceneChoiceLink : public host::Component, public ChoiceHome {
 public:
  HOST_COMPONENT(StoreSceneChoiceLink)
  HOST_PROPERTIES(StoreSceneChoiceLink)  // a clone links to no scene
  StoreSceneChoiceLink() = default;
  explicit StoreSceneChoiceLink(StoreScene* scene) : scene_(scene) {}

  Character* Doll() override;
  void DecorateRoom(const DecorateTemplate& dt, bool record, bool playAnimation) override;
  std::vector<MakeUpIcon*> MakeUpIcons() override;
  std::vector<DecorateIcon*> DecorateIcons() override;
  void SetChooseMakeUpIcon(MakeUpIcon* icon) override;
  void SetChooseDecorateIcon(DecorateIcon* icon) override;
  host::GameObject* MakeupConfirm() override;
  host::GameObject* MakeupClose() override;
  host::GameObject* DecorateConfirm() override;
  host::GameObject* DecorateClose() override;
  void RefreshMakeUpIcon() override;
  void RefreshDecorateIcon() override;
  void OnClickChooiceMakeupConfirm() override;
  void OnClickChooiceDecorateConfirm() override;
  host::Transform* PlayerResFlyPoint() override;
  host::Transform* DecorateDressUpPoint() override;
  void Decorate(const TaskTemplate& tt, bool isTask) override;
  void DressUp(const TaskTemplate& tt, bool isTask) override;
  void MakeUp(const TaskTemplate& tt, bool isTask) override;
  void HideOrShowMainInfo(bool isShow) override;

 private:
  host::Handle<StoreScene> scene_;
};

// Registers the openers "Decorate", "DressUp" and "MakeUp" (PopupOpeners):
// the argument is a task key, and the panel opens for it as for a live task.
void RegisterChoicePanelOpeners();
