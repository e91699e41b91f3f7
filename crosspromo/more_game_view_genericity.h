#pragma once
// A view kind with one live view per run: the view of kind T that woke last,
// until it is closed or destroyed.
#include "crosspromo/more_game_view.h"
#include "host/engine.h"

template <class T>
class MoreGameViewGenericity : public MoreGameView {
 public:
  // The live view of this kind, or null.
  static T* active() {
    auto* slot = host::RunningService<Slot>(false);
    return slot ? slot->view.get() : nullptr;
  }
  // A view of this kind is up and not on its way out.
  static bool IsLive() {
    T* view = active();
    return view && !view->released() && !view->gameObject()->pendingDestroy();
  }

  void OnWake() override {
    MoreGameView::OnWake();
    if (auto* slot = host::RunningService<Slot>()) slot->view = static_cast<T*>(this);
  }

 protected:
  void OnReleased() override {
    auto* slot = host::RunningService<Slot>(false);
    if (slot && slot->view.get() == static_cast<T*>(this)) slot->view.reset();
  }

 private:
  // The run's live view of kind T (an engine service).
  struct Slot {
    host::Handle<T> view;
  };
};
