#pragma once
// Small builders for the interface tests and benchmarks (header only; no library
// code uses it).
#include <string>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/register.h"
#include "host/ui/ui_system.h"

namespace host::ui::testing {

// A root canvas with a raycaster, screen-sized (720 x 1280 pixels, scale 1).
inline GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
  auto* o = GameObject::Create(name);
  auto* c = o->AddComponent<Canvas>();
  c->SetSortingOrder(order);
  o->AddComponent<GraphicRaycaster>();
  return o;
}

// A rectangle anchored at its parent's lower-left corner, with its own
// lower-left corner at pos (pivot at the lower left).
inline GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  auto* o = GameObject::Create(name, parent);
  auto& t = o->transform();
  t.MakeRect();
  t.SetAnchorMin({0, 0});
  t.SetAnchorMax({0, 0});
  t.SetPivot({0, 0});
  t.SetAnchoredPosition(pos);
  t.SetSizeDelta(size);
  return o;
}

// A rectangle that fills its parent.
inline GameObject* MakeStretch(const std::string& name, GameObject* parent) {
  auto* o = GameObject::Create(name, parent);
  auto& t = o->transform();
  t.MakeRect();
  t.SetAnchorMin({0, 0});
  t.SetAnchorMax({1, 1});
  t.SetSizeDelta({0, 0});
  return o;
}

inline Image* MakeImage(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  return MakeRect(name, parent, pos, size)->AddComponent<Image>();
}

}  // namespace host::ui::testing
