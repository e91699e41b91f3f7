/*
 * Turns a dress-up key into an icon and a tap on it into a change on the home's doll. InitInfo
 * stores the row that the lock check and the tap later read; without a row the icon shows no lock
 * and a tap ends after its sound. The choice is handed to the home last, once the item has been
 * tried on.
 */
#include "makeover/make_up_icon.h"

#include "core/services/game_manager.h"
#include "host/log.h"
#include "makeover/character.h"
#include "makeover/choice_home.h"
#include "makeover/unlock_lists.h"

void MakeUpIcon::InitInfo(const std::string& id, bool isTask) {
  IsTask = isTask;
  _DressUpTemplate = DressUpTemplate::Tem(id);
  ResetChoose();
  if (!_DressUpTemplate) {
    host::Log::Error("MakeUpIcon: no dress-up item \"" + id + "\"");
    SetLock(false);
    return;
  }
  ShowPicture(_DressUpTemplate->Icon);
  UpdateLockInfo();
}

void MakeUpIcon::UpdateLockInfo() {
  SetLock(_DressUpTemplate && unlock_lists::IsLocked(*_DressUpTemplate));
}

void MakeUpIcon::OnClickButton() {
  GameManager::PlaySoundEffect("1005");
  auto* home = ChoiceHome::Running();
  if (!home || !_DressUpTemplate) return;
  for (auto* icon : home->MakeUpIcons()) icon->ResetChoose();
  if (auto* confirm = home->MakeupConfirm()) confirm->SetActive(true);
  ShowChoose();
  if (auto* doll = home->Doll()) doll->WearDressUpFunc(*_DressUpTemplate);
  GameManager::Instance().CreatCharacterEffect(_DressUpTemplate->EffectPath,
                                               _DressUpTemplate->EffectPos, true);
  home->SetChooseMakeUpIcon(this);
  // A first choice (IsTask false) hides the close button; changing an earlier one shows it.
  if (auto* close = home->MakeupClose()) close->SetActive(IsTask);
}
