#pragma once
// The bomb offer of a special level: a rewarded video whose success throws
// the bomb at the NPC when the popup has closed.
//
// Template "UI/Prefabs/UIGetBoom": "shine", "ButtonAd", "ButtonClose".
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "screen_names/UIGetBoom.h"

class UIGetBoom : public UIPanel {
 public:
  HOST_COMPONENT(UIGetBoom)

  static UIGetBoom* Create();
  static inline utils_host::RunHandle<UIGetBoom> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnClickClose();
  void OnClickAd();

  bool WatchAd = false;

  TEMPLATE_NODES(UIGetBoom)

 protected:
  void Init() override;

 private:
  int showing_ = 0;
};
