#pragma once
// Cached accessors of the named objects of a screen's template. Every screen
// controller (popup, scene controller, view) declares, for each named node of
// its template, one accessor group, each accessor with a cache field:
//   cc<Node>()                    m<Node>               the node's object
//   cc<Node>Transform()           m<Node>Transform      its transform
//   cc<Node>_<Name>()             m<Node>_<Name>        a component of it
//   cc<Node>_<Name>_Array()       m<Node>_<Name>_Array  every such component
// A node is searched by name anywhere below the controller's object
// (host/object_query.h, ChildrenFirst: direct children first, then each
// child's subtree, inactive objects included); the root node, named after the
// controller's class, is the controller's own object. An accessor returns
// its cache while that holds a live object and otherwise looks up again, so
// a node that was missing or destroyed is searched anew on the next call.
//
//   class MessageBox : public host::Component {
//    public:
//     CHILD_ROOT(MessageBox)
//     CHILD_NODE(confirm)
//     CHILD_COMPONENT(confirm, CanvasGroup, host::ui::CanvasGroup)
//     CHILD_NODE_WITH(title, Text, host::ui::Text)  // the two above in one
//   };
//
// Copies of a controller (the clone of a template) start with empty caches
// and find their own copy's objects. The macros leave the class section
// public.
#include <vector>

#include "framework/nubo_utils.h"
#include "host/component.h"
#include "host/game_object.h"
#include "host/handle.h"
#include "host/object_query.h"

namespace child_accessor {

// One cache field: a weak handle that a copy does not share.
template <class T>
class Cache {
 public:
  Cache() = default;
  Cache(const Cache&) {}
  Cache& operator=(const Cache&) {
    handle_.reset();
    return *this;
  }
  T* get() const { return handle_.get(); }
  T* set(T* value) {
    handle_ = value;
    return value;
  }

 private:
  host::Handle<T> handle_;
};

// The cache of an array accessor: live while it holds at least one entry
// and every entry is alive.
template <class T>
class ArrayCache {
 public:
  ArrayCache() = default;
  ArrayCache(const ArrayCache&) {}
  ArrayCache& operator=(const ArrayCache&) {
    handles_.clear();
    return *this;
  }
  bool alive() const {
    if (handles_.empty()) return false;
    for (const auto& h : handles_)
      if (!h) return false;
    return true;
  }
  std::vector<T*> get() const {
    std::vector<T*> out;
    out.reserve(handles_.size());
    for (const auto& h : handles_) out.push_back(h.get());
    return out;
  }
  std::vector<T*> set(std::vector<T*> values) {
    handles_.assign(values.begin(), values.end());
    return values;
  }

 private:
  std::vector<host::Handle<T>> handles_;
};

// A marked node, or one of its components, that an accessor does not find.
struct Missing {
  const char* node;
  const char* component;  // null: the node itself
};

inline host::GameObject* FindNode(const host::Component& owner, const char* name) {
  auto* root = owner.gameObject();
  if (!root) return nullptr;
  return host::FindObjectBelow(*root, host::ObjectPath::Name(name),
                               {host::SearchOrder::ChildrenFirst, true});
}

template <class T>
T* FindComponent(host::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> FindComponents(host::GameObject* object) {
  std::vector<T*> out;
  if (!object) return out;
  for (const auto& c : object->components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

}  // namespace child_accessor

// The transform accessor shared by the two node forms.
#define CHILD_ACCESSOR_TRANSFORM_(Node)                                       \
 public:                                                                      \
  ::host::Transform* cc##Node##Transform() {                                  \
    if (auto* cached = m##Node##Transform.get()) return &cached->transform(); \
    auto* found = m##Node##Transform.set(cc##Node());                         \
    return found ? &found->transform() : nullptr;                             \
  }                                                                           \
                                                                              \
 private:                                                                     \
  ::child_accessor::Cache<::host::GameObject> m##Node##Transform;             \
                                                                              \
 public:

// The controller's own object (the root node of its template).
#define CHILD_ROOT(Node)                               \
 public:                                               \
  ::host::GameObject* cc##Node() {                     \
    if (auto* cached = m##Node.get()) return cached;   \
    return m##Node.set(gameObject());                  \
  }                                                    \
                                                       \
 private:                                              \
  ::child_accessor::Cache<::host::GameObject> m##Node; \
  CHILD_ACCESSOR_TRANSFORM_(Node)

// A node below the controller's object, by its object name.
#define CHILD_NODE(Node) CHILD_NODE_AS(Node, #Node)

// A node whose object name (a string) is not its accessor's name.
#define CHILD_NODE_AS(Node, ObjectName)                                \
 public:                                                               \
  ::host::GameObject* cc##Node() {                                     \
    if (auto* cached = m##Node.get()) return cached;                   \
    return m##Node.set(::child_accessor::FindNode(*this, ObjectName)); \
  }                                                                    \
                                                                       \
 private:                                                              \
  ::child_accessor::Cache<::host::GameObject> m##Node;                 \
  CHILD_ACCESSOR_TRANSFORM_(Node)

// A node found below the object of another accessor (Scope), for a name the
// template holds more than once.
#define CHILD_NODE_IN(Node, ObjectName, Scope)                                                 \
 public:                                                                                       \
  ::host::GameObject* cc##Node() {                                                             \
    if (auto* cached = m##Node.get()) return cached;                                           \
    auto* scope = cc##Scope();                                                                 \
    return m##Node.set(scope ? NuboUtils::FindGameObjectByNameInAllChildren(scope, ObjectName) \
                             : nullptr);                                                       \
  }                                                                                            \
                                                                                               \
 private:                                                                                      \
  ::child_accessor::Cache<::host::GameObject> m##Node;                                         \
  CHILD_ACCESSOR_TRANSFORM_(Node)

// The accessors of the nodes a screen's generator marks for this class, and
// kTemplateNodes, their object names: include "screen_names/<Class>.h"
// (written into the build by tools/ui_kit.py) and write TEMPLATE_NODES(Class)
// in the class body. MissingTemplateParts() asks every accessor: the marked
// nodes (component null) and components (named) it does not find.
#define TEMPLATE_NODES(Class) TEMPLATE_NODES_##Class

// A component of a node declared with CHILD_ROOT or CHILD_NODE; Name is the
// component's type name as the accessor spells it (Text, CustomButton).
#define CHILD_COMPONENT(Node, Name, Type)                                           \
 public:                                                                            \
  Type* cc##Node##_##Name() {                                                       \
    if (auto* cached = m##Node##_##Name.get()) return cached;                       \
    return m##Node##_##Name.set(::child_accessor::FindComponent<Type>(cc##Node())); \
  }                                                                                 \
                                                                                    \
 private:                                                                           \
  ::child_accessor::Cache<Type> m##Node##_##Name;                                   \
                                                                                    \
 public:

// A node and one component of it (the usual pair: a text, a button).
#define CHILD_NODE_WITH(Node, Name, Type) \
  CHILD_NODE(Node)                        \
  CHILD_COMPONENT(Node, Name, Type)

// Every component of a type on a node.
#define CHILD_COMPONENTS(Node, Name, Type)                                                   \
 public:                                                                                     \
  std::vector<Type*> cc##Node##_##Name##_Array() {                                           \
    if (m##Node##_##Name##_Array.alive()) return m##Node##_##Name##_Array.get();             \
    return m##Node##_##Name##_Array.set(::child_accessor::FindComponents<Type>(cc##Node())); \
  }                                                                                          \
                                                                                             \
 private:                                                                                    \
  ::child_accessor::ArrayCache<Type> m##Node##_##Name##_Array;                               \
                                                                                             \
 public:

// The rectangle of a node (cc<Node>_RectTransform): the interface's
// rectangle transform is the node's transform itself.
#define CHILD_RECT_TRANSFORM(Node)                \
 public:                                          \
  ::host::Transform* cc##Node##_RectTransform() { \
    return cc##Node##Transform();                 \
  }
