#pragma once
// Components: behaviour attached to a scene object.
//
// Lifecycle, in the order the engine runs it:
//   OnWake        once, when the component is added to an active object, or
//                 when its object first becomes active in the hierarchy;
//   OnShown       after OnWake and whenever it becomes enabled and active;
//   OnFirstFrame  once, at the start of the first frame in which it is
//                 enabled and active, before its first OnFrame;
//   OnFrame       every frame while enabled and active;
//   OnLateFrame   every frame, after every OnFrame, sequence step, delayed
//                 call and host update (tweens, animators) of that frame;
//   OnHidden      when it stops being enabled and active (also before
//                 destruction);
//   OnDestroyed   when it is destroyed (only if it ever woke);
//   OnFocusChanged / OnQuit  when the application gains or loses focus, or quits.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "host/handle.h"
#include "host/properties.h"

namespace host {

class GameObject;
class Transform;
class Sequence;
class Component;

namespace detail {
template <class T>
std::unique_ptr<Component> CloneComponentOf(const T& source);
template <class T>
void LoadPropertyListOf(T& component, const Json& properties);
}  // namespace detail

// Every component class puts HOST_COMPONENT(ClassName) in its public section:
// it names the type (for templates: ComponentRegistry::Register<T>()) and
// lets the engine load and clone it by its property list (HOST_PROPERTIES,
// properties.h), or, without one, clone it by its copy constructor.
#define HOST_COMPONENT(Type)                                                              \
  static constexpr const char* ComponentName() {                                          \
    return #Type;                                                                         \
  }                                                                                       \
  std::unique_ptr<::host::Component> CloneComponent() const override {                    \
    return ::host::detail::CloneComponentOf<Type>(*this);                                 \
  }                                                                                       \
  const char* TypeName() const override {                                                 \
    return #Type;                                                                         \
  }                                                                                       \
  void LoadPropertyList(const ::host::Json& properties) override {                        \
    ::host::detail::LoadPropertyListOf<Type>(*this, properties);                          \
  }                                                                                       \
  /* the per-frame passes the type takes part in (those whose callbacks                   \
     it or a base overrides), so that the engine visits only them */                      \
  unsigned FramePasses() const override {                                                 \
    /* a subclass without the macro may add callbacks: all passes */                      \
    if (typeid(*this) != typeid(Type)) return ::host::kAllFramePasses;                    \
    return ::host::FramePassBits<decltype(&Type::OnFirstFrame), decltype(&Type::OnFrame), \
                                 decltype(&Type::OnLateFrame)>();                         \
  }

// The fields a component's templates give it, in its public section after
// HOST_COMPONENT: HOST_PROPERTIES(Badge, host::Field("count", &Badge::count)).
#define HOST_PROPERTIES(Type, ...)            \
  using PropertyListOwner = Type;             \
  static auto Properties() {                  \
    return ::host::PropertyList(__VA_ARGS__); \
  }

using MethodHandler = std::function<void(const std::string& argument)>;

// The per-frame passes: OnFirstFrame, OnFrame, OnLateFrame.
enum FramePass : unsigned {
  kFirstFramePass = 1,
  kFramePass = 2,
  kLateFramePass = 4,
  kAllFramePasses = 7
};
class Component;
// The passes whose callback is declared below Component in a class.
template <class First, class Frame, class Late>
constexpr unsigned FramePassBits() {
  using Base = void (Component::*)();
  return (std::is_same_v<First, Base> ? 0u : kFirstFramePass) |
         (std::is_same_v<Frame, Base> ? 0u : kFramePass) |
         (std::is_same_v<Late, Base> ? 0u : kLateFramePass);
}

class Component : public Trackable {
 public:
  Component() = default;
  // Copies keep the fields of the derived class, never the runtime state.
  Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  virtual const char* TypeName() const = 0;
  // The passes this component's type takes part in (FramePass bits).
  virtual unsigned FramePasses() const { return kAllFramePasses; }
  // Reads the properties a template or scene file gives this component: its
  // property list; a component reading more overrides this and calls
  // LoadPropertyList (or its base's Load) first.
  virtual void Load(const Json& properties) { LoadPropertyList(properties); }
  virtual void LoadPropertyList(const Json& properties) = 0;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, woken, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Step sequences owned by this component: they stop when it is destroyed
  // or its object becomes inactive. The first step runs at once.
  int StartSequence(Sequence sequence);
  void StopSequence(int id);
  void StopAllSequences();

  // Calls by method name (registered with RegisterMethod), in scaled time.
  void RegisterMethod(std::string name, MethodHandler handler);
  bool HasMethod(std::string_view name) const;
  bool CallMethod(std::string_view name, const std::string& argument = {});
  void Invoke(std::string name, float delay);
  void InvokeRepeating(std::string name, float delay, float rate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  virtual void OnWake() {}
  virtual void OnShown() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnHidden() {}
  virtual void OnDestroyed() {}
  virtual void OnFocusChanged(bool focused) {}
  virtual void OnQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend std::unique_ptr<GameObject> BuildObjectTree(const Json& tree, const std::string& source);
  template <class T>
  friend std::unique_ptr<Component> detail::CloneComponentOf(const T& source);
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool shown_ = false;
  bool started_ = false;
  std::size_t liveIndex_ = static_cast<std::size_t>(-1);
  // Where the component stands in the engine's pass lists (Engine::PassList).
  std::uint64_t wakeSerial_ = 0;
  std::size_t passIndex_[3] = {kNotListed, kNotListed, kNotListed};
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  static constexpr std::size_t kPending = static_cast<std::size_t>(-2);
  // Shared, so that a running handler survives being replaced and delayed
  // calls keep theirs without looking the name up again.
  std::shared_ptr<const MethodHandler> FindMethod(std::string_view name) const;
  std::unordered_map<std::string, std::shared_ptr<const MethodHandler>> methods_;
};

namespace detail {

template <class T>
concept HasOwnPropertyList = std::is_same_v<typename T::PropertyListOwner, T>;

// A listed component's copy is made anew and given the listed fields. One
// without a list of its own is copied by its copy constructor, or, when it
// has none (a subclass of a listed base that cannot be copied), given the
// fields of its base's list.
template <class T>
std::unique_ptr<Component> CloneComponentOf(const T& source) {
  if constexpr (HasOwnPropertyList<T> || !std::is_copy_constructible_v<T>) {
    static_assert(HasPropertyList<T>,
                  "a component that cannot be copied needs a property list (HOST_PROPERTIES)");
    auto copy = std::make_unique<T>();
    CopyProperties(*copy, source, ListOf<T>());
    copy->enabled_ = source.enabled_;
    return copy;
  } else {
    return std::make_unique<T>(source);
  }
}

template <class T>
void LoadPropertyListOf(T& component, const Json& properties) {
  if constexpr (requires { T::Properties(); }) LoadProperties(component, properties, ListOf<T>());
}

}  // namespace detail
}  // namespace host
