#pragma once
// The rating prompt of the home scene, offered at a story's end after a
// task whose row asks for it: "like" records that the player has rated and
// opens the store's rating page, "refuse" only closes it (it comes again).
// Every answer is reported with the task after which the prompt came.
//
// Template "UI/Prefabs/UIRate": "ButtonLike", "ButtonRefuse".
#include <string>

#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "screen_names/UIRate.h"

class UIRate : public UIPanel {
 public:
  HOST_COMPONENT(UIRate)

  // Made once per home scene under its front layer "UIFront"; null outside
  // the home.
  static UIRate* Create();
  static inline utils_host::RunHandle<UIRate> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void OnClickLike();
  void OnClikcRefuse();
  void OnClickClose();

  // The task whose story just ended, sent as "task_id".
  std::string TaskId;

  TEMPLATE_NODES(UIRate)

 protected:
  void Init() override;

 private:
  void Answer(const char* behavior);
};
