#pragma once
// A reference from a component to another object, as templates give it: a
// path relative to the component's object ("Viewport/Content", "../Label",
// "" for the object itself). A cloned component resolves the same path from
// its own object, so it points into its own copy. A reference set by code to
// an object of the same tree is kept as such a path; one outside the tree is
// kept as a handle and copies point at the same object.
#include <optional>
#include <string>
#include <vector>

#include "host/game_object.h"
#include "host/handle.h"
#include "host/properties.h"

namespace host::ui {

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(std::string path) : path_(std::move(path)), hasPath_(true) {}
  ObjectRef(const ObjectRef& o) : path_(o.path_), hasPath_(o.hasPath_), fixed_(o.fixed_) {}
  ObjectRef& operator=(const ObjectRef& o) {
    path_ = o.path_;
    hasPath_ = o.hasPath_;
    fixed_ = o.fixed_;
    cached_.reset();
    cachedFrom_ = nullptr;
    return *this;
  }

  void Set(GameObject* target, const GameObject* owner);
  void SetPath(std::string path);
  void Clear();
  bool empty() const { return !hasPath_ && !fixed_; }
  const std::string& path() const { return path_; }

  GameObject* Get(const GameObject* owner) const;
  template <class T>
  T* GetComponent(const GameObject* owner) const {
    auto* o = Get(owner);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // The object at a relative path ("A/B", "../C", "" = from itself), or null.
  static GameObject* Resolve(const GameObject* from, const std::string& path);
  // The relative path from one object to another of the same tree, or nothing.
  static std::optional<std::string> RelativePath(const GameObject* from, const GameObject* to);

 private:
  std::string path_;
  bool hasPath_ = false;
  Handle<GameObject> fixed_;
  mutable Handle<GameObject> cached_;
  mutable const GameObject* cachedFrom_ = nullptr;
};

// A reference given by its path (a text) in a template.
bool ReadProperty(const Json& props, const char* key, ObjectRef& out);
// References given by a list of paths.
bool ReadProperty(const Json& props, const char* key, std::vector<ObjectRef>& out);

}  // namespace host::ui
