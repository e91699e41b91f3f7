#pragma once
// A panel that shows itself with a fade (or a fade and a scale) and hides
// itself the same way, destroying its object when hidden. It works on its
// direct children "BG" (an image: the dimmed background) and "Node" (the
// body, with a canvas group), and on its own canvas group if it has one.
// All its tweens run on unscaled time.
#include <functional>

#include "host/component.h"

class PopupPanel : public host::Component {
 public:
  HOST_COMPONENT(PopupPanel)
  enum class ShowAction { eNormalFade = 0, eFadeAndScale = 1 };

  HOST_PROPERTIES(PopupPanel,
                  host::Enum("mShowAction", &PopupPanel::mShowAction,
                             {{"eNormalFade", ShowAction::eNormalFade},
                              {"eFadeAndScale", ShowAction::eFadeAndScale}}),
                  host::Field("mFadeInDelay", &PopupPanel::mFadeInDelay),
                  host::Field("mShowScaleRate", &PopupPanel::mShowScaleRate),
                  host::Kept(&PopupPanel::mIsPanelShow))

  // Sets the action and delay; with needSwitch shows a hidden panel and hides
  // a shown one, without it only shows a hidden one. True when shown after.
  bool doPanelClickedAction(ShowAction sa, bool needSwitch, float delay);
  void Show();
  // callback (may be null) runs when the panel is gone.
  void Hide(std::function<void()> callback, float destroyDelay);
  void SetShowScaleRate(float scaleRate) { mShowScaleRate = scaleRate; }

  bool mIsPanelShow = false;
  float mFadeInDelay = 0;
  float mShowScaleRate = 1;
  ShowAction mShowAction = ShowAction::eNormalFade;

 private:
  struct Parts;
  bool FindParts(Parts& parts) const;
  void FadeIn();
  void FadeOut(std::function<void()> callback, float destroyDelay);
};
