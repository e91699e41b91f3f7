#pragma once
// A seam: an interface that a lower layer calls and a higher one implements
// (the save data's hooks, the message box's texts, ...). The implementation
// is a service of one engine, so a new engine starts unwired and whatever a
// run or a test installs goes with its engine.
#include <memory>
#include <stdexcept>
#include <utility>

#include "host/engine.h"

namespace host {

template <class Interface>
class Seam {
 public:
  // Installs impl into that engine; null unwires it.
  static void Install(Engine& engine, std::shared_ptr<Interface> impl) {
    engine.Service<Slot>().impl = std::move(impl);
  }
  // The same into the running engine. Without one there is nothing to
  // unwire, and an implementation would be lost, so installing one throws.
  static void Install(std::shared_ptr<Interface> impl) {
    if (Engine* engine = Engine::Instance()) return Install(*engine, std::move(impl));
    if (impl) throw std::logic_error("a seam is installed with no running engine");
  }
  // The implementation in that engine, or null.
  static Interface* In(const Engine& engine) {
    const Slot* slot = engine.FindService<Slot>();
    return slot ? slot->impl.get() : nullptr;
  }
  // The running engine's implementation, or null (also without an engine).
  static Interface* Get() {
    const Engine* engine = Engine::Instance();
    return engine ? In(*engine) : nullptr;
  }

 private:
  struct Slot {
    std::shared_ptr<Interface> impl;
  };
};

}  // namespace host
