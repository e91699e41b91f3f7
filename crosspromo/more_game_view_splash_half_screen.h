#pragma once
// The half-screen splash: the creative above the app's own name and icon,
// with the ad's title and call to jump; it stays until "Continue".
#include "crosspromo/more_game_view_splash.h"

class MoreGameViewSplashHalfScreen : public MoreGameViewSplash {
 public:
  HOST_COMPONENT(MoreGameViewSplashHalfScreen)
  HOST_PROPERTIES(MoreGameViewSplashHalfScreen)

  void Display(MoreGameGroup* site) override;
};
