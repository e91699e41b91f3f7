#pragma once
// Loading interface templates and effects by path, making them children of a
// layer, finding named children below a root, and the screen's safe area.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/nubo_utils_geometry.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/resources.h"

namespace host::ui {
class Canvas;
}

// The geometry and colour routines come from NuboUtilsGeometry.
class NuboUtils : public NuboUtilsGeometry {
 public:
  using ResourceLoader = std::function<std::shared_ptr<host::Resource>(const std::string& path)>;

  // Every load of the Instantiate operations goes through here: the installed
  // loader when there is one, else the host's loading by path.
  static std::shared_ptr<host::Resource> ResourcesLoad(const std::string& path);
  // Replaces every installed loader with this one (null removes them). The
  // loaders belong to the running engine: a new engine starts with none.
  static void OverrideResourcesLoad(ResourceLoader loader);
  // Loaders can also be subscribed; with several, the last one's result counts.
  static int SubscribeResourcesLoad(ResourceLoader loader);
  static void UnsubscribeResourcesLoad(int id);

  static host::GameObject* Instantiate(const std::string& path);
  static host::GameObject* Instantiate(const std::string& path, host::Transform* parent);
  static host::GameObject* Instantiate(const std::string& path, host::Transform* parent,
                                       host::Vec3 localPos, host::Vec3 localRotation,
                                       host::Vec3 localScale);
  static host::GameObject* AddChild(host::GameObject* child, host::Transform* parent,
                                    host::Vec3 localPos, host::Vec3 localRotation,
                                    host::Vec3 localScale);
  static host::GameObject* AddChild(host::GameObject* child, host::Transform* parent);
  static host::Transform* CreateTransform(const std::string& name, host::Transform* parent);
  static host::GameObject* CreateGameObject(const std::string& name, host::Transform* parent);
  static host::GameObject* CreateGameObject(const std::string& name, host::Transform* parent,
                                            host::Vec3 localPos, host::Vec3 localRotation,
                                            host::Vec3 localScale);

  // The first direct child of that name; never deeper.
  static host::GameObject* FindGameObjectByName(const host::GameObject* parent,
                                                const std::string& name);
  static host::GameObject* FindGameObjectByName(const host::Transform* parent,
                                                const std::string& name);
  // Direct children first, then each child's subtree in child order, depth
  // first; inactive objects included; the parent itself is never compared.
  static host::GameObject* FindGameObjectByNameInAllChildren(const host::GameObject* parent,
                                                             const std::string& name);
  static host::GameObject* FindGameObjectByNameInAllChildren(const host::Transform* parent,
                                                             const std::string& name);
  // The interface canvas of the active object named "Canvas" in the loaded
  // scenes; null (and a log line) when there is none.
  static host::ui::Canvas* RootCanvas();

  // The safe area as fractions of the screen, each between 0 and 1.
  static float safeAreaLeft();
  static float safeAreaBottom();
  static float safeAreaRight();
  static float safeAreaTop();

  template <class T>
  static T* FindComponent(const host::GameObject* parent, const std::string& name) {
    auto* o = FindGameObjectByNameInAllChildren(parent, name);
    return o ? o->GetComponent<T>() : nullptr;
  }

 private:
  struct Loaders {
    std::vector<std::pair<int, ResourceLoader>> list;
    int nextId = 1;
  };
  static Loaders& resourcesLoad();
};
