/*
 * Steers live particles in two stages: waking resolves the effect and the target, then each late
 * frame copies the particles out, moves them and writes them back. The target point is computed
 * once per frame, after the guard has shown that Target is set, since TargetPoint dereferences it
 * unchecked.
 */
#include "framework/utils/particle_system_target.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/log.h"

void ParticleSystemTarget::OnWake() {
  currentParticleSystem = gameObject()->GetComponent<host::anim::ParticleEffect>();
  if (!Target && !targetName.empty())
    if (auto* engine = host::Engine::Instance()) {
      Target = engine->scenes().FindObject(targetName, true);
      if (!Target) host::Log::Warning("ParticleSystemTarget on " + name() + ": no " + targetName);
    }
}

host::Vec3 ParticleSystemTarget::TargetPoint() const {
  const host::Vec3 world = Target->transform().position();
  if (!currentParticleSystem ||
      currentParticleSystem->simulationSpace == host::anim::SimulationSpace::World)
    return world;
  // Local particles keep unscaled offsets from the object.
  const host::Vec3 local = transform().InverseTransformPoint(world);
  // Multiplying by the scale undoes the division in the inverse transform: at scale 2, a world
  // offset of 10 becomes 5, then 10 again.
  const host::Vec3 s = transform().lossyScale();
  return {local.x * s.x, local.y * s.y, local.z * s.z};
}

void ParticleSystemTarget::OnLateFrame() {
  host::anim::ParticleEffect* effect = currentParticleSystem.get();
  if (!Target || !effect || !effect->IsAlive()) return;
  const int count = effect->GetParticles(particles_);
  const host::Vec3 t = TargetPoint();
  for (int i = 0; i < count; ++i) {
    host::anim::Particle& p = particles_[static_cast<std::size_t>(i)];
    // A negative age with a fractional exponent would make pow return NaN.
    const float age = std::max(p.startLifetime - p.remainingLifetime, 0.0f);
    const float k = std::clamp(std::pow(age, SpeedSmoothness) * Speed, 0.0f, 1.0f);
    p.position = p.position + (t - p.position) * k;
  }
  effect->SetParticles(particles_, count);
}
