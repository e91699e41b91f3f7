#pragma once
// The tool shop of the level scene: up to three one-time packages of one
// tool (Tips, Undo or Remap, by AdPosition) from ToolShopTemplate, bought by
// in-app purchase. A bought package grants its tools at once, flies tool
// icons to the level's tool button, is recorded for good ("TBG") and closes
// the shop. Closing while the tool is still at 0 opens the free-tool popup.
//
// Template "UI/Prefabs/UIBuyTool": "ButtonClose", "Item1" to "Item3" (each a
// ToolBuyItem), "FlyPos1" to "FlyPos3".
#include <set>
#include <string>

#include "core/services/enum_ad_position.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "screen_names/UIBuyTool.h"
#include "shop/tool_buy_item.h"

class UIBuyTool : public UIPanel {
 public:
  HOST_COMPONENT(UIBuyTool)

  // A purchase unanswered this long (unscaled seconds) frees Close again.
  static constexpr float kPurchaseWait = 30;

  static UIBuyTool* Create();
  static inline utils_host::RunHandle<UIBuyTool> Instance;

  void UIAppear() override;
  void DisAppear() override;

  void UpdateInfo();
  void OnClickClose();
  void FlyTool(int posId, int number);
  void ShowAddEffect();
  // The tool word of a position: "tips", "undo", "remap" or "".
  static std::string ToolWord(EnumAdPosition position);

  // A slot's purchase of package (a ToolShopTemplate key) started or ended
  // without a grant; Bought after a grant.
  void PurchaseStarted(const std::string& package = {});
  void PurchaseEnded(const std::string& package = {});
  void Bought(const std::string& package = {});
  bool purchasePending() const { return purchasing_ > 0; }
  // Whether a purchase of package is unanswered; kept while the shop is
  // closed and shown again, and after Close works again.
  bool PackagePending(const std::string& package) const {
    return pendingPackages_.count(package) > 0;
  }

  EnumAdPosition AdPosition = EnumAdPosition::TipsToolGet;

  TEMPLATE_NODES(UIBuyTool)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void Answered(const std::string& package);

  bool buyShowPending_ = false;  // _ActionBuyShow: the effect after a purchase
  int purchasing_ = 0;
  std::multiset<std::string> pendingPackages_;
  int purchaseGeneration_ = 0;
};
