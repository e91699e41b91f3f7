#pragma once
// A particle effect: emits particles from its object for a duration (once or
// looping), moves them by their velocity and gravity, and lets them die at
// the end of their lifetime. Stepped once a frame in the engine's Update
// phase; the headless build keeps the particles as data for the code that
// reads and steers them.
//
// Template properties ({"type": "ParticleEffect", ...}), with defaults:
//   "duration" 5, "looping" true, "playOnAwake" true, "startLifetime" 1,
//   "startSpeed" 1, "startSize" 1, "startColor" [1, 1, 1, 1],
//   "emissionRate" 10 (per second), "burst" 0 (particles at each start),
//   "maxParticles" 1000, "simulationSpace" "local" or "world",
//   "gravity" [0, 0, 0], "unscaledTime" false
#include <vector>

#include "host/component.h"
#include "host/math.h"

namespace host::anim {

struct Particle {
  Vec3 position;  // in the effect's local space, or in world space
  Vec3 velocity;
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  Color color;
  float age() const { return startLifetime - remainingLifetime; }
};

enum class SimulationSpace { Local, World };

class ParticleEffect : public Component {
 public:
  HOST_COMPONENT(ParticleEffect)
  HOST_PROPERTIES(ParticleEffect, Field("duration", &ParticleEffect::duration),
                  Field("looping", &ParticleEffect::looping),
                  Field("playOnAwake", &ParticleEffect::playOnAwake),
                  Field("startLifetime", &ParticleEffect::startLifetime),
                  Field("startSpeed", &ParticleEffect::startSpeed),
                  Field("startSize", &ParticleEffect::startSize),
                  Field("startColor", &ParticleEffect::startColor),
                  Field("emissionRate", &ParticleEffect::emissionRate),
                  Field("burst", &ParticleEffect::burst),
                  Field("maxParticles", &ParticleEffect::maxParticles),
                  Enum("simulationSpace", &ParticleEffect::simulationSpace,
                       {{"local", SimulationSpace::Local}, {"world", SimulationSpace::World}}),
                  Field("gravity", &ParticleEffect::gravity),
                  Field("unscaledTime", &ParticleEffect::unscaledTime))

  // Settings.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 1;
  Color startColor;
  float emissionRate = 10;
  int burst = 0;
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  Vec3 gravity;
  bool unscaledTime = false;

  // Control; withChildren also reaches the effects below this object.
  void Play(bool withChildren = true);
  // Stops emitting; the live particles play out unless clear.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && !paused_ && (looping || time_ < duration); }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Copies the live particles into out; returns their number.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles by the first count of particles (all when
  // count < 0); those with no lifetime left die.
  void SetParticles(const std::vector<Particle>& particles, int count = -1);

  // One step of dt seconds (the engine calls it every frame).
  void Advance(float dt);

  void OnWake() override;

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn fn);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
};

}  // namespace host::anim
