#pragma once
// The wait overlay shown while a purchase or a restore waits for the store:
// the template "Prefabs/WaittingDialog", kept across scene loads, whose
// canvas group fades in and out over 0.3 s of unscaled time (so a paused
// game does not stop it). At most one exists. "Waitting" is named as the
// data and callers expect: keep the spelling.
#include "framework/utils/run_handle.h"
#include "host/component.h"
#include "host/handle.h"

namespace host::ui {
class CanvasGroup;
}

class WaittingDialog : public host::Component {
 public:
  HOST_COMPONENT(WaittingDialog)

  static constexpr const char* kTemplate = "Prefabs/WaittingDialog";
  static constexpr float kFadeSeconds = 0.3f;

  // Makes the overlay when there is none, then fades it in (also out of a
  // fade-out that is under way).
  static void Show();
  // Fades the overlay out and destroys it at the end; nothing without one.
  static void Hide();
  // The live overlay, or null.
  static WaittingDialog* instance();

  host::ui::CanvasGroup* canvasGroup() const { return mCanvasGroup.get(); }

  void OnWake() override;
  void OnDestroyed() override;

 private:
  static utils_host::RunHandle<WaittingDialog>& Slot();
  void FadeTo(float alpha, bool destroyAtEnd);

  host::Handle<host::ui::CanvasGroup> mCanvasGroup;
};
