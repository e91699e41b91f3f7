/*
 * Turns a decoration key into an icon and a tap on it into a change of the home's room. InitInfo
 * must run before a tap can do more than play the click sound, because the tap works on the row
 * stored there. An unknown key leaves the icon unlocked but without effect.
 */
#include "makeover/decorate_icon.h"

#include "core/services/game_manager.h"
#include "host/log.h"
#include "makeover/choice_home.h"
#include "makeover/unlock_lists.h"

void DecorateIcon::InitInfo(const std::string& id, bool isTask) {
  IsTask = isTask;
  _DecorateTemplate = DecorateTemplate::Tem(id);
  ResetChoose();
  if (!_DecorateTemplate) {
    host::Log::Error("DecorateIcon: no decoration \"" + id + "\"");
    SetLock(false);
    return;
  }
  ShowPicture(_DecorateTemplate->Icon);
  UpdateLockInfo();
}

void DecorateIcon::UpdateLockInfo() {
  SetLock(_DecorateTemplate && unlock_lists::IsLocked(*_DecorateTemplate));
}

void DecorateIcon::OnClickButton() {
  GameManager::PlaySoundEffect("1005");
  auto* home = ChoiceHome::Running();
  if (!home || !_DecorateTemplate) return;
  // The old marks go before ShowChoose, so the tapped icon keeps its own even when it is in this
  // list.
  for (auto* icon : home->DecorateIcons()) icon->ResetChoose();
  if (auto* confirm = home->DecorateConfirm()) confirm->SetActive(true);
  ShowChoose();
  home->DecorateRoom(*_DecorateTemplate, true, false);
  home->SetChooseDecorateIcon(this);
  GameManager::Instance().CreatRoomEffect(_DecorateTemplate->EffectPath,
                                          _DecorateTemplate->EffectPos, true);
  if (auto* close = home->DecorateClose()) close->SetActive(IsTask);
}
