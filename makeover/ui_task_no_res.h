#pragma once
// The not-enough-gold popup of the home scene, opened by a task row whose
// cost is above the gold held (the board has hidden itself): close, back to
// the home, or the free button, which opens the pre-level popup and so
// leads to a level.
//
// Template "UI/Prefabs/UITaskNoRes": "ButtonClose", "ButtonFree".
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "screen_names/UITaskNoRes.h"

class UITaskNoRes : public UIPanel {
 public:
  HOST_COMPONENT(UITaskNoRes)

  static UITaskNoRes* Create();
  static inline utils_host::RunHandle<UITaskNoRes> Instance;

  void OnFirstFrame() override;
  void UIAppear() override;
  void DisAppear() override;

  void OnClickClose();
  void OnClickGame();

  TEMPLATE_NODES(UITaskNoRes)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void SetButtons(bool on);
};
