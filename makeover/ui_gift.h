#pragma once
// The task gift box: opened by the task board when its score bar is full and
// a reward is due. It accepts taps one second after it shows; the first tap
// destroys it and opens the reward popup (UITaskReward). It plays no
// animation triggers of its own: its frame pops in.
//
// Template "UI/Prefabs/UIGift": "BgMask", "Frame", "GiftIcon" (a button),
// "Button" (a button, hidden until the box takes taps).
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "screen_names/UIGift.h"

class UIGift : public UIPanel {
 public:
  HOST_COMPONENT(UIGift)
  static constexpr float kTapDelay = 1;

  // A new box under the home scene's front layer when none is alive.
  static UIGift* Create();
  static inline utils_host::RunHandle<UIGift> Instance;

  void UIAppear() override;
  // Destroys the box at once.
  void DisAppear() override;

  TEMPLATE_NODES(UIGift)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void OnClickGift();
  void SetButtons(bool on);
};
