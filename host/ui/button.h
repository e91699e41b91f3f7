#pragma once
// A button: a click while interactable runs its click listeners (added by
// code; a cloned button starts with none).
#include "host/ui/selectable.h"
#include "host/ui/signal.h"

namespace host::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  HOST_COMPONENT(Button)
  HOST_PROPERTIES(Button, Selectable::Properties())
  Signal<> onClick;
  void OnPointerClick(PointerEvent& e) override;
  // Clicks it as the player would (nothing when not interactable).
  void Press();
};

}  // namespace host::ui
