#pragma once
// Steps the running engine's animators and particle effects once a frame, in
// the Animators slot. Components add themselves when they wake.
#include <vector>

#include "host/frame_slot.h"
#include "host/handle.h"

namespace host {
class Engine;
}

namespace host::anim {

class Animator;
class ParticleEffect;

class AnimationSystem {
 public:
  static constexpr FrameSlot kFrameSlot = FrameSlot::Animators;
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  static AnimationSystem* Current(bool create = true);

  void Add(Animator* animator);
  void Add(ParticleEffect* effect);
  void Update();

 private:
  Engine& engine_;
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<ParticleEffect>> effects_;
};

}  // namespace host::anim
