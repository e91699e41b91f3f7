#pragma once
// The one-time sale bundle of the home scene (row "SaleStore" of
// DiscountShopTemplate): crystals, the three tools and a period of unlimited
// lives for one in-app purchase, shown at its discount. A purchase grants
// the bundle, records it for good, hides the home's bundle entry and flies
// the crystals and the heart to the home bar; closing offers the lucky wheel
// once per run.
//
// Template "UI/Prefabs/UIDiscountShop": "ButtonIapBuy", "ButtonClose",
// "DiscountDes", "Money", "TipsToolCount", "UndoToolCount",
// "RemapToolCount", "UnlimitTime", "Price", "OriginPrice", and the flights'
// starts "ImageCashFly" and "ImageHeartFly" directly under the root.
#include <string>

#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "screen_names/UIDiscountShop.h"

class DiscountShopTemplate;

class UIDiscountShop : public UIPanel {
 public:
  HOST_COMPONENT(UIDiscountShop)

  static constexpr const char* kRow = "SaleStore";
  static constexpr int kCrystalIcons = 20;

  // Made once per home scene under its popup layer; null outside the home.
  static UIDiscountShop* Create();
  static inline utils_host::RunHandle<UIDiscountShop> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void ShowInfo();
  void OnClickIapBuy();
  void OnClickClose();
  void FlyRes();
  void WaitFly(host::GameObject* objFly, bool isCrystal);
  void FlyHeart(host::GameObject* objFly);

  // The bundle's content, in the purchase's order (crystals with the source
  // "salestore" and no counter refresh).
  static void Grant(const DiscountShopTemplate& row);
  // "@3025" with (1 - dicount) x 100 in the general format.
  static std::string DiscountText(float dicount);

  std::string ProductID;

  TEMPLATE_NODES(UIDiscountShop)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void OnPurchased(bool result);
  // The close's delayed part: the mark cleared, then the wheel's offer.
  void Closed();
};
