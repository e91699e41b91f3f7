#pragma once
// The home's unlock popup of a room decoration (template "UI/Prefabs/UIDecorateUnlock",
// icon "DecorateImage"): see UnlockPopup. Unlocks go to
// the current room's unlocked list ("RoomInfo").
#include "core/config/config_table.h"
#include "core/config/decorate_template.h"
#include "framework/utils/run_field.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "makeover/unlock_popup.h"
#include "screen_names/UIDecorateUnlock.h"

class UIDecorateUnlock : public UnlockPopup {
 public:
  HOST_COMPONENT(UIDecorateUnlock)

  // Keeps the row for the popup; makes the popup under the home's popup
  // layer when the running scene has none yet (null outside the home).
  // Never shows it.
  static UIDecorateUnlock* Create(const DecorateTemplate& row);
  static inline utils_host::RunHandle<UIDecorateUnlock> Instance;
  // The row being unlocked; every Create replaces it.
  static inline utils_host::RunField<struct DecorateUnlockRow, ConfigRef<DecorateTemplate>>
      _DecorateTemplate{"UIDecorateUnlock::_DecorateTemplate", nullptr};

  TEMPLATE_NODES(UIDecorateUnlock)

 protected:
  bool HasItem() const override;
  Item CurrentItem() const override;
  const char* IconName() const override { return "DecorateImage"; }
  Recorder RecordUnlock() const override;
  void RefreshIcons(ChoiceHome& home) const override;
  void Confirm(ChoiceHome& home) const override;
  const char* CrystalMethod() const override { return "unlockdecorate"; }
  const char* BeforeUI() const override { return "Decorate"; }
  bool InterstitialOnClose() const override { return true; }
  void TrackUnlock(const std::string& key, const char* unlockType) const override;
};
