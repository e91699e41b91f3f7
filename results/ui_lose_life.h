#pragma once
// The pause popup of the level scene: give up (home, the attempt counted as
// incomplete), continue, or close. The level runs on beneath it.
//
// Template "UI/Prefabs/UILoseLife": "ButtonGiveUp", "ButtonPlay", "ButtonClose".
#include "framework/utils/run_handle.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "host/handle.h"
#include "host/ui/button.h"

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

  CHILD_ROOT(UILoseLife)
  CHILD_NODE_WITH(ButtonGiveUp, Button, host::ui::Button)
  CHILD_NODE_WITH(ButtonPlay, Button, host::ui::Button)
  CHILD_NODE_WITH(ButtonClose, Button, host::ui::Button)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  // The three buttons; off from a choice until the popup shows again.
  void SetButtons(bool on);
};
