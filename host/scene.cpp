/*
 * Owns the loaded scenes, builds them from JSON and switches between them. A load reads the tree,
 * builds the objects asleep, puts the scene in the list, wakes its roots and then reports.
 * LoadAdditive does this at once beside the other scenes, while LoadAsync queues a request that
 * Step carries out by replacing them. The kept scene is held apart from that list, so a switch
 * does not destroy it.
 */
#include "host/scene.h"

#include <nlohmann/json.hpp>

#include "host/assets_path.h"
#include "host/game_object.h"
#include "host/handle.h"
#include "host/log.h"
#include "host/object_query.h"
#include "host/resources.h"

namespace host {
Scene::~Scene() = default;

GameObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
  return FindObjectInScene(*this, ObjectPath::Name(name),
                           {SearchOrder::ChildrenFirst, includeInactive});
}

SceneManager::SceneManager() : kept_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  // Until the first load, objects go to an empty untitled scene.
  loaded_.push_back(std::make_unique<Scene>(""));
  active_ = loaded_.back().get();
}

// Scenes go in reverse order of loading and the kept one last. Each leaves the list before its
// destroy callbacks run, so a lookup from a callback does not find it there.
SceneManager::~SceneManager() {
  active_ = nullptr;
  while (!loaded_.empty()) {
    auto s = std::move(loaded_.back());
    loaded_.pop_back();
    Destroy(std::move(s));
  }
  Destroy(std::move(kept_));
}

void SceneManager::RegisterScene(const std::string& name, Json tree) {
  registered_[name] = std::move(tree);
}

// Reads and parses the file when the scene is not registered, so it costs as much as fetching the
// tree.
bool SceneManager::HasScene(const std::string& name) const {
  return SceneTree(name).has_value();
}

std::optional<Json> SceneManager::SceneTree(const std::string& name) const {
  // A registered tree wins over a file of the same name.
  if (auto it = registered_.find(name); it != registered_.end()) return it->second;
  auto text = ReadAssetFile("Scenes/" + name + ".scene");
  if (!text) return std::nullopt;
  Json tree = Json::parse(*text, nullptr, false);
  if (tree.is_discarded()) {
    Log::Error("scene file is not valid JSON: " + name);
    return std::nullopt;
  }
  return tree;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name, const Json& tree) {
  auto scene = std::make_unique<Scene>(name);
  if (tree.contains("objects") && tree["objects"].is_array())
    for (const auto& o : tree["objects"]) {
      // An object of the wrong shape (a number for a component, say) makes
      // the JSON reader throw: that object is left out, the rest loads.
      std::unique_ptr<GameObject> obj;
      try {
        obj = BuildObjectTree(o, "scene " + name);
      } catch (const std::exception& e) {
        Log::Error("scene " + name + ": an object is left out: " + e.what());
        continue;
      }
      // The whole tree must know its scene before it is woken.
      obj->SetSceneRecursive(scene.get());
      scene->roots_.push_back(std::move(obj));
    }
  return scene;
}

// Wakes a freshly built scene's objects, roots in order.
void SceneManager::WakeRoots(Scene& scene) {
  // A waking root may move itself out of the scene (kept across loads): wake
  // the roots the scene was built with, each once, wherever they are then.
  std::vector<Handle<GameObject>> roots;
  roots.reserve(scene.roots_.size());
  for (auto& root : scene.roots_) roots.emplace_back(root.get());
  for (auto& root : roots)
    if (auto* object = root.get()) object->RefreshActive(true);
}

Scene* SceneManager::LoadAdditive(const std::string& name) {
  auto tree = SceneTree(name);
  if (!tree) {
    Log::Error("scene not found: " + name);
    return nullptr;
  }
  // The scene is listed before its roots wake, so their code can already find it. The active scene
  // changes only if there was none.
  loaded_.push_back(Build(name, *tree));
  auto* scene = loaded_.back().get();
  if (!active_) active_ = scene;
  WakeRoots(*scene);
  if (onSceneLoaded) onSceneLoaded(name);
  return scene;
}

// Only queues the request. The caller can watch done and ok on the returned object, or wait for
// onDone.
std::shared_ptr<SceneLoad> SceneManager::LoadAsync(const std::string& name,
                                                   std::function<void(bool)> onDone) {
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  pending_.push_back({load, std::move(onDone), 0});
  return load;
}

void SceneManager::Step() {
  if (pending_.empty()) return;
  // Taken out first, so a load requested from a callback lands in pending_ and waits for the next
  // Step instead of changing the list being walked.
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& p : batch) {
    // The tree is read before anything is destroyed, so a missing scene leaves the present ones
    // running.
    auto tree = SceneTree(p.load->name);
    if (!tree) {
      Log::Error("scene not found: " + p.load->name);
      p.load->done = true;
      p.load->ok = false;
      if (p.onDone) p.onDone(false);
      continue;
    }
    // The old scenes go before the new one is built; meanwhile their callbacks see no active scene
    // and an empty list. With two requests in one batch the second replaces the first.
    active_ = nullptr;
    auto old = std::move(loaded_);
    loaded_.clear();
    for (auto& s : old) Destroy(std::move(s));
    loaded_.push_back(Build(p.load->name, *tree));
    active_ = loaded_.back().get();
    WakeRoots(*active_);
    // Set before the callbacks, so they read the final state.
    p.load->done = true;
    p.load->ok = true;
    if (onSceneLoaded) onSceneLoaded(p.load->name);
    if (p.onDone) p.onDone(true);
  }
}

void SceneManager::Unload(Scene* scene) {
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (it->get() != scene) continue;
    auto s = std::move(*it);
    loaded_.erase(it);
    // Falls back to the earliest loaded scene that remains, before the callbacks run. A pointer
    // not in the list does nothing.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    Destroy(std::move(s));
    return;
  }
}

void SceneManager::Destroy(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  // Walks by index and reads the size each time, because a callback may add roots and invalidate
  // iterators. The scene's objects are freed only after this loop, so callbacks can still reach
  // the other roots.
  for (std::size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->RunDestroyCallbacks();
  scene.reset();
}

// The first loaded match wins when a scene is loaded twice; the kept scene is not searched.
Scene* SceneManager::GetScene(const std::string& name) const {
  for (auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

std::vector<Scene*> SceneManager::allScenes() const {
  // The kept scene comes first, then the others in load order.
  std::vector<Scene*> out{kept_.get()};
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

GameObject* SceneManager::FindObject(std::string_view name, bool includeInactive) const {
  return FindObjectInScenes(*this, ObjectPath::Name(name),
                            {SearchOrder::ChildrenFirst, includeInactive});
}

}  // namespace host
