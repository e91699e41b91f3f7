#pragma once
// A class's weak handle to its one live instance (the open popup, the scene's
// controller) kept by the running engine, so a new engine starts without one
// and no test clears it by hand. It reads like host::Handle: none once the
// object is destroyed, and none while no engine runs; setting it without a
// running engine does nothing (no object can exist then).
#include <cstddef>

#include "host/engine.h"
#include "host/handle.h"

namespace utils_host {

template <class T>
class RunHandle {
 public:
  constexpr RunHandle() = default;
  RunHandle(const RunHandle&) = delete;
  RunHandle& operator=(const RunHandle&) = delete;

  T* get() const {
    auto* slot = host::RunningService<Slot>(false);
    return slot ? slot->handle.get() : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator host::Handle<T>() const { return get(); }  // NOLINT: reads as the handle it keeps
  bool operator==(const T* p) const { return get() == p; }

  RunHandle& operator=(host::Handle<T> handle) {
    if (auto* slot = host::RunningService<Slot>(static_cast<bool>(handle))) slot->handle = handle;
    return *this;
  }
  RunHandle& operator=(T* p) { return *this = host::Handle<T>(p); }
  RunHandle& operator=(std::nullptr_t) { return *this = host::Handle<T>(); }
  void reset() { *this = nullptr; }

 private:
  struct Slot {
    host::Handle<T> handle;
  };
};

}  // namespace utils_host
