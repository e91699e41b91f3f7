#pragma once
// A timed guide over the level: it closes itself TimeStay seconds after it
// shows, or on its close button (which also drops the pending self-close, so
// a later showing is not cut short by it).
//
// Template "UI/Prefabs/UITilesGuide": "BgMask", "Frame", "Bg", "Image", "ButtonClose".
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "screen_names/UITilesGuide.h"

class UITilesGuide : public UIPanel {
 public:
  HOST_COMPONENT(UITilesGuide)

  static constexpr const char* kTimerName = "guide";

  static UITilesGuide* Create();
  static inline utils_host::RunHandle<UITilesGuide> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnClickClose();

  float TimeStay = 5;

  TEMPLATE_NODES(UITilesGuide)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }
};
