#pragma once
// The pause popup of the level scene: give up (home, the attempt counted as
// incomplete), continue, or close. The level runs on beneath it.
//
// Template "UI/Prefabs/UILoseLife": "ButtonGiveUp", "ButtonPlay", "ButtonClose".
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "screen_names/UILoseLife.h"

class UILoseLife : public UIPanel {
 public:
  HOST_COMPONENT(UILoseLife)

  static UILoseLife* Create();
  static inline utils_host::RunHandle<UILoseLife> Instance;

  void UIAppear() override;
  void DisAppear() override;

  void OnClickGiveUp();
  void OnClickPlay();
  void OnClickClose();

  TEMPLATE_NODES(UILoseLife)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  // The three buttons; off from a choice until the popup shows again.
  void SetButtons(bool on);
};
