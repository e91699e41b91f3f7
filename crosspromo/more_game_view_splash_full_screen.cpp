/*
 * Display takes the delay and the tips text from the ad, and OnFrame subtracts frame time until
 * the remainder drops below zero and the splash closes. Without a positive delay no countdown
 * starts, and the tips text is shown as it came, placeholder included.
 */
#include "crosspromo/more_game_view_splash_full_screen.h"

#include <cmath>

#include "crosspromo/more_game_group.h"
#include "crosspromo/tips_format.h"
#include "host/time.h"
#include "host/ui/button.h"
#include "host/ui/text.h"

void MoreGameViewSplashFullScreen::Display(MoreGameGroup* site) {
  MoreGameViewSplash::Display(site);
  BindTaps("Close");
  const auto* info = site ? site->adFormatInfo() : nullptr;
  mCloseTipsContent = info && info->closeTips ? *info->closeTips : "";
  mCloseRemainingTime = info ? static_cast<float>(info->autoCloseDelay) : 0;
  mTipsText = FindComponent<host::ui::Text>("Tips");
  if (mCloseRemainingTime > 0) {
    mStartCountdown = true;
    RefreshCountdown();
  } else if (auto* tips = mTipsText.get()) {
    tips->SetText(mCloseTipsContent);
  }
}

void MoreGameViewSplashFullScreen::OnFrame() {
  if (!mStartCountdown || released()) return;
  mCloseRemainingTime -= host::Time::deltaTime();
  if (mCloseRemainingTime < 0) {
    mStartCountdown = false;
    Close();
  } else {
    RefreshCountdown();
  }
}

void MoreGameViewSplashFullScreen::RefreshCountdown() {
  // Rounded up, so 4.2 s left reads 5 and 0.3 s left still reads 1.
  if (auto* tips = mTipsText.get())
    tips->SetText(
        FormatTips(mCloseTipsContent, static_cast<long long>(std::ceil(mCloseRemainingTime))));
}
