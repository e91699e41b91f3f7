#pragma once
// Reading template properties: enumerations by name (or number) and the
// small value types. A missing key, or a value of the wrong kind, leaves the
// field as it is.
#include <nlohmann/json_fwd.hpp>

#include "host/component.h"
#include "host/ui/object_ref.h"
#include "host/ui/ui_behaviour.h"

namespace host::ui {

void ReadBool(const Json& p, const char* key, bool& out);
// Numbers past the range of the field read as its nearest end (ints) or
// leave the field as it is (floats).
void ReadFloat(const Json& p, const char* key, float& out);
void ReadInt(const Json& p, const char* key, int& out);
void ReadString(const Json& p, const char* key, std::string& out);
void ReadVec2(const Json& p, const char* key, Vec2& out);
void ReadColor(const Json& p, const char* key, Color& out);
// "UpperLeft" .. "LowerRight" (or their numbers): text alignment and a layout
// group's child alignment. An unknown value is logged and gives the fallback.
TextAnchor JsonTextAnchor(const Json& props, const char* key, TextAnchor fallback);
// A reference to another object by its path from the component's object.
void ReadRef(const Json& p, const char* key, ObjectRef& out);

}  // namespace host::ui
