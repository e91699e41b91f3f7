#pragma once
// Which popups are open: the set of popups whose UIAppear has run and whose
// base DisAppear has not. Each popup marks and clears only itself, so a
// popup closing late (its 0.5 s hide) cannot clear the mark of another one
// shown meanwhile. A popup that went with its scene no longer counts.
//
// Kept as GameManager::InOpenUI; UIPanel's base UIAppear and DisAppear are
// the only writers besides Clear.
#include <vector>

#include "host/handle.h"

class OpenPopupMark {
 public:
  void Open(const host::Trackable* popup);
  void Close(const host::Trackable* popup);
  // Forgets every mark (a scene that starts with no popup open).
  void Clear() { owners_.clear(); }

  // Some live popup is marked open.
  bool Any() const { return Count() > 0; }
  bool IsOpen(const host::Trackable* popup) const;
  int Count() const;
  explicit operator bool() const { return Any(); }

 private:
  std::vector<host::Handle<const host::Trackable>> owners_;
};
