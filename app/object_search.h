#pragma once
// Finding the objects that scripts name. A name is looked up in every scene
// (kept objects first, then the scenes in load order): each root object,
// then below it in the order the game's own name search uses (direct
// children first, then each child's subtree in child order), active objects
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
