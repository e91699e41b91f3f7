/*
 * Turns resource paths into objects in the scene and offers lookups around them. A path goes
 * through ResourcesLoad, which asks the running engine's installed loaders or else the host;
 * CopyOf then clones the resulting template, and AddChild places objects under a parent with a
 * local pose. The name searches differ only in how deep they look, and their Transform overloads
 * forward to the GameObject ones. The safe-area functions turn screen units into fractions of the
 * screen's size.
 */
#include "framework/nubo_utils.h"

#include "framework/utils/running_engine.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/object_query.h"
#include "host/ui/canvas.h"
#include "host/ui/screen.h"

NuboUtils::Loaders& NuboUtils::resourcesLoad() {
  return utils_host::RunningEngine("NuboUtils resource loaders").Service<Loaders>();
}

// Does not demand a running service: with no loaders object, or an empty list, the host loads the
// path itself.
std::shared_ptr<host::Resource> NuboUtils::ResourcesLoad(const std::string& path) {
  auto* installed = host::RunningService<Loaders>(false);
  if (!installed || installed->list.empty()) return host::Resources::Load(path);
  auto& loaders = installed->list;
  std::shared_ptr<host::Resource> result;
  auto copy = loaders;  // a loader may unsubscribe itself
  // Every loader runs, even after one has found something, and each result overwrites the one
  // before. If the first returns a template and the second null, the load yields null.
  for (auto& [id, loader] : copy) result = loader(path);
  return result;
}

// Drops subscribed loaders too. The counter is not reset, so old ids stay dead: if a subscriber
// held 1 and the override gets 2, unsubscribing 1 afterwards removes nothing. The override's own
// id is not returned, so another override is the way to take it out.
void NuboUtils::OverrideResourcesLoad(ResourceLoader loader) {
  auto& l = resourcesLoad();
  l.list.clear();
  if (loader) l.list.emplace_back(l.nextId++, std::move(loader));
}

int NuboUtils::SubscribeResourcesLoad(ResourceLoader loader) {
  auto& l = resourcesLoad();
  int id = l.nextId++;
  l.list.emplace_back(id, std::move(loader));
  return id;
}

// An id that is no longer in the list leaves it unchanged.
void NuboUtils::UnsubscribeResourcesLoad(int id) {
  std::erase_if(resourcesLoad().list, [id](auto& p) { return p.first == id; });
}

namespace {

// Returns null both for a failed load and for a resource that is not a template with a root, but
// logs only the second. The clone is what callers get to change, not the loaded template's own
// root.
host::GameObject* CopyOf(const std::shared_ptr<host::Resource>& r, const std::string& path,
                         host::GameObject* parent) {
  auto t = std::dynamic_pointer_cast<host::Template>(r);
  if (!t || !t->root) {
    if (r) host::Log::Error("cannot instantiate " + path + ": not an interface template");
    return nullptr;
  }
  return host::GameObject::Clone(*t->root, parent);
}

}  // namespace

host::GameObject* NuboUtils::Instantiate(const std::string& path) {
  return CopyOf(ResourcesLoad(path), path, nullptr);
}

host::GameObject* NuboUtils::Instantiate(const std::string& path, host::Transform* parent) {
  return CopyOf(ResourcesLoad(path), path, parent ? parent->gameObject() : nullptr);
}

// The copy is first made without a parent; AddChild then attaches it and sets its pose.
host::GameObject* NuboUtils::Instantiate(const std::string& path, host::Transform* parent,
                                         host::Vec3 localPos, host::Vec3 localRotation,
                                         host::Vec3 localScale) {
  auto* o = Instantiate(path);
  return o ? AddChild(o, parent, localPos, localRotation, localScale) : nullptr;
}

host::GameObject* NuboUtils::AddChild(host::GameObject* child, host::Transform* parent,
                                      host::Vec3 localPos, host::Vec3 localRotation,
                                      host::Vec3 localScale) {
  if (!child) return nullptr;
  // Attach before setting the pose: the local values are relative to the new parent and must have
  // the last word. A null parent leaves the child without one.
  child->SetParent(parent ? parent->gameObject() : nullptr, false);
  auto& t = child->transform();
  t.SetLocalPosition(localPos);
  t.SetLocalEulerAngles(localRotation);
  t.SetLocalScale(localScale);
  return child;
}

host::GameObject* NuboUtils::AddChild(host::GameObject* child, host::Transform* parent) {
  // Scale needs an explicit one, since an empty vector there would not mean natural size.
  return AddChild(child, parent, {}, {}, host::Vec3::One());
}

host::Transform* NuboUtils::CreateTransform(const std::string& name, host::Transform* parent) {
  return &CreateGameObject(name, parent)->transform();
}

host::GameObject* NuboUtils::CreateGameObject(const std::string& name, host::Transform* parent) {
  return AddChild(host::GameObject::Create(name), parent);
}

host::GameObject* NuboUtils::CreateGameObject(const std::string& name, host::Transform* parent,
                                              host::Vec3 localPos, host::Vec3 localRotation,
                                              host::Vec3 localScale) {
  return AddChild(host::GameObject::Create(name), parent, localPos, localRotation, localScale);
}

host::GameObject* NuboUtils::FindGameObjectByName(const host::GameObject* parent,
                                                  const std::string& name) {
  if (!parent) return nullptr;
  return host::FindObjectBelow(*parent, host::ObjectPath::Name(name),
                               {host::SearchOrder::DirectChildren, true});
}

host::GameObject* NuboUtils::FindGameObjectByName(const host::Transform* parent,
                                                  const std::string& name) {
  return FindGameObjectByName(parent ? parent->gameObject() : nullptr, name);
}

host::GameObject* NuboUtils::FindGameObjectByNameInAllChildren(const host::GameObject* parent,
                                                               const std::string& name) {
  if (!parent) return nullptr;
  return host::FindObjectBelow(*parent, host::ObjectPath::Name(name),
                               {host::SearchOrder::ChildrenFirst, true});
}

host::GameObject* NuboUtils::FindGameObjectByNameInAllChildren(const host::Transform* parent,
                                                               const std::string& name) {
  return FindGameObjectByNameInAllChildren(parent ? parent->gameObject() : nullptr, name);
}

// A missing engine, object or canvas component all end in the same log line and null.
host::ui::Canvas* NuboUtils::RootCanvas() {
  auto* engine = host::Engine::Instance();
  auto* obj = engine ? engine->scenes().FindObject("Canvas") : nullptr;
  auto* canvas = obj ? obj->GetComponent<host::ui::Canvas>() : nullptr;
  if (!canvas) host::Log::Error("no active object named Canvas with an interface canvas");
  return canvas;
}

float NuboUtils::safeAreaLeft() {
  return host::ui::Screen::safeArea().x / static_cast<float>(host::ui::Screen::width());
}

float NuboUtils::safeAreaBottom() {
  return host::ui::Screen::safeArea().y / static_cast<float>(host::ui::Screen::height());
}

// The part of the width to the right of the safe area. With x 40 and width 1880 on a 2000 wide
// screen, the area ends at 1920, giving 1 - 0.96 = 0.04.
float NuboUtils::safeAreaRight() {
  auto a = host::ui::Screen::safeArea();
  return 1 - (a.x + a.width) / static_cast<float>(host::ui::Screen::width());
}

// Here y counts from the bottom edge, so y plus height is the area's upper end: 30 + 940 on a
// screen 1000 high leaves 0.03.
float NuboUtils::safeAreaTop() {
  auto a = host::ui::Screen::safeArea();
  return 1 - (a.y + a.height) / static_cast<float>(host::ui::Screen::height());
}
