/*
 * Keeps handles to the animators and particle effects added to it and advances the active, enabled
 * ones by scaled or unscaled frame time, animators first.
 */
#include "host/anim/animation_system.h"

#include "host/engine.h"

#include "host/anim/animator.h"
#include "host/anim/particle_effect.h"

namespace host::anim {

AnimationSystem* AnimationSystem::Current(bool create) {
  return RunningService<AnimationSystem>(create);
}

void AnimationSystem::Add(Animator* animator) {
  animators_.emplace_back(animator);
}

void AnimationSystem::Add(ParticleEffect* effect) {
  effects_.emplace_back(effect);
}

void AnimationSystem::Update() {
  float dt = engine_.deltaTime(), unscaled = engine_.unscaledDeltaTime();
  // A disabled animator is skipped without its missed time being stored, so it later continues
  // from where it stood.
  ForEachLive(animators_, [&](Animator& a) {
    if (a.isActiveAndEnabled()) a.Advance(a.unscaledTime() ? unscaled : dt);
  });
  ForEachLive(effects_, [&](ParticleEffect& e) {
    if (e.isActiveAndEnabled()) e.Advance(e.unscaledTime ? unscaled : dt);
  });
}

}  // namespace host::anim
