/*
 * Holds a weak handle for each marked popup, so a destroyed popup stops counting without having to
 * call Close. Dead handles stay in the list until the next Open or Close drops them.
 */
#include "core/ui/open_popup_mark.h"

#include <algorithm>

void OpenPopupMark::Open(const host::Trackable* popup) {
  // Marking a popup twice keeps one entry, so a single Close is enough.
  if (!popup || IsOpen(popup)) return;
  std::erase_if(owners_, [](const auto& h) { return !h; });
  owners_.emplace_back(popup);
}

void OpenPopupMark::Close(const host::Trackable* popup) {
  std::erase_if(owners_, [popup](const auto& h) { return !h || h.get() == popup; });
}

bool OpenPopupMark::IsOpen(const host::Trackable* popup) const {
  return popup && std::any_of(owners_.begin(), owners_.end(),
                              [popup](const auto& h) { return h.get() == popup; });
}

// Skips dead handles, so the result can be smaller than the list.
int OpenPopupMark::Count() const {
  return static_cast<int>(
      std::count_if(owners_.begin(), owners_.end(), [](const auto& h) { return bool(h); }));
}
