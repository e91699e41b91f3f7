#include "app/object_search.h"

#include <functional>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/scene.h"

namespace {

using Visitor = std::function<bool(host::GameObject*)>;  // true: stop

// Active objects named `name` below parent, in the order of the game's search.
bool VisitBelow(const host::GameObject* parent, std::string_view name, const Visitor& visit) {
  for (auto& child : parent->children())
    if (child->activeInHierarchy() && child->name() == name && visit(child.get())) return true;
  for (auto& child : parent->children())
    if (child->activeInHierarchy() && VisitBelow(child.get(), name, visit)) return true;
  return false;
}

bool VisitNamed(host::Engine& engine, std::string_view name, const Visitor& visit) {
  for (host::Scene* scene : engine.scenes().allScenes()) {
    for (auto& root : scene->roots()) {
      if (!root->activeInHierarchy()) continue;
      if (root->name() == name && visit(root.get())) return true;
      if (VisitBelow(root.get(), name, visit)) return true;
    }
  }
  return false;
}

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The first active descendant along parts[i..], trying every same-named child.
host::GameObject* Descend(host::GameObject* from, const std::vector<std::string_view>& parts,
                          std::size_t i) {
  if (i == parts.size()) return from;
  for (auto& child : from->children()) {
    if (!child->activeInHierarchy() || child->name() != parts[i]) continue;
    if (auto* found = Descend(child.get(), parts, i + 1)) return found;
  }
  return nullptr;
}

}  // namespace

host::GameObject* FindActiveByName(host::Engine& engine, std::string_view name) {
  host::GameObject* found = nullptr;
  VisitNamed(engine, name, [&](host::GameObject* o) {
    found = o;
    return true;
  });
  return found;
}

host::GameObject* FindActiveByPath(host::Engine& engine, std::string_view path) {
  auto parts = SplitPath(path);
  for (auto part : parts)
    if (part.empty()) return nullptr;
  host::GameObject* found = nullptr;
  VisitNamed(engine, parts[0], [&](host::GameObject* first) {
    found = Descend(first, parts, 1);
    return found != nullptr;
  });
  return found;
}

host::GameObject* FindActiveTarget(host::Engine& engine, std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) return FindActiveByPath(engine, nameOrPath);
  return FindActiveByName(engine, nameOrPath);
}
