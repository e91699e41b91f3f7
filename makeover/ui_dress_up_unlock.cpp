/*
 * Supplies UnlockPopup with the parts particular to clothes and make-up: the row kept by Create,
 * the save call, the event data and the ChoiceHome calls, which are the make-up ones for both
 * kinds of item.
 */
#include "makeover/ui_dress_up_unlock.h"

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "framework/platform/ab_test_manager.h"
#include "makeover/choice_home.h"

UIDressUpUnlock* UIDressUpUnlock::Create(const DressUpTemplate& row) {
  return CreateFor<UIDressUpUnlock>(row, _DressUpTemplate);
}

bool UIDressUpUnlock::HasItem() const {
  return _DressUpTemplate.Get() != nullptr;
}

UnlockPopup::Item UIDressUpUnlock::CurrentItem() const {
  // Needs HasItem to be true first, as the reference is taken without a null test.
  const auto& row = *_DressUpTemplate.Get();
  return {row.key, row.Icon, row.UnLockDrill};
}

UnlockPopup::Recorder UIDressUpUnlock::RecordUnlock() const {
  // No capture of the popup or its row: the key passed in is all that the save call needs.
  return [](const std::string& key) { PlayerData::Instance().AddUnlockDress(key); };
}

void UIDressUpUnlock::RefreshIcons(ChoiceHome& home) const {
  home.RefreshMakeUpIcon();
}

void UIDressUpUnlock::Confirm(ChoiceHome& home) const {
  home.OnClickChooiceMakeupConfirm();
}

void UIDressUpUnlock::TrackUnlock(const std::string& key, const char* unlockType) const {
  // The key is sent with a trailing space, so a key "k7" arrives in the event as "k7 ".
  GameManager::Instance().Track("zq_unlock_item", {{"ABT", ABTestManager::abtValue()},
                                                   {"unlock_type", std::string(unlockType)},
                                                   {"decorate_id", std::string()},
                                                   {"dress_id", key + " "}});
}
