#pragma once
// Scene objects: a name, an active flag, a transform, ordered children and
// components. Objects live in a scene (as roots or below one); destroying one
// takes effect at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/component_cast.h"
#include "host/handle.h"
#include "host/transform.h"

namespace host {

class Scene;
using Json = nlohmann::ordered_json;

class GameObject : public Trackable {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // Objects come from a pool of blocks of their size (game_object_pool.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // A new object under parent, or at the root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Destroys the object and its subtree at the end of this frame, or after
  // delay seconds of scaled time.
  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component);
  // Destroys at once (for the engine and tests; game code uses Destroy).
  static void DestroyImmediate(GameObject* object);
  // A copy of original's subtree under parent (or at the active scene's root),
  // keeping the original's local values.
  static GameObject* Clone(const GameObject& original, GameObject* parent = nullptr);
  // Marks a root object to survive scene loads.
  static void KeepAcrossLoads(GameObject* object);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool pendingDestroy() const { return pendingDestroy_; }
  // The object's layer, 0 to 31 (named in host/render/layers.h); others are
  // refused with a log line.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }

  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // The descendant at a path of child names such as "Panel/Title", inactive
  // objects included (object_query.h, DirectChildren).
  GameObject* Find(std::string_view path) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const GameObject* ancestor) const;
  // Moves the object under parent (nullptr: a root of its scene).
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (auto* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // The object at the top of this one's hierarchy (itself when it has no parent).
  const GameObject* root() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
  }
  // A counter on the root that grows with every change below it that can
  // move, resize, show or hide something (transforms, active flags, sibling
  // order, parents, shown components, interface properties). Caches of what a
  // tree looks like (the interface layout) compare it.
  std::uint64_t treeVersion() const { return root()->treeVersion_; }
  void MarkTreeChanged() { Mark(kChangedHere, false); }
  // A change of the object's transform values only (place, turn, scale, size,
  // anchors): the layout places the subtree again without gathering it.
  void MarkTreeMoved() { Mark(kMovedHere, false); }
  // A counter on the root that grows only when objects come, go, show, hide,
  // change order or parents, or components come, go or are switched: what
  // the ancestors and components of an object are. Caches of those (a
  // button's canvas groups) compare it; moves leave it alone.
  std::uint64_t structureVersion() const { return root()->structureVersion_; }
  void MarkTreeRestructured() { Mark(kChangedHere, true); }
  // Where those changes were, for the interface layout to redo only the
  // subtrees that changed: kChangedHere (or only kMovedHere) on the object,
  // kChangedBelow on each of its ancestors, and kChildrenChanged on an object
  // whose children came, went, showed, hid or changed order. The layout pass
  // clears the marks it has read.
  static constexpr std::uint8_t kChangedHere = 1, kChangedBelow = 2, kMovedHere = 4,
                                kChildrenChanged = 8;
  std::uint8_t layoutMarks() const { return layoutMarks_; }
  void ClearLayoutMarks() { layoutMarks_ = 0; }
  // Another counter on the root, for changes that only repaint: a colour or
  // an alpha that neither shows nor hides what it colours. The draw list
  // takes the new colours without a layout pass.
  std::uint64_t paintVersion() const { return root()->paintVersion_; }
  void MarkTreeRepainted() { ++const_cast<GameObject*>(root())->paintVersion_; }

  // Calls the method registered under that name on every component of this
  // object; false when none has it.
  bool SendMessage(std::string_view method, const std::string& argument = {});

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend std::unique_ptr<GameObject> BuildObjectTree(const Json& tree, const std::string& source);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  // Puts a new object under parent, or at the root of the active scene.
  static GameObject* Place(std::unique_ptr<GameObject> object, GameObject* parent);
  std::unique_ptr<GameObject> Detach();
  void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index);
  void SetSceneRecursive(Scene* scene);
  void RefreshActive(bool parentActive);
  void WakeComponent(Component* c);
  void ShowComponent(Component* c, bool show);
  void RunDestroyCallbacks();
  std::unique_ptr<GameObject> CloneTree() const;
  // The object came, went, showed, hid or moved among its siblings: its
  // parent's children changed too.
  void MarkPlaceChanged() {
    MarkTreeRestructured();
    if (parent_) parent_->layoutMarks_ |= kChildrenChanged;
  }
  void Mark(std::uint8_t here, bool structure) {
    layoutMarks_ |= here;
    GameObject* o = this;
    // Read before written: most ancestors are marked already, and a store to
    // each would dirty lines that are only read otherwise.
    for (; o->parent_; o = o->parent_)
      if (!(o->parent_->layoutMarks_ & kChangedBelow)) o->parent_->layoutMarks_ |= kChangedBelow;
    ++o->treeVersion_;
    if (structure) ++o->structureVersion_;
  }

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  int layer_ = 0;
  // The parent link sits beside the counters the walk to the root bumps.
  GameObject* parent_ = nullptr;
  std::uint64_t treeVersion_ = 0;
  std::uint64_t paintVersion_ = 0;
  std::uint64_t structureVersion_ = 0;
  std::uint8_t layoutMarks_ = kChangedHere;
  Scene* scene_ = nullptr;
  Transform transform_{this};
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace host
