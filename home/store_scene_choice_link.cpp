/*
 * Passes calls from the makeover side on to the home scene. Each method looks the scene up through
 * its handle at the moment of the call, so a destroyed scene gives null, an empty list or no
 * action. A second part registers three popup openers, which skip the component and go straight to
 * StoreScene's current instance. Both routes end in the same Decorate, DressUp and MakeUp methods
 * of the scene.
 */
#include "home/store_scene_choice_link.h"

#include "core/config/task_template.h"
#include "core/ui/popup_openers.h"
#include "home/room_controller.h"
#include "home/store_scene.h"

namespace {
// Leaves out icons whose object is already destroyed, so the result can be shorter than the
// scene's list and its indexes need not match that list. The pointers are borrowed for immediate
// use.
template <class Icon>
std::vector<Icon*> Live(const std::vector<host::Handle<Icon>>& list) {
  std::vector<Icon*> out;
  for (const auto& icon : list)
    if (auto* live = icon.get()) out.push_back(live);
  return out;
}
}  // namespace

// Null has two causes here: the scene is gone, or it holds no doll at the moment.
Character* StoreSceneChoiceLink::Doll() {
  auto* s = scene_.get();
  return s ? s->mCharacter_Player : nullptr;
}
void StoreSceneChoiceLink::DecorateRoom(const DecorateTemplate& dt, bool record,
                                        bool playAnimation) {
  // The room is checked apart from the scene; without one the request is dropped.
  auto* s = scene_.get();
  if (s && s->mRoom_Player) s->mRoom_Player->DecorateRoom(dt, record, playAnimation);
}
std::vector<MakeUpIcon*> StoreSceneChoiceLink::MakeUpIcons() {
  auto* s = scene_.get();
  return s ? Live(s->MakeUpIconList) : std::vector<MakeUpIcon*>{};
}
std::vector<DecorateIcon*> StoreSceneChoiceLink::DecorateIcons() {
  auto* s = scene_.get();
  return s ? Live(s->DecorateIconList) : std::vector<DecorateIcon*>{};
}
void StoreSceneChoiceLink::SetChooseMakeUpIcon(MakeUpIcon* icon) {
  if (auto* s = scene_.get()) s->ChooseMakeUpIcon = icon;
}
void StoreSceneChoiceLink::SetChooseDecorateIcon(DecorateIcon* icon) {
  if (auto* s = scene_.get()) s->ChooseDecorateIcon = icon;
}
host::GameObject* StoreSceneChoiceLink::MakeupConfirm() {
  auto* s = scene_.get();
  return s ? s->ccChooiceMakeupConfirm() : nullptr;
}
host::GameObject* StoreSceneChoiceLink::MakeupClose() {
  auto* s = scene_.get();
  return s ? s->ccChooiceMakeupClose() : nullptr;
}
host::GameObject* StoreSceneChoiceLink::DecorateConfirm() {
  auto* s = scene_.get();
  return s ? s->ccChooiceDecorateConfirm() : nullptr;
}
host::GameObject* StoreSceneChoiceLink::DecorateClose() {
  auto* s = scene_.get();
  return s ? s->ccChooiceDecorateClose() : nullptr;
}
void StoreSceneChoiceLink::RefreshMakeUpIcon() {
  if (auto* s = scene_.get()) s->RefreshMakeUpIcon();
}
void StoreSceneChoiceLink::RefreshDecorateIcon() {
  if (auto* s = scene_.get()) s->RefreshDecorateIcon();
}
void StoreSceneChoiceLink::OnClickChooiceMakeupConfirm() {
  if (auto* s = scene_.get()) s->OnClickChooiceMakeupConfirm();
}
void StoreSceneChoiceLink::OnClickChooiceDecorateConfirm() {
  if (auto* s = scene_.get()) s->OnClickChooiceDecorateConfirm();
}
host::Transform* StoreSceneChoiceLink::PlayerResFlyPoint() {
  auto* s = scene_.get();
  return s ? s->ccPlayerResFlyPointTransform() : nullptr;
}
host::Transform* StoreSceneChoiceLink::DecorateDressUpPoint() {
  auto* s = scene_.get();
  return s ? s->ccDecorateDressUpPointTransform() : nullptr;
}
void StoreSceneChoiceLink::Decorate(const TaskTemplate& tt, bool isTask) {
  if (auto* s = scene_.get()) s->Decorate(tt, isTask);
}
void StoreSceneChoiceLink::DressUp(const TaskTemplate& tt, bool isTask) {
  if (auto* s = scene_.get()) s->DressUp(tt, isTask);
}
void StoreSceneChoiceLink::MakeUp(const TaskTemplate& tt, bool isTask) {
  if (auto* s = scene_.get()) s->MakeUp(tt, isTask);
}
void StoreSceneChoiceLink::HideOrShowMainInfo(bool isShow) {
  if (auto* s = scene_.get()) s->HideOrShowMainInfo(isShow);
}

// Ties each popup id to a StoreScene member function, so one lambda body serves all three panels.
void RegisterChoicePanelOpeners() {
  using Opener = void (StoreScene::*)(const TaskTemplate&, bool);
  const std::pair<PopupId, Opener> panels[] = {
      {PopupId::Decorate, &StoreScene::Decorate},
      {PopupId::DressUp, &StoreScene::DressUp},
      {PopupId::MakeUp, &StoreScene::MakeUp},
  };
  for (const auto& panel : panels) {
    const Opener open = panel.second;  // clang 14 cannot capture a structured binding
    // The lambda keeps only the member pointer. Scene and task row are looked up on each call, so
    // the registration does not depend on a scene that exists now.
    PopupOpeners::Register(panel.first, [open](const std::string& taskKey) {
      auto* scene = StoreScene::Instance.get();
      auto row = TaskTemplate::Tem(taskKey);
      // False tells the caller that no panel opened: there is no scene, its nodes are not built
      // yet, or the key names no task row.
      if (!scene || !scene->IsBuilt() || !row) return false;
      (scene->*open)(*row, false);
      return true;
    });
  }
}
