#pragma once
// The native card: the ad's picture or video with its title and description
// in a template of the game; a tap on the card opens the click target. It has
// no close control and goes with its parent's scene (or HideNative).
#include "crosspromo/more_game_view_genericity.h"

class MoreGameViewNative : public MoreGameViewGenericity<MoreGameViewNative> {
 public:
  HOST_COMPONENT(MoreGameViewNative)
  HOST_PROPERTIES(MoreGameViewNative)

  void Display(MoreGameGroup* site) override;
};
