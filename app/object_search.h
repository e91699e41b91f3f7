#pragma once
// Finding the objects that scripts name: host/object_query.h across every
// scene in its default order (kept objects first, then the scenes in load
// order; each root, then direct children first below it), active objects
// only. A path "A/B/C" names an active object A found that way, then its
// active child B and B's active child C.
#include <string_view>

namespace host {
class Engine;
class GameObject;
}  // namespace host

host::GameObject* FindActiveByName(host::Engine& engine, std::string_view name);
host::GameObject* FindActiveByPath(host::Engine& engine, std::string_view path);
// A path when it holds '/', else a name.
host::GameObject* FindActiveTarget(host::Engine& engine, std::string_view nameOrPath);
