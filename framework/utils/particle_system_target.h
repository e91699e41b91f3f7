#pragma once
// Pulls the live particles of the particle effect on the same object toward
// a target object, harder the older they are: each frame, after the effect
// has stepped, a particle of age a moves the fraction (a ^ SpeedSmoothness x
// Speed, at most 1) of the way to the target. With both at 1 a particle
// sits on the target once it is one second old.
//
// The target is set in code, or named in the template ({"type":
// "ParticleSystemTarget", "Target": "CoinIcon", "Speed": 1, "SpeedSmoothness": 1})
// and looked up in the loaded scenes when the component wakes.
#include <string>
#include <vector>

#include "host/anim/particle_effect.h"
#include "host/component.h"
#include "host/game_object.h"
#include "host/handle.h"

class ParticleSystemTarget : public host::Component {
 public:
  HOST_COMPONENT(ParticleSystemTarget)
  HOST_PROPERTIES(ParticleSystemTarget, host::Field("Speed", &ParticleSystemTarget::Speed),
                  host::Field("SpeedSmoothness", &ParticleSystemTarget::SpeedSmoothness),
                  host::Field("Target", &ParticleSystemTarget::targetName),
                  host::Kept(&ParticleSystemTarget::Target))
  void OnWake() override;
  void OnLateFrame() override;

  float Speed = 1;
  float SpeedSmoothness = 1;
  host::Handle<host::GameObject> Target;
  std::string targetName;
  host::Handle<host::anim::ParticleEffect> currentParticleSystem;

  // The point the particles move to, in the effect's simulation space.
  host::Vec3 TargetPoint() const;

 private:
  std::vector<host::anim::Particle> particles_;
};
