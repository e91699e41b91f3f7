#pragma once
// The continue-after-loss popup of the level scene: a rewarded video whose
// success lifts the loss (the level's free hint completes a triple from the
// tray and play resumes), under a pulsing ad button and a 5 s ring; or close,
// which accepts the loss and hands over to the level's pre-level popup.
//
// Template "UI/Prefabs/UIRevive": "ButtonAd", "ButtonMask" (the ring, a
// filled image), "ButtonClose".
#include "core/services/ad_result.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "screen_names/UIRevive.h"

class UIRevive : public UIPanel {
 public:
  HOST_COMPONENT(UIRevive)

  static UIRevive* Create();
  static inline utils_host::RunHandle<UIRevive> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnFrame() override;

  void OnClickAd();
  void OnClickClose();
  void BreathEffect();
  void ResetStatus();

  bool StartFillAmount = false;
  float FillTime = 5;

  TEMPLATE_NODES(UIRevive)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void OnVideoResult(AdResult result);
  void SetButtons(bool on);

  int showing_ = 0;
};
