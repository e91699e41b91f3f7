#pragma once
// One T per running engine, made on first use. Its Update runs in the
// engine's Update phase; the engine's hook list owns it, so it goes away
// with the engine (after the scenes), and a later engine gets a new one.
#include <memory>

#include "host/engine.h"

namespace host {

template <class T>
class EngineLocal {
 public:
  // The running engine's T; null without an engine, or when none exists and
  // create is false.
  static T* Get(bool create = true) {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    auto& slot = Slot();
    if (slot.owner == engine)
      if (auto live = slot.weak.lock()) return live.get();
    if (!create) return nullptr;
    auto made = std::make_shared<T>(*engine);
    slot.owner = engine;
    slot.weak = made;
    engine->AddHook(FramePhase::Update, [made] { made->Update(); });
    return made.get();
  }

 private:
  struct State {
    const Engine* owner = nullptr;
    std::weak_ptr<T> weak;
  };
  static State& Slot() {
    static State state;
    return state;
  }
};

}  // namespace host
