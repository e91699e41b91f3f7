#pragma once
// Driving the interface as a player would, for tests and the script runner.
// Each call queues its events and steps the engine (a tap presses and
// releases in one frame; a drag and a key take one frame per step, as each
// says below), so the events are handled at that frame's Input phase before
// any component's frame step.
#include <string>
#include <string_view>

#include "host/math.h"
#include "host/ui/input.h"
#include "host/ui/pointer_event.h"

namespace host {
class Engine;
class GameObject;
}  // namespace host

namespace host::ui {

// Taps (press and release in one frame) at a screen point. True when an
// interface raycast target was under it.
bool TapAt(Engine& engine, Vec2 screen, PointerButton button = PointerButton::Left);

// Taps the centre of an object: by path ("UIGame/ButtonPlay") or by name,
// found by FindObjectInScenes (object_query.h) in its default order, active
// objects only: the same object a script's tap reaches.
// Whatever lies on top at that point receives the tap (a modal mask blocks
// it); true only when the object itself or one of its descendants was the
// topmost target. False (and a log line) when no such active object exists.
bool TapByPath(Engine& engine, std::string_view path);
bool TapByName(Engine& engine, std::string_view name);
bool TapObject(Engine& engine, GameObject* object);

// The centre of an object's rectangle in screen pixels, after a layout pass.
Vec2 ScreenCenterOf(Engine& engine, GameObject* object);
// The object a path or name reaches, as TapByPath finds it.
GameObject* FindByPath(Engine& engine, std::string_view path);

// Presses at from, moves to to in steps (one frame each) and releases there.
void DragFromTo(Engine& engine, Vec2 from, Vec2 to, int steps = 5);

// Presses a key for one frame and releases it at the next.
void PressKey(Engine& engine, Key key);
// Types text into the selected object (one frame).
void TypeText(Engine& engine, const std::string& utf8);

}  // namespace host::ui
