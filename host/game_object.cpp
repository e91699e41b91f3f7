/*
 * Keeps the tree of scene objects and turns changes to it into component callbacks. Ownership runs
 * downwards, from a scene to its roots and from an object to its children and components, so
 * Detach and AttachTo move one owning pointer between lists. AttachTo and SetActive end in
 * RefreshActive, which works out whether the object is active and passes a change to its
 * components, then its children. Callbacks may destroy the object being walked, so the loops test
 * a Handle before touching its members again.
 */
#include "host/game_object.h"

#include <algorithm>

#include "host/engine.h"
#include "host/game_object_pool.h"
#include "host/log.h"
#include "host/object_query.h"
#include "host/scene.h"

namespace host {
namespace {

Engine& RequireEngine() {
  auto* e = Engine::Instance();
  if (!e) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *e;
}

}  // namespace

// A derived class of another size takes the global heap; operator delete must make the same test,
// or a block would return to the wrong allocator.
void* GameObject::operator new(std::size_t size) {
  if (size != sizeof(GameObject)) return ::operator new(size);
  return detail::BlockPool<sizeof(GameObject)>::Take();
}

void GameObject::operator delete(void* p, std::size_t size) noexcept {
  if (size != sizeof(GameObject)) {
    ::operator delete(p);
    return;
  }
  detail::BlockPool<sizeof(GameObject)>::Give(p);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then our own components (their destructors leave the
  // engine's live list).
  children_.clear();
  components_.clear();
  if (auto* e = Engine::Instance()) e->NoteTrackableGone();
}

GameObject* GameObject::Place(std::unique_ptr<GameObject> object, GameObject* parent) {
  auto* raw = object.get();
  if (parent) {
    raw->AttachTo(parent, parent->scene_, std::move(object), -1);
  } else {
    auto& scenes = RequireEngine().scenes();
    raw->AttachTo(nullptr, scenes.activeScene() ? scenes.activeScene() : scenes.keptScene(),
                  std::move(object), -1);
  }
  return raw;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Place(std::make_unique<GameObject>(std::move(name)), parent);
}

void GameObject::Destroy(GameObject* object, float delay) {
  if (!object) return;
  RequireEngine().QueueDestroy(object, delay);
}

void GameObject::Destroy(Component* component) {
  if (!component) return;
  RequireEngine().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (!object) return;
  Handle<GameObject> h(object);
  // The callbacks run while the object is still in its tree, so they can reach its parent and
  // siblings. One of them may free the object, hence the test of h.
  object->RunDestroyCallbacks();
  if (!h) return;
  if (object->parent_ || object->scene_) {
    auto self = object->Detach();
    // self goes out of scope here and frees the subtree.
  } else {
    Log::Error("DestroyImmediate of an object that belongs to no scene: " + object->name_);
  }
}

GameObject* GameObject::Clone(const GameObject& original, GameObject* parent) {
  return Place(original.CloneTree(), parent);
}

void GameObject::KeepAcrossLoads(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  auto* kept = RequireEngine().scenes().keptScene();
  if (object->scene_ == kept) return;
  auto self = object->Detach();
  object->AttachTo(nullptr, kept, std::move(self), -1);
}

// The copy has no scene and is not active yet, so its components wait for AttachTo to wake them. A
// pending destroy is not copied.
std::unique_ptr<GameObject> GameObject::CloneTree() const {
  auto copy = std::make_unique<GameObject>(name_);
  copy->activeSelf_ = activeSelf_;
  copy->layer_ = layer_;
  copy->transform_.CopyFrom(transform_);
  copy->components_.reserve(components_.size());
  copy->children_.reserve(children_.size());
  for (auto& c : components_) {
    auto cc = c->CloneComponent();
    cc->owner_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  for (auto& ch : children_) {
    auto cc = ch->CloneTree();
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  MarkPlaceChanged();
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer " + std::to_string(layer) + " of " + name_ + " is not in 0 to 31");
    return;
  }
  layer_ = layer;
}

GameObject* GameObject::Find(std::string_view path) const {
  return FindObjectBelow(*this, ObjectPath::Parse(path), {SearchOrder::DirectChildren, true});
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  int from = siblingIndex();
  // The index is the place after the move: taking A of A B C D to 2 erases it first, leaving B C
  // D, then inserts it at 2, giving B C A D. Too large an index, such as 1 << 30, means last.
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  MarkPlaceChanged();
  auto self = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(self));
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (auto* p = this; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ && (parent || scene_)) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("cannot make " + name_ + " a child of its own descendant " + parent->name_);
    return;
  }
  Vec3 worldPos = transform_.position();
  float worldRot = transform_.worldRotationZ();
  Vec3 lossy = transform_.lossyScale();
  Scene* scene = parent ? parent->scene_ : scene_;
  if (!scene && Engine::Instance()) scene = Engine::Instance()->scenes().activeScene();
  auto self = Detach();
  AttachTo(parent, scene, std::move(self), -1);
  // Local values are worked out against the new parent: a world turn of 90 under a parent turned
  // 30 becomes 60, and a scale of 6 under a parent scaled 2 becomes 3. Under a scale of 0 the old
  // world scale is used as it is, which avoids dividing by zero.
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    Vec3 e = transform_.localEulerAngles();
    float parentRot = parent ? parent->transform_.worldRotationZ() : 0;
    transform_.SetLocalEulerAngles({e.x, e.y, worldRot - parentRot});
    Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.SetLocalScale({div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)});
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  auto* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  MarkTreeRestructured();
  // On an inactive object the component waits until RefreshActive wakes it, when the object first
  // becomes active.
  if (activeInHierarchy_) {
    Handle<Component> h(raw);
    WakeComponent(raw);
    if (h) ShowComponent(raw, true);
  }
  return raw;
}

bool GameObject::SendMessage(std::string_view method, const std::string& argument) {
  bool any = false;
  Handle<GameObject> self(this);
  // The size is read anew each round, so a component added by a called method gets the message
  // too; self is tested first because the list goes with the object.
  for (std::size_t i = 0; self && i < components_.size(); ++i) {
    Handle<Component> c(components_[i].get());
    if (c->HasMethod(method)) {
      any = true;
      c->CallMethod(method, argument);
    }
  }
  return any;
}

std::unique_ptr<GameObject> GameObject::Detach() {
  // Marked while parent_ still leads to the old tree, so that the old root's counters and the old
  // parent's marks change.
  MarkPlaceChanged();
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  // The newest and the oldest children are the ones most often taken out.
  auto it = !list.empty() && list.back().get() == this
                ? list.end() - 1
                : std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  // scene_ and activeInHierarchy_ stay as they were, so a move between two active parents runs no
  // hidden or shown callbacks when AttachTo refreshes.
  parent_ = nullptr;
  transform_.MarkWorldStale();
  return self;
}

void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self,
                          int index) {
  auto& list = parent ? parent->children_ : scene->roots_;
  auto at = index < 0 || index > static_cast<int>(list.size()) ? list.end() : list.begin() + index;
  list.insert(at, std::move(self));
  parent_ = parent;
  MarkPlaceChanged();
  transform_.MarkWorldStale();
  // The scene goes to the whole subtree first, since RefreshActive treats an object without one as
  // inactive.
  SetSceneRecursive(scene);
  RefreshActive(parent ? parent->activeInHierarchy_ : scene != nullptr);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && scene_ != nullptr && !pendingDestroy_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  MarkTreeRestructured();
  if (components_.empty() && children_.empty()) return;  // no callback to run
  Handle<GameObject> self(this);
  for (std::size_t i = 0; self && i < components_.size(); ++i) {
    auto* c = components_[i].get();
    if (now) {
      Handle<Component> h(c);
      WakeComponent(c);
      // OnWake may have removed the component, freed the object or switched it off; each rules out
      // showing it.
      if (h && self && activeInHierarchy_) ShowComponent(c, true);
    } else {
      ShowComponent(c, false);
      if (auto* e = Engine::Instance()) e->StopSequencesOf(c);
    }
  }
  // A callback above may have changed our own state; children follow it.
  for (std::size_t i = 0; self && i < children_.size(); ++i)
    children_[i]->RefreshActive(activeInHierarchy_);
}

// Disabled components wake too. The flag is set before OnWake so that a nested refresh cannot call
// it twice, and hiding leaves it set, so showing the object again does not repeat OnWake.
void GameObject::WakeComponent(Component* c) {
  if (c->woken_) return;
  c->woken_ = true;
  if (auto* e = Engine::Instance()) e->RegisterLive(c);
  c->OnWake();
}

// shown_ pairs the two callbacks: OnHidden runs only after a show, and changing the flag before
// the callback means that an OnShown which hides its own component still leads to OnHidden.
void GameObject::ShowComponent(Component* c, bool show) {
  if (show) {
    if (!c->shown_ && c->enabled_ && c->woken_ && activeInHierarchy_) {
      c->shown_ = true;
      MarkTreeRestructured();
      if (auto* e = Engine::Instance()) e->Enlist(c);
      c->OnShown();
    }
  } else if (c->shown_) {
    c->shown_ = false;
    MarkTreeRestructured();
    if (auto* e = Engine::Instance()) e->Delist(c);
    c->OnHidden();
  }
}

// Setting pendingDestroy_ first makes a second call do nothing and keeps RefreshActive from making
// the object active again. wasActive holds the state from before, which tells whether components
// need hiding.
void GameObject::RunDestroyCallbacks() {
  if (pendingDestroy_) return;
  pendingDestroy_ = true;
  bool wasActive = activeInHierarchy_;
  activeInHierarchy_ = false;
  MarkTreeRestructured();
  if (components_.empty() && children_.empty()) return;  // no callback to run
  Handle<GameObject> self(this);
  for (std::size_t i = 0; self && i < components_.size(); ++i) {
    auto* c = components_[i].get();
    if (wasActive) ShowComponent(c, false);
    if (auto* e = Engine::Instance()) e->StopSequencesOf(c);
    // A component that never woke, because its object was never active, gets no OnDestroyed.
    if (c->woken_) {
      c->woken_ = false;
      c->OnDestroyed();
    }
  }
  for (std::size_t i = 0; self && i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
}

}  // namespace host
