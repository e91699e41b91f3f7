/*
 * Runs the life of an effect's particles. The control calls set two flags, playing and paused, and
 * Advance does the work each step: it moves and ages the particles, removes the dead, then turns
 * elapsed time into a debt of particles that Emit pays in whole numbers. Stopping ends just the
 * emission, so remaining particles still advance.
 */
#include "host/anim/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "host/anim/animation_system.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/resources.h"

namespace host::anim {

// The list from GetComponentsInChildren includes this object's own effect. Without an object there
// is nothing to search, so the call falls back to this effect alone.
template <class Fn>
void ParticleEffect::ForEach(bool withChildren, Fn fn) {
  if (!withChildren || !gameObject()) {
    fn(*this);
    return;
  }
  for (auto* e : gameObject()->GetComponentsInChildren<ParticleEffect>(true)) fn(*e);
}

void ParticleEffect::OnWake() {
  if (auto* system = AnimationSystem::Current()) system->Add(this);
  if (playOnAwake) Play(false);
}

void ParticleEffect::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& e) {
    // Resuming keeps the time and the debt and emits no new burst; a playing effect is left alone.
    // A restart from zero needs Stop first.
    if (e.paused_) {
      e.paused_ = false;
      e.playing_ = true;
      return;
    }
    if (e.playing_) return;
    e.playing_ = true;
    e.time_ = 0;
    e.emitDebt_ = 0;
    e.Emit(e.burst);
  });
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleEffect& e) {
    e.playing_ = false;
    e.paused_ = false;
    if (clear) e.particles_.clear();
  });
}

void ParticleEffect::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& e) {
    if (e.playing_ || !e.particles_.empty()) e.paused_ = true;
  });
}

void ParticleEffect::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& e) { e.particles_.clear(); });
}

void ParticleEffect::Emit(int count) {
  auto* engine = Engine::Instance();
  Vec3 origin =
      simulationSpace == SimulationSpace::World && gameObject() ? transform().position() : Vec3();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    // Directions are spread over the full circle in the XY plane. Without an engine there is no
    // random source and the particles go along +X.
    float angle = engine ? engine->random().Range(0.0f, 2 * std::numbers::pi_v<float>) : 0;
    Particle p;
    p.position = origin;
    p.velocity = Vec3(std::cos(angle), std::sin(angle), 0) * startSpeed;
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.startSize = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

int ParticleEffect::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return particleCount();
}

void ParticleEffect::SetParticles(const std::vector<Particle>& particles, int count) {
  std::size_t n = count < 0 ? particles.size() : std::min(particles.size(), std::size_t(count));
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleEffect::Advance(float dt) {
  if (paused_ || dt <= 0) return;
  for (auto& p : particles_) {
    // Velocity changes first, so the move below already includes this step's gravity.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  // Removing the dead before emitting frees their places under maxParticles. New particles are
  // first moved in the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (!playing_) return;
  float before = time_;
  time_ += dt;
  if (looping && duration > 0) {
    emitDebt_ += emissionRate * dt;
    if (time_ >= duration) {
      // One burst per cycle passed; more cycles than particles fit add nothing.
      const double cycles = std::floor(static_cast<double>(time_) / duration);
      // With duration 1 and a time of 2.5, two cycles have passed: two bursts, and the time goes
      // on at 0.5.
      time_ = std::fmod(time_, duration);
      const int times = static_cast<int>(std::min(cycles, static_cast<double>(maxParticles) + 1));
      for (int i = 0; i < times; ++i) Emit(burst);
    }
  } else {
    // Counts just the part of the step inside the duration: from 0.75 with dt 0.5 and duration 1,
    // that is 0.25 s.
    float emitting = std::max(std::min(time_, duration) - before, 0.0f);
    emitDebt_ += emissionRate * emitting;
  }
  // More owed than fit (a huge rate) is what fits.
  const float most = static_cast<float>(std::max(maxParticles, 0));
  // Written as a negation so that NaN, which fails every comparison, is replaced as well.
  if (!(emitDebt_ <= most)) emitDebt_ = most;
  int whole = static_cast<int>(emitDebt_);
  // The fraction is carried over: 2.5 owed emits 2 and keeps 0.5, so short frames do not lose
  // particles.
  emitDebt_ -= static_cast<float>(whole);
  Emit(whole);
  if (!looping && time_ >= duration) {
    time_ = duration;
    if (particles_.empty()) playing_ = false;
  }
}

}  // namespace host::anim
