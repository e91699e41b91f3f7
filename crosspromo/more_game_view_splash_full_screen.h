#pragma once
// The full-screen splash: the creative over the whole screen, a "Close"
// button and a "Tips" text that counts the seconds down to the automatic
// close when the ad gives a delay.
#include <string>

#include "crosspromo/more_game_view_splash.h"

namespace host::ui {
class Text;
}

class MoreGameViewSplashFullScreen : public MoreGameViewSplash {
 public:
  HOST_COMPONENT(MoreGameViewSplashFullScreen)
  HOST_PROPERTIES(MoreGameViewSplashFullScreen)

  void Display(MoreGameGroup* site) override;
  void OnFrame() override;

  float remainingTime() const { return mCloseRemainingTime; }

 private:
  void RefreshCountdown();

  std::string mCloseTipsContent;
  float mCloseRemainingTime = 0;
  bool mStartCountdown = false;
  host::Handle<host::ui::Text> mTipsText;
};
