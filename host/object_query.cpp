/*
 * Finds the first object whose name chain matches a path by recursing through live children. Each
 * entry function turns away an empty path, then builds a short-lived Search whose Roots or Below
 * picks candidates for the first name. Match checks that name and Descend follows the remaining
 * ones through direct children. A null result means that candidate failed, and the search moves
 * on.
 */
#include "host/object_query.h"

#include "host/game_object.h"
#include "host/scene.h"

namespace host {
namespace {

class Search {
 public:
  // Keeps a reference to the path's parts, so the path must outlive the Search.
  Search(const ObjectPath& path, ObjectQuery query) : parts_(path.parts()), query_(query) {}

  bool Usable(const GameObject& o) const { return query_.includeInactive || o.activeInHierarchy(); }

  // o matched parts_[i - 1]: the object matching the rest of the path below it.
  GameObject* Descend(GameObject& o, std::size_t i) const {
    // For "A/B", Match calls this with i = 1 on A and it recurses with i = 2 on B, which equals
    // the size, so B is returned.
    if (i == parts_.size()) return &o;
    for (auto& child : o.children())
      if (Usable(*child) && child->name() == parts_[i])
        if (auto* found = Descend(*child, i + 1)) return found;
    return nullptr;
  }

  // Reads parts_[0] unchecked; the entry functions' valid() test guarantees it exists.
  GameObject* Match(GameObject& o) const { return o.name() == parts_[0] ? Descend(o, 1) : nullptr; }

  GameObject* Below(const GameObject& root) const {
    for (auto& child : root.children()) {
      if (!Usable(*child)) continue;
      if (auto* found = Match(*child)) return found;
      if (query_.order == SearchOrder::DepthFirst)
        if (auto* found = Below(*child)) return found;
    }
    // A second pass, so that a match among the direct children beats a deeper one under an earlier
    // sibling. DirectChildren takes neither this branch nor the one above and stops here.
    if (query_.order == SearchOrder::ChildrenFirst)
      for (auto& child : root.children())
        if (Usable(*child))
          if (auto* found = Below(*child)) return found;
    return nullptr;
  }

  GameObject* Roots(const Scene& scene) const {
    for (auto& root : scene.roots()) {
      if (!Usable(*root)) continue;
      if (auto* found = Match(*root)) return found;
      if (auto* found = Below(*root)) return found;
    }
    return nullptr;
  }

 private:
  const std::vector<std::string>& parts_;
  ObjectQuery query_;
};

}  // namespace

ObjectPath ObjectPath::Parse(std::string_view text) {
  ObjectPath path;
  std::size_t start = 0;
  // Using <= lets a trailing slash fail: for "A/" start reaches 2, the size, and the empty last
  // part is rejected.
  while (start <= text.size()) {
    auto slash = text.find('/', start);
    if (slash == std::string_view::npos) slash = text.size();
    if (slash == start) return {};
    path.parts_.emplace_back(text.substr(start, slash - start));
    start = slash + 1;
  }
  return path;
}

ObjectPath ObjectPath::Name(std::string_view name) {
  ObjectPath path;
  if (!name.empty()) path.parts_.emplace_back(name);
  return path;
}

GameObject* FindObjectBelow(const GameObject& root, const ObjectPath& path, ObjectQuery query) {
  if (!path.valid()) return nullptr;
  return Search(path, query).Below(root);
}

GameObject* FindObjectInScene(const Scene& scene, const ObjectPath& path, ObjectQuery query) {
  if (!path.valid()) return nullptr;
  return Search(path, query).Roots(scene);
}

GameObject* FindObjectInScenes(const SceneManager& scenes, const ObjectPath& path,
                               ObjectQuery query) {
  if (!path.valid()) return nullptr;
  Search search(path, query);
  for (Scene* scene : scenes.allScenes())
    if (auto* found = search.Roots(*scene)) return found;
  return nullptr;
}

}  // namespace host
