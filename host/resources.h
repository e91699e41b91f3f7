#pragma once
// Resources by path, as the game names them ("UI/Prefabs/Panel",
// "Config/Levels"). A path resolves to a file below the assets
// folder by extension, in this order:
//   <path>.prefab        an interface template (object tree, JSON)
//   registered loaders   sprites, audio clips, animator controllers, ...
//   <path>.txt / .json   a text resource
// Loaded resources are cached by the engine until UnloadUnused finds that
// nothing else holds them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/game_object.h"

namespace host {

class Resource {
 public:
  virtual ~Resource() = default;
  std::string path;
};

class TextAsset : public Resource {
 public:
  std::string text;
};

// An object tree read from a template file, never part of a scene; the
// game makes copies of it.
class Template : public Resource {
 public:
  std::unique_ptr<GameObject> root;
};

class Resources {
 public:
  // Tries to load path as its kind; null when it is not one.
  using Loader = std::function<std::shared_ptr<Resource>(const std::string& path)>;
  static void RegisterLoader(std::string kind, Loader loader);

  // The cached or newly loaded resource; null and a log line naming the path
  // when nothing is there.
  static std::shared_ptr<Resource> Load(const std::string& path);
  static std::shared_ptr<Resource> TryLoad(const std::string& path);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(path));
  }
  // A copy of the template at path under parent (or at the active scene's
  // root), keeping the template's local values; null (and a log line) when
  // path names no template.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

  // Drops every cached resource that nothing else references.
  static std::size_t UnloadUnused();
  static void ClearCache();
  static bool IsCached(const std::string& path);
};

// Component types by name, for templates and scene files.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(const std::string& type, Factory factory);
  template <class T>
  static void Register(const std::string& type) {
    Register(type, [] { return std::make_unique<T>(); });
  }
  // Each type under the name its HOST_COMPONENT gives it.
  template <class... T>
  static void Register() {
    (Register<T>(T::ComponentName()), ...);
  }
  static std::unique_ptr<Component> Create(const std::string& type);
  static bool Has(const std::string& type);
};

// Builds a detached object tree from its JSON form:
//   {"name": "Panel", "active": true, "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//             "position": [0, 0], "size": [100, 100]},
//    "components": [{"type": "Image", ...properties}],
//    "children": [...],
//    "template": "UI/Prefabs/Other"}   (a copy of another template, whose
//                                       name, active flag and placement the
//                                       fields here override)
// source names the file in log lines.
std::unique_ptr<GameObject> BuildObjectTree(const Json& tree, const std::string& source);

// A JSON array [x, y(, z)] as a vector, or fallback.
Vec2 JsonVec2(const Json& j, Vec2 fallback = {});
Vec3 JsonVec3(const Json& j, Vec3 fallback = {});
Color JsonColor(const Json& j, Color fallback = Color::White());

}  // namespace host
