#pragma once
// Finding objects by name or path: the one search behind every lookup
// (GameObject::Find, the scenes' FindObject, the screens' child accessors,
// messages sent by object name, scripted and test taps).
//
// A path "A/B/C" names an object A found in the search order below, then
// A's direct child B and B's direct child C; when several children share a
// name each is tried in child order, so the first full match wins.
//
// Orders, for the objects below a root (the root itself is never compared):
//   ChildrenFirst   at each object its direct children, then each child's
//                   subtree in child order (the default: the screens' order);
//   DepthFirst      each child, then its whole subtree, before the next child;
//   DirectChildren  direct children only.
// Across the scenes: kept objects first, then each loaded scene in load
// order; each root object is compared itself, then searched below.
// Inactive objects (and everything below them) are skipped unless
// includeInactive is set.
#include <string>
#include <string_view>
#include <vector>

namespace host {

class GameObject;
class Scene;
class SceneManager;

class ObjectPath {
 public:
  ObjectPath() = default;
  // "A/B/C"; a text with an empty part ("", "A//B", "/A") is no path.
  static ObjectPath Parse(std::string_view text);
  // One name taken as it stands, slashes included.
  static ObjectPath Name(std::string_view name);

  bool valid() const { return !parts_.empty(); }
  const std::vector<std::string>& parts() const { return parts_; }

 private:
  std::vector<std::string> parts_;
};

enum class SearchOrder { ChildrenFirst, DepthFirst, DirectChildren };

struct ObjectQuery {
  SearchOrder order = SearchOrder::ChildrenFirst;
  bool includeInactive = false;
};

GameObject* FindObjectBelow(const GameObject& root, const ObjectPath& path, ObjectQuery query = {});
GameObject* FindObjectInScene(const Scene& scene, const ObjectPath& path, ObjectQuery query = {});
GameObject* FindObjectInScenes(const SceneManager& scenes, const ObjectPath& path,
                               ObjectQuery query = {});

}  // namespace host
