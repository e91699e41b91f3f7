#pragma once
// The wait overlay shown while a purchase or a restore waits for the store:
// the template "Prefabs/WaittingDialog", kept across scene loads, faded in
// and out over 0.3 s of unscaled time. At most one exists.
#include "host/component.h"
#include "host/handle.h"

class WaittingDialog : public host::Component {
 public:
  HOST_COMPONENT(WaittingDialog)

  static constexpr const char* kTemplate = "Prefabs/WaittingDialog";
  static constexpr float kFadeSeconds = 0.3f;

  // Makes the overlay when there is none, then fades it in.
  static void Show();
  // Fades the overlay out and destroys it; nothing when there is none.
  static void Hide();
  // The live overlay, or null.
  static WaittingDialog* instance();

  void OnWake() override;
  void OnDestroyed() override;

 private:
  static host::Handle<WaittingDialog>& Slot();
};
