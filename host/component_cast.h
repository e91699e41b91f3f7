#pragma once
// dynamic_cast of a component to one of its bases or interfaces, with the
// answer remembered per dynamic type: a component's bases sit at a fixed
// offset in its type (components have no virtual bases and one Component
// base), so after the first cast of a type the next are a lookup. The
// hierarchy walks of the standard cast compare type names, which the layout,
// the animators and the buttons would otherwise pay for every frame.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "host/component.h"

namespace host {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;  // PTRDIFF_MAX: not a T
  };
  // Plain storage per thread, never torn down: objects destroyed while the
  // program exits still cast. Types past the first kKnown are cast each time.
  constexpr int kKnown = 64;
  thread_local Entry known[kKnown];
  thread_local int count = 0;
  const std::type_info* type = &typeid(*c);
  for (int i = 0; i < count; ++i)
    if (known[i].type == type)
      return known[i].offset == PTRDIFF_MAX
                 ? nullptr
                 : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + known[i].offset);
  T* t = dynamic_cast<T*>(c);
  if (count < kKnown)
    known[count++] = {type,
                      t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : PTRDIFF_MAX};
  return t;
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace host
