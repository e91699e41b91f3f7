#pragma once
// WeakCall(this, &T::Method): a callable that calls the method on the object
// while it lives and does nothing once it is destroyed, for delayed calls,
// tweens and answers that may outlive their object. The callable takes the
// method's arguments.
//
//   DelayDoAction(0.5f, this, host::WeakCall(this, &UIWin::ShowButtons));
#include <utility>

#include "host/handle.h"

namespace host {

template <class T, class Object, class... Args>
auto WeakCall(Object* object, void (T::*method)(Args...)) {
  return [self = Handle<T>(object), method](Args... args) {
    if (T* target = self.get()) (target->*method)(std::forward<Args>(args)...);
  };
}

template <class T, class Object, class... Args>
auto WeakCall(Object* object, void (T::*method)(Args...) const) {
  return [self = Handle<T>(object), method](Args... args) {
    if (T* target = self.get()) (target->*method)(std::forward<Args>(args)...);
  };
}

}  // namespace host
