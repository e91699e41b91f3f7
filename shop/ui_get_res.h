#pragma once
// The free-crystal popup, over the home or the level scene: crystals for a
// rewarded video when the player lacks crystals for a purchase. A completed
// video adds the crystals (OriginWatchAdGetCrystal), flies 20 crystal icons
// from the popup to the scene's crystal counter while the counter counts up,
// and closes the popup by itself. However it closes, it shows the popup that
// opened it again (BeforeUI).
//
// Template "UI/Prefabs/UIGetRes": "shine", "AddNumber", "ImgCrystal" (the
// flight's start), "ButtonAd", "ButtonClose".
#include <string>

#include "core/services/ad_result.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/sequence.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "screen_names/UIGetRes.h"

class UIGetRes : public UIPanel {
 public:
  HOST_COMPONENT(UIGetRes)

  static constexpr int kFlyingCrystals = 20;
  static constexpr float kCountDelay = 0.7f;
  static constexpr float kCountTime = 1.5f;
  static constexpr float kAutoCloseAt = 2.5f;

  // The popup of the running scene, made under parent on first use (an
  // existing one keeps its parent); never shown here.
  static UIGetRes* Create(host::Transform* parent);
  static inline utils_host::RunHandle<UIGetRes> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnClickClose();
  void OnClickAd();

  // The reward: the flight with its count-up and the automatic close, both
  // step sequences of the popup (they stop when it is hidden).
  void FlyRes();
  host::Sequence WaitFly(host::GameObject* objFly);
  host::Sequence UpdateRes(float delay, float changeTime);
  host::Sequence WaitShowRes();

  // The crystals a video grants (OriginWatchAdGetCrystal; 0 without the
  // parameter row).
  static int Amount();

  // The popup to show again on closing: "Decorate" the decoration unlock
  // popup, "DressUp" the dress-up unlock popup, any other value the lives
  // popup.
  std::string BeforeUI;

  TEMPLATE_NODES(UIGetRes)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void OnVideoResult(AdResult result);
  void ShowOpener();

  int showing_ = 0;       // UIAppear calls, so a video answered after a new showing is dropped
  bool closing_ = false;  // this showing's close has run
  int autoClose_ = 0;     // the automatic close's sequence (0: none)
};
