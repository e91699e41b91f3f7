#pragma once
// The home's unlock popup of a clothes or make-up item (template "UI/Prefabs/UIDressUpUnlock",
// icon "DressUpImage"): see UnlockPopup. Unlocks go to
// the current character's unlocked list ("NpcInfo").
#include "core/config/config_table.h"
#include "core/config/dress_up_template.h"
#include "framework/utils/run_field.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "makeover/unlock_popup.h"
#include "screen_names/UIDressUpUnlock.h"

class UIDressUpUnlock : public UnlockPopup {
 public:
  HOST_COMPONENT(UIDressUpUnlock)

  // Keeps the row for the popup; makes the popup under the home's popup
  // layer when the running scene has none yet (null outside the home).
  // Never shows it.
  static UIDressUpUnlock* Create(const DressUpTemplate& row);
  static inline utils_host::RunHandle<UIDressUpUnlock> Instance;
  // The row being unlocked; every Create replaces it.
  static inline utils_host::RunField<struct DressUpUnlockRow, ConfigRef<DressUpTemplate>>
      _DressUpTemplate{"UIDressUpUnlock::_DressUpTemplate", nullptr};

  TEMPLATE_NODES(UIDressUpUnlock)

 protected:
  bool HasItem() const override;
  Item CurrentItem() const override;
  const char* IconName() const override { return "DressUpImage"; }
  Recorder RecordUnlock() const override;
  void RefreshIcons(ChoiceHome& home) const override;
  void Confirm(ChoiceHome& home) const override;
  const char* CrystalMethod() const override { return "unlockdress"; }
  const char* BeforeUI() const override { return "DressUp"; }
  bool InterstitialOnClose() const override { return false; }
  void TrackUnlock(const std::string& key, const char* unlockType) const override;
};
