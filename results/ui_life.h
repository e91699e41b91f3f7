#pragma once
// The lives popup, over the home or the level scene: how many lives the
// player has, with three views (unlimited lives, full lives, the countdown to
// the next life), one life for a rewarded video and a full refill for
// crystals. It mirrors the scene's heart timer label every 0.5 s and follows
// the scene's lives refresh through its refresh hook.
//
// Template "UI/Prefabs/UILife" (see Init for the names). The refill and the
// video's life are saved at once, through PlayerData; the flights and view
// changes follow.
#include <string>

#include "core/services/ad_result.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "screen_names/UILife.h"

class UILife : public UIPanel {
 public:
  HOST_COMPONENT(UILife)

  // The popup of the running scene, made under trans on first use (an
  // existing one keeps its parent).
  static UILife* Create(host::Transform* trans);
  static inline utils_host::RunHandle<UILife> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnFrame() override;

  enum class View { Unlimited, Full, Countdown };
  void RefreshView();
  View view() const { return view_; }
  void FlollowRefreshView();
  void OnClickClose();
  void OnClickPlay();
  void OnClickAd();
  void OnClickBuy();
  void SelfClose();
  void FlyCrystal();
  void FlyHeart(bool isFull);

  float RefreshTime = 0.5f;
  float LimitTime = 0;
  float UnLimitTime = 0;
  int Intype = -1;  // 0 home heart button, 1 Play with no life left

  TEMPLATE_NODES(UILife)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  bool InHomeScene() const;
  void Track(const std::string& behavior);
  void OnVideoResult(AdResult result);
  // Runs fn after seconds while this showing of the popup lasts.
  void AfterThisShowing(float seconds, void (UILife::*fn)());
  void CloseLater();

  std::string scene_;
  View view_ = View::Countdown;
  int showing_ = 0;       // UIAppear calls, so timers of an earlier showing drop out
  bool closing_ = false;  // a close of this showing is due or done
};
