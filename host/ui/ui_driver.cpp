/*
 * Turns taps, drags, keys and text into events queued on the engine's EventSystem, then steps the
 * engine so that they are processed. The tap helpers share one path: a path or name is resolved to
 * an object, the object to its centre, and TapAt queues the press and release there. What a tap
 * returns comes from a raycast made before the step, so it tells what lay under the point, not
 * what the handlers did.
 */
#include "host/ui/ui_driver.h"

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/object_query.h"
#include "host/ui/event_system.h"
#include "host/ui/ui_system.h"

namespace host::ui {

bool TapAt(Engine& engine, Vec2 screen, PointerButton button) {
  auto& ui = UiSystem::Of(engine);
  ui.LayoutIfNeeded();
  bool hit = ui.Raycast(screen) != nullptr;
  ui.events().QueuePointerDown(screen, button);
  ui.events().QueuePointerUp(screen, button);
  engine.Step();
  return hit;
}

GameObject* FindByPath(Engine& engine, std::string_view path) {
  return FindObjectInScenes(engine.scenes(), ObjectPath::Parse(path));
}

Vec2 ScreenCenterOf(Engine& engine, GameObject* object) {
  UiSystem::Of(engine).LayoutIfNeeded();
  auto c = object->transform().GetWorldCorners();
  // Corners 0 and 2 are opposite, so their midpoint is the centre even of a rotated rectangle:
  // (10, 20) and (30, 60) give (20, 40).
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

bool TapObject(Engine& engine, GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  Vec2 at = ScreenCenterOf(engine, object);
  auto* top = UiSystem::Of(engine).Raycast(at);
  bool onIt = top && top->IsChildOf(object);
  // Sent even when something else covers the object; only the result tells the difference.
  TapAt(engine, at);
  return onIt;
}

bool TapByPath(Engine& engine, std::string_view path) {
  auto* o = FindByPath(engine, path);
  if (!o || !o->activeInHierarchy()) {
    Log::Error("tap: no active object at " + std::string(path));
    return false;
  }
  return TapObject(engine, o);
}

bool TapByName(Engine& engine, std::string_view name) {
  auto* o = FindObjectInScenes(engine.scenes(), ObjectPath::Name(name));
  if (!o) {
    Log::Error("tap: no active object named " + std::string(name));
    return false;
  }
  return TapObject(engine, o);
}

void DragFromTo(Engine& engine, Vec2 from, Vec2 to, int steps) {
  auto& es = UiSystem::Of(engine).events();
  // With 0 steps the loop would not run, and the release would come without any move.
  if (steps < 1) steps = 1;
  es.QueuePointerDown(from);
  engine.Step();
  for (int i = 1; i <= steps; ++i) {
    // With 5 steps t goes 0.2, 0.4 and so on to 1, so the last move reaches the end point before
    // the release.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    es.QueuePointerMove(from + (to - from) * t);
    engine.Step();
  }
  es.QueuePointerUp(to);
  engine.Step();
}

void PressKey(Engine& engine, Key key) {
  auto& es = UiSystem::Of(engine).events();
  es.QueueKeyDown(key);
  engine.Step();
  es.QueueKeyUp(key);
  engine.Step();
}

void TypeText(Engine& engine, const std::string& utf8) {
  UiSystem::Of(engine).events().QueueText(utf8);
  engine.Step();
}

}  // namespace host::ui
