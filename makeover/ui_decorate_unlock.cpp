/*
 * Supplies UnlockPopup with the parts particular to room decorations: the row kept in a static
 * field by Create, the save call, the analytics event and the calls back into ChoiceHome.
 */
#include "makeover/ui_decorate_unlock.h"

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "framework/platform/ab_test_manager.h"
#include "makeover/choice_home.h"

UIDecorateUnlock* UIDecorateUnlock::Create(const DecorateTemplate& row) {
  return CreateFor<UIDecorateUnlock>(row, _DecorateTemplate);
}

bool UIDecorateUnlock::HasItem() const {
  return _DecorateTemplate.Get() != nullptr;
}

UnlockPopup::Item UIDecorateUnlock::CurrentItem() const {
  // The row is dereferenced unchecked, so HasItem must be true before this is called.
  const auto& row = *_DecorateTemplate.Get();
  return {row.key, row.Icon, row.UnLockDrill};
}

UnlockPopup::Recorder UIDecorateUnlock::RecordUnlock() const {
  // The recorder captures nothing and takes the key as an argument, so it works without this popup
  // and is unaffected when a later Create replaces the row.
  return [](const std::string& key) { PlayerData::Instance().AddUnlockRoomDecorate(key); };
}

void UIDecorateUnlock::RefreshIcons(ChoiceHome& home) const {
  home.RefreshDecorateIcon();
}

void UIDecorateUnlock::Confirm(ChoiceHome& home) const {
  home.OnClickChooiceDecorateConfirm();
}

void UIDecorateUnlock::TrackUnlock(const std::string& key, const char* unlockType) const {
  GameManager::Instance().Track("zq_unlock_item", {{"ABT", ABTestManager::abtValue()},
                                                   {"unlock_type", std::string(unlockType)},
                                                   {"decorate_id", key},
                                                   {"dress_id", std::string(" ")}});
}
