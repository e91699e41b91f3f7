#pragma once
// A level-lost popup: an information text and one button that plays the
// level again, popping in as it shows. A lost level shows UIRevive instead;
// this one stays for levels that want a plain replay.
//
// Template "UI/Prefabs/UILose": "LosePoint", "TextInfo", "Button", "ButtonText".
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "screen_names/UILose.h"

class UILose : public UIPanel {
 public:
  HOST_COMPONENT(UILose)

  // Made in the state the template gives it (not hidden).
  static UILose* Create();
  static inline utils_host::RunHandle<UILose> Instance;

  void UIAppear() override;
  void OnClickButtonConfirm();

  TEMPLATE_NODES(UILose)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }
};
