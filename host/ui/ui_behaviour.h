#pragma once
// Base of the interface components: each names the part it plays in the
// layout pass, so the pass finds them without searching by type.
#include <cstdint>
#include <utility>

#include "host/component.h"
#include "host/game_object.h"

namespace host::ui {

enum class UiRole : unsigned char {
  Other,
  Canvas,
  Graphic,
  CanvasGroup,
  Mask,
  LayoutGroup,
  ContentSizeFitter,
  LayoutElement,
  MeshEffect,
};

class UiBehaviour : public Component {
 public:
  virtual UiRole uiRole() const { return UiRole::Other; }
  // A digest of the public settings the layout pass reads (layout groups,
  // fitters, layout elements, masks, scalers): the pass lays out again when
  // one changes. 0 for components whose state changes through setters only.
  virtual std::uint64_t SettingsKey() const { return 0; }

 protected:
  // Tells the layout pass that something it draws or places changed.
  void Changed() const {
    if (auto* o = gameObject()) o->MarkTreeChanged();
  }
  // Tells it that only colours it draws changed: no layout pass is needed.
  void Repainted() const {
    if (auto* o = gameObject()) o->MarkTreeRepainted();
  }
  template <class T, class U>
  void Set(T& field, U&& value) {
    if (field == value) return;
    field = std::forward<U>(value);
    Changed();
  }
};

// Folds the bytes of plain values into a settings digest (FNV-1a).
class SettingsDigest {
 public:
  template <class... T>
  SettingsDigest& Add(const T&... values) {
    (AddBytes(&values, sizeof(values)), ...);
    return *this;
  }
  std::uint64_t value() const { return h_; }

 private:
  void AddBytes(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  std::uint64_t h_ = 14695981039346656037ull;
};

// Horizontal and vertical placement in a rectangle, from the top left.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// "UpperLeft" .. "LowerRight" (or 0 to 8) in a template.
bool ReadProperty(const Json& props, const char* key, TextAnchor& out);
// x: 0 left, 0.5 centre, 1 right; y: 0 top, 0.5 middle, 1 bottom.
inline float AnchorX(TextAnchor a) {
  return (static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorY(TextAnchor a) {
  return (static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace host::ui
