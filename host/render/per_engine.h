#pragma once
// State that belongs to the running engine: a fresh value for every engine
// (each test starts clean), also when a new engine takes the old one's place
// in memory. The engine's life is read from a token held by a hook that does
// nothing, which the engine drops when it goes.
#include <memory>

#include "host/engine.h"

namespace host {

template <class T>
class PerEngine {
 public:
  T& Get() {
    Engine* engine = Engine::Instance();
    if (!filled_ || engine != owner_ || (engine && token_.expired())) {
      value_ = T{};
      filled_ = true;
      owner_ = engine;
      token_.reset();
      if (engine) {
        auto token = std::make_shared<char>(0);
        token_ = token;
        engine->AddHook(FramePhase::EndOfFrame, [token] {});
      }
    }
    return value_;
  }

 private:
  T value_{};
  bool filled_ = false;
  const Engine* owner_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace host
