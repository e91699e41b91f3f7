#pragma once
// The free-tool popup of the level scene: one unit of one tool (by
// AdPosition: 3 Tips, 4 Undo, 5 Remap) for a completed rewarded video.
//
// Template "UI/Prefabs/UIGetTool": "ToolName", "ToolIcon1" to "ToolIcon3",
// "ButtonFree", "ButtonClose".
#include "core/services/ad_result.h"
#include "core/services/enum_ad_position.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/UIGetTool.h"

class UIGetTool : public UIPanel {
 public:
  HOST_COMPONENT(UIGetTool)

  static UIGetTool* Create();
  static inline utils_host::RunHandle<UIGetTool> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnClickClose();
  void OnClickAd();

  EnumAdPosition AdPosition = EnumAdPosition::TipsToolGet;

  TEMPLATE_NODES(UIGetTool)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void OnVideoResult(AdResult result, EnumAdPosition position);
  // Gives the tool of a position; false (logged) for a position of no tool.
  static bool GrantTool(EnumAdPosition position);
};
