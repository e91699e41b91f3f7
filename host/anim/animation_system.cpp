#include "host/anim/animation_system.h"

#include "host/anim/animator.h"
#include "host/anim/particle_effect.h"
#include "host/tween/engine_local.h"

namespace host::anim {
namespace {

// Steps every live entry that was there when the pass began (a step may wake
// new ones), then forgets the destroyed.
template <class T, class Step>
void StepAll(std::vector<Handle<T>>& list, Step step) {
  bool dead = false;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    T* item = list[i].get();
    if (!item) {
      dead = true;
      continue;
    }
    step(*item);
  }
  if (dead) std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace

AnimationSystem* AnimationSystem::Current(bool create) {
  return EngineLocal<AnimationSystem>::Get(create);
}

void AnimationSystem::Add(Animator* animator) {
  animators_.emplace_back(animator);
}

void AnimationSystem::Add(ParticleEffect* effect) {
  effects_.emplace_back(effect);
}

void AnimationSystem::Update() {
  float dt = engine_.deltaTime(), unscaled = engine_.unscaledDeltaTime();
  StepAll(animators_, [&](Animator& a) {
    if (a.isActiveAndEnabled()) a.Advance(a.unscaledTime() ? unscaled : dt);
  });
  StepAll(effects_, [&](ParticleEffect& e) {
    if (e.isActiveAndEnabled()) e.Advance(e.unscaledTime ? unscaled : dt);
  });
}

}  // namespace host::anim
