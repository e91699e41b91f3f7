/*
 * Looks up what scripts name in the engine's scenes; FindActiveTarget leaves names and paths alike
 * to ObjectPath::Parse, while FindActiveByName wraps its text with ObjectPath::Name.
 */
#include "app/object_search.h"

#include "host/engine.h"
#include "host/object_query.h"

host::GameObject* FindActiveByName(host::Engine& engine, std::string_view name) {
  return host::FindObjectInScenes(engine.scenes(), host::ObjectPath::Name(name));
}

host::GameObject* FindActiveByPath(host::Engine& engine, std::string_view path) {
  return host::FindObjectInScenes(engine.scenes(), host::ObjectPath::Parse(path));
}

host::GameObject* FindActiveTarget(host::Engine& engine, std::string_view nameOrPath) {
  return FindActiveByPath(engine, nameOrPath);
}
