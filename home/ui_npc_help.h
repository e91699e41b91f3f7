#pragma once
// The NPC help popup of the story ("UI/Prefabs/UINpcHelp" under the home's
// "UIPopLayer"): an NPC's picture ("NpcIcon", set from the talk row that
// made the popup) and a help button ("ButtonHelp") that closes it and moves
// the story queue on, once per opening.
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "screen_names/UINpcHelp.h"

class UINpcHelp : public UIPanel {
 public:
  HOST_COMPONENT(UINpcHelp)

  // The popup of the running home scene, made (hidden) on first use; null
  // while no home scene runs or the template is unusable.
  static UINpcHelp* Create();
  static inline utils_host::RunHandle<UINpcHelp> Instance;

  void OnFirstFrame() override;
  void UIAppear() override;
  void DisAppear() override;
  void OnClickHelp();

  TEMPLATE_NODES(UINpcHelp)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  bool closing_ = false;
  int openings_ = 0;  // a close due after a new opening leaves it open
};
