#pragma once
// The lucky wheel of the home scene: six prizes won in a fixed order, one
// per rewarded video. A spin grants and saves the next prize, turns the disc
// until the won slot stands at the pointer (0 degrees), flies the prize's
// icons to the home resource bar or the Play button and marks the slot done;
// the sixth spin ends the cycle, hides the home entry and closes the wheel.
//
// Template "UI/Prefabs/UITurnTable": "ButtonClose", "MiddleBg" (the spin
// button), "ItemModel" (a RollItem; the slots are copies under its parent,
// which turns with "Inner"), "Inner", "LeftCount", "FlyPoint" (directly
// under the root: the icons' start).
#include <map>

#include "core/config/reward_type.h"
#include "core/config/turn_table_template.h"
#include "core/services/ad_result.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "screen_names/UITurnTable.h"
#include "shop/roll_item.h"

class UITurnTable : public UIPanel {
 public:
  HOST_COMPONENT(UITurnTable)

  // The first-visit flag's preference key (no version suffix): absent or 0
  // while the first visit has not been closed, 1 after.
  static constexpr const char* kFirstEnterKey = "uiturntable_firstenter";
  // Prizes in a cycle.
  static constexpr int kPrizes = 6;
  static constexpr float kTurnTime = 5;
  static constexpr float kCelebrateTime = 2;
  static constexpr float kHideDelay = 1;

  // Made once per home scene under its popup layer; null outside the home.
  static UITurnTable* Create();
  static inline utils_host::RunHandle<UITurnTable> Instance;

  // The offer by itself (the home's start-up, the bundle's close): from the
  // shown level OpenRollLv on, the wheel opens, the run's offer is marked
  // (GameManager::IsPopOutRoll) and "zq_turn_intype" type 0 is sent.
  static void OfferByItself();

  static bool firstEnter();
  static void SetFirstEnter(bool value);

  void UIAppear() override;
  void DisAppear() override;
  void OnClickRoll();
  void OnClickClose();

  // The icon flights from "FlyPoint": crystals (type 2), unlimited lives
  // (1), gold (3) to the home bar, tools (4) to the Play button.
  void FlyDrill();
  void FlyHeart();
  void FlyMoney();
  void FlyTool(RewardType rewardType);
  void WaitFly(host::GameObject* objFly, int type, RewardType rewardType);

  // "@3035" with the spins left of the saved index.
  static std::string LeftCountText();
  // The disc's end angle for a slot at Index: the slot stands at 0 degrees.
  static float StopAngle(int index) { return static_cast<float>(index) * 60.0f - 5460.0f; }
  // Grants a prize row to the save data (nothing for an unknown kind).
  static void Grant(const TurnTableTemplate& row);

  // The slots by the spin that wins them (PrizeRound).
  std::map<int, host::Handle<RollItem>> RollItemDic;

  TEMPLATE_NODES(UITurnTable)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void SetButtonsOn(bool on);
  void OnVideo(AdResult result);
  void Spin();
  void SpinDone(int prize);
  RollItem* Slot(int prize);

  int appearances_ = 0;  // so a hide due after a new appearance is dropped
};
