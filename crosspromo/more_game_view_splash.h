#pragma once
// The start-up splash, in one of two forms chosen by the ad's creative type:
// full screen with a countdown (MoreGameViewSplashFullScreen) or half screen
// under the app's own name and icon (MoreGameViewSplashHalfScreen). Both
// share one live splash, which survives scene loads.
#include "crosspromo/more_game_view_genericity.h"

class MoreGameViewSplash : public MoreGameViewGenericity<MoreGameViewSplash> {
 public:
  // Instantiates the form's template at the root of the scene and adds the
  // view; it is live and kept across loads when this returns. Null when the
  // template does not load.
  static MoreGameViewSplash* Create(MoreGameGroup* site);

  void OnWake() override;

 protected:
  // A tap on the picture ("VideoPlayer") is the click-through; a tap on the
  // named button closes the splash.
  void BindTaps(const char* closeButton);
};
