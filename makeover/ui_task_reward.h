#pragma once
// The task reward popup, opened by a tap on the gift box: it shows the gift
// (OrchidPara's TaskReward, "gold,crystals"); its claim button pays it once,
// flies 20 gold and 20 crystal icons to the home's resource bar while the
// counters count up, marks 100 task points rewarded, resets the board's bar
// and closes the popup 2.5 s later. Shown again before then (the next gift),
// it stays open for its own claim.
//
// Template "UI/Prefabs/UITaskReward": "ButtonClose" (the claim), "MoneyNumber",
// "DrillNumber", "ImgCash" and "ImgCrystal" (where the flights start, their
// parent's space is the flights').
#include <optional>
#include <string>
#include <utility>

#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/sequence.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "screen_names/UITaskReward.h"

class UITaskReward : public UIPanel {
 public:
  HOST_COMPONENT(UITaskReward)
  static constexpr int kFlyCount = 20;

  static UITaskReward* Create();
  static inline utils_host::RunHandle<UITaskReward> Instance;

  void OnFirstFrame() override;
  void UIAppear() override;
  void DisAppear() override;

  // The claim.
  void OnClickClose();
  void FlyRes();
  void WaitFly(host::GameObject* objFly, bool isCrystal);
  host::Sequence UpdateRes(float delay, float changeTime);

  // The gift of a TaskReward text: gold, then crystals; nothing unless it
  // is two whole numbers separated by ",".
  static std::optional<std::pair<int, int>> ParseReward(const std::string& reward);

  TEMPLATE_NODES(UITaskReward)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  host::Sequence WaitShowRes();
  static std::string RewardText();
  // The close of the last claim, while it is pending.
  int closeSequence_ = 0;
};
