#pragma once
// What the two unlock popups of the home scene share (UIDecorateUnlock for
// a room decoration, UIDressUpUnlock for a clothes or make-up item): the
// item's icon and crystal price, a buy button that pays the price with a
// crystal flight onto it, a video button, and a close button. An unlock is
// recorded and saved at once, the panel's lock badges are refreshed and the
// panel's confirm runs again (2 s after a purchase, at once after a video).
// Too few crystals hand over to the free-crystal popup, which shows this
// popup again when it closes.
//
// Buy and video are off from their tap until the popup shows again (or,
// for a video that was not watched to its end, until its result is in).
//
// Template children: "shine", the icon image (IconName()), "CostNumber",
// "ButtonBuy" with "ResImage", "ButtonFree", "ButtonClose".
#include <string>

#include "core/services/ad_result.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/UnlockPopup.h"

class ChoiceHome;

class UnlockPopup : public UIPanel {
 public:
  static constexpr float kPaidCloseDelay = 2;
  static constexpr int kFlyingCrystals = 20;

  void UIAppear() override;
  void DisAppear() override;

  void OnClickClose();
  void OnClickAd();
  void OnClickBuy();
  // The crystal flight from the home's resource bar onto the buy button.
  void FlyCrystal();
  void FlyRes() { FlyCrystal(); }

  TEMPLATE_NODES(UnlockPopup)

 protected:
  // The item the popup unlocks (the class's static row).
  struct Item {
    std::string key;
    std::string icon;
    int price = 0;
  };
  virtual bool HasItem() const = 0;
  virtual Item CurrentItem() const = 0;
  virtual const char* IconName() const = 0;
  // What records a key in the unlocked list of the current character or
  // room and saves it.
  using Recorder = void (*)(const std::string& key);
  virtual Recorder RecordUnlock() const = 0;
  virtual void RefreshIcons(ChoiceHome& home) const = 0;
  virtual void Confirm(ChoiceHome& home) const = 0;
  // "unlockdecorate" or "unlockdress".
  virtual const char* CrystalMethod() const = 0;
  // The free-crystal popup's BeforeUI: "Decorate" or "DressUp".
  virtual const char* BeforeUI() const = 0;
  virtual bool InterstitialOnClose() const = 0;
  // "zq_unlock_item" for the key, "drill" or "ads".
  virtual void TrackUnlock(const std::string& key, const char* unlockType) const = 0;

  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

  // The twins' Create: keeps the row (looked up again by key) in the class's
  // static row and makes the popup under the home's popup layer when the
  // running scene has none yet; null outside the home. Never shows it.
  template <class Popup, class Row, class RowField>
  static Popup* CreateFor(const Row& row, RowField& keptRow) {
    keptRow = Row::Tem(row.key);
    if (auto* alive = Popup::Instance.get()) return alive;
    auto* layer = HomeLayer(Popup::ComponentName());
    return layer ? CreatePopup(Popup::Instance, layer) : nullptr;
  }

 private:
  // The home's popup layer; null (and a warning naming the popup) outside it.
  static host::Transform* HomeLayer(const char* popup);
  void SetButtons(bool on);
  void ShowItem();
  void OnVideoResult(AdResult result, const std::string& key, Recorder record);

  int shown_ = 0;  // UIAppear calls, so a late video result knows its showing
};
