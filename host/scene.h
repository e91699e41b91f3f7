#pragma once
// Scenes: named sets of root objects, built from scene files
// ("Scenes/<Name>" in the assets) or from trees registered by code.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/game_object.h"

namespace host {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // The first object of that name, each root and then below it children
  // first, as messages, scripts and accessors search (object_query.h).
  GameObject* FindObject(std::string_view name, bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class SceneManager;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// The result of an asynchronous scene load; done at a later frame.
struct SceneLoad {
  std::string name;
  bool done = false;
  bool ok = false;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // Registers a scene tree by name (a scene file's JSON); takes precedence
  // over a file of the same name.
  void RegisterScene(const std::string& name, Json tree);
  bool HasScene(const std::string& name) const;

  // Loads a scene on top of those loaded, at once. Null (and a log line)
  // when no scene has that name.
  Scene* LoadAdditive(const std::string& name);
  // Replaces every loaded scene (kept objects stay) at the end of a later
  // frame, then calls onDone. A scene that cannot be found logs, leaves the
  // loaded scenes alone and completes with ok false.
  std::shared_ptr<SceneLoad> LoadAsync(const std::string& name,
                                       std::function<void(bool ok)> onDone = {});
  void Unload(Scene* scene);

  Scene* activeScene() const { return active_; }
  std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  Scene* GetScene(const std::string& name) const;
  // Loaded scenes in load order; the scene of kept objects is not among them.
  std::vector<Scene*> loadedScenes() const;
  Scene* keptScene() { return kept_.get(); }
  // Every scene with objects, kept objects first.
  std::vector<Scene*> allScenes() const;

  // The first object of that name in any scene, kept objects first, children
  // first below each root (object_query.h), as messages and scripts search.
  GameObject* FindObject(std::string_view name, bool includeInactive = false) const;

  // Completes due asynchronous loads; the engine calls it once a frame.
  void Step();
  // Called with each scene's name after it has loaded (for event logs).
  std::function<void(const std::string&)> onSceneLoaded;

 private:
  std::optional<Json> SceneTree(const std::string& name) const;
  std::unique_ptr<Scene> Build(const std::string& name, const Json& tree);
  void Destroy(std::unique_ptr<Scene> scene);
  static void WakeRoots(Scene& scene);

  std::map<std::string, Json> registered_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  struct Pending {
    std::shared_ptr<SceneLoad> load;
    std::function<void(bool)> onDone;
    int frames = 1;
  };
  std::vector<Pending> pending_;
};

}  // namespace host
