#pragma once
// Weak handles: a Handle<T> to a scene object or component reads as none once
// the object is destroyed. Anything that may outlive its target (timers,
// sequences, tweens, callbacks of ended scenes) holds one of these, never a
// raw pointer.
#include <cstddef>
#include <memory>
#include <vector>

#include "host/game_object_pool.h"

namespace host {

// Base of everything a handle can point at: it owns the life token.
class Trackable {
 public:
  Trackable() = default;
  // A copy is a new object with a life of its own.
  Trackable(const Trackable&) : life_(NewLife()) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  std::weak_ptr<char> LifeToken() const { return life_; }

 private:
  static std::shared_ptr<char> NewLife() {
    return std::allocate_shared<char>(detail::PoolAllocator<char>(), 0);
  }
  std::shared_ptr<char> life_ = NewLife();
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* p) : ptr_(p) {   // NOLINT: handles are made from pointers everywhere
    if (p) life_ = p->LifeToken();
  }
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Handle(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

// Calls fn on every live entry that was in list when the pass began (fn may
// add new ones), then forgets the destroyed.
template <class T, class Fn>
void ForEachLive(std::vector<Handle<T>>& list, Fn fn) {
  bool dead = false;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (T* item = list[i].get())
      fn(*item);
    else
      dead = true;
  }
  if (dead) std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace host
