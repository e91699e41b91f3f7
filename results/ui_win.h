#pragma once
// The popup that closes every won level. It shows the level's reward (gold
// and crystals of the LevelTemplate row's Reward), offers to multiply the
// crystals by a rewarded video with the factor of the zone under a pointer
// that slides across five zones (WinRate: centre, middle, outer factor), and
// then goes home or on to the next level: it pays the reward, advances the
// level, gives back one life, sends "zq_end_lev", flies the gold and
// crystals into its own resource bar, shows the level-end interstitial and
// switches scene 3.5 s after it. On the first won level only the way home is
// offered, highlighted. A level that pays no crystals skips the multiplier
// and shows the way on at once.
//
// Template "UI/Prefabs/UIWin"; the nodes the code uses are those
// tools/gen_result_popups.py marks (screen_names/UIWin.h).
#include <string>
#include <vector>

#include "core/services/ad_result.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/sequence.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/UIWin.h"

class UIWin : public UIPanel {
 public:
  HOST_COMPONENT(UIWin)

  static constexpr float kPointerTurn = 270;  // the pointer turns at +-270

  // The popup of the running level scene, made under its popup layer on
  // first use; null without a level scene or when its data is unusable.
  static UIWin* Create();
  static inline utils_host::RunHandle<UIWin> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnFrame() override;

  void MultMove();
  void UpdateShow();
  // The factor of a pointer position: centre within 65, middle within 180,
  // outer within 370, else 1 (each boundary belongs to the inner zone).
  static float ZoneFactor(float x, const std::vector<float>& rates);

  void OnClickClose();
  void OnClickButtonAd();
  void OnClickButtonReturn();
  void OnClickNextLevel();
  void FlyRes();

  int CrystalNumber = 0;
  int GoldNumber = 0;
  int CrystalOrigin = 0;
  float Rate = 1;
  std::vector<float> RateList;
  bool StartMove = true;
  float speed = 700;
  bool IsRight = true;

  TEMPLATE_NODES(UIWin)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void ReadRates();
  void ReadReward();
  void OnVideoResult(AdResult result);
  void ShowWayOn();
  void PayOut(bool next);
  void WaitFly(host::GameObject* objFly, bool isCrystal);
  host::Sequence UpdateRes(float delay, float changeTime);
};
