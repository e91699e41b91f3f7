/*
 * Checks effects by counting particles after steps of known length, so that the counts follow from
 * emission rate, burst and lifetime. Effects start on waking by default, which is why some tests
 * stop and clear them before changing settings and playing again. The last test goes through a
 * template to cover property names and calls that reach child effects.
 */
#include "host/anim/particle_effect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/anim/register.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/resources.h"

namespace host::anim {
namespace {

TEST(ParticleEffect, EmitsForItsDurationThenPlaysOut) {
  Engine engine;
  auto* obj = GameObject::Create("Fx");
  auto* fx = obj->AddComponent<ParticleEffect>();  // plays on wake
  // Play does nothing on an effect that is already playing, so without this Stop the burst set
  // below would not be emitted.
  fx->Stop(true, true);
  fx->duration = 1;
  fx->looping = false;
  fx->emissionRate = 10;
  fx->burst = 5;
  fx->startLifetime = 0.5f;
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 5);
  engine.Step(0.25f);  // the burst lives on; 2.5 more emitted so far
  EXPECT_EQ(fx->particleCount(), 7);
  engine.Step(0.5f);  // the burst died; 7.5 emitted in all
  // The two particles of the first step die too, at exactly 0.5 s. The carried half and 0.5 s at
  // rate 10 make 5.5, so 5 are new.
  EXPECT_EQ(fx->particleCount(), 5);
  EXPECT_TRUE(fx->isEmitting());
  engine.Step(0.5f);  // the duration ended: no new particles
  EXPECT_FALSE(fx->isEmitting());
  // The first 0.25 s of that step still lay within the duration: 2.5 and the carried 0.5 gave
  // three last particles.
  EXPECT_TRUE(fx->IsAlive());
  engine.Step(0.5f);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->isStopped());
}

TEST(ParticleEffect, StopLetsParticlesPlayOutOrClearsThem) {
  Engine engine;
  auto* fx = GameObject::Create("Fx")->AddComponent<ParticleEffect>();
  fx->emissionRate = 20;
  // At rate 20, each frame of 0.05 s owes exactly one particle.
  engine.RunFrames(10, 0.05f);
  int live = fx->particleCount();
  EXPECT_EQ(live, 10);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->IsAlive());
  // The ages ran from 0 to 0.45 s at the stop, so 0.6 s more takes just the oldest to the lifetime
  // of 1.
  engine.Step(0.6f);
  EXPECT_LT(fx->particleCount(), live);  // the oldest died, none came
  EXPECT_GT(fx->particleCount(), 0);
  engine.Step(1);
  EXPECT_FALSE(fx->IsAlive());
  fx->Play();
  engine.Step(0.1f);
  fx->Stop(true, true);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->IsAlive());
}

TEST(ParticleEffect, LiveParticlesCanBeReadAndWritten) {
  Engine engine;
  auto* obj = GameObject::Create("Fx");
  obj->transform().SetLocalPosition({100, 0, 0});
  auto* fx = obj->AddComponent<ParticleEffect>();
  fx->Stop(true, true);
  fx->emissionRate = 0;
  fx->startSpeed = 2;
  fx->startLifetime = 3;
  fx->simulationSpace = SimulationSpace::World;
  fx->Play();
  fx->Emit(3);
  std::vector<Particle> ps;
  ASSERT_EQ(fx->GetParticles(ps), 3);
  EXPECT_EQ(ps[0].position, Vec3(100, 0, 0));  // world space: emitted where the object is
  EXPECT_NEAR(ps[0].velocity.Length(), 2, 1e-4f);
  engine.Step(0.5f);
  fx->GetParticles(ps);
  EXPECT_NEAR(ps[0].age(), 0.5f, 1e-5f);
  // Speed 2 without gravity covers 1 unit in 0.5 s.
  EXPECT_NEAR((ps[0].position - Vec3(100, 0, 0)).Length(), 1, 1e-4f);

  ps[0].position = {7, 7, 0};
  ps[0].velocity = {};
  ps[1].remainingLifetime = 0;  // written back dead
  fx->SetParticles(ps, 2);      // the third is dropped
  engine.Step(0.5f);
  fx->GetParticles(ps);
  // Only the first survives, and with zero velocity it stays where it was put.
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].position, Vec3(7, 7, 0));
}

TEST(ParticleEffect, PlayStopAndPauseReachChildEffects) {
  Engine engine;
  RegisterAnimComponents();
  auto root = BuildObjectTree(Json::parse(R"({"name": "Fx", "components": [
      {"type": "ParticleEffect", "playOnAwake": false, "duration": 2, "looping": false,
       "simulationSpace": "world", "emissionRate": 4}],
      "children": [{"name": "Sub", "components": [{"type": "ParticleEffect", "playOnAwake": false}]}]})"),
                              "test");
  auto* obj = GameObject::Clone(*root);
  auto* fx = obj->GetComponent<ParticleEffect>();
  auto* sub = obj->Find("Sub")->GetComponent<ParticleEffect>();
  EXPECT_FLOAT_EQ(fx->duration, 2);
  EXPECT_EQ(fx->simulationSpace, SimulationSpace::World);
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  EXPECT_TRUE(sub->isPlaying());
  fx->Pause();
  engine.Step(1);
  EXPECT_TRUE(fx->isPaused());
  EXPECT_EQ(fx->particleCount(), 0);
  fx->Play();
  engine.Step(1);
  // One second at rate 4. The second spent paused added neither time nor debt.
  EXPECT_EQ(fx->particleCount(), 4);
  fx->Stop();
  EXPECT_FALSE(sub->isPlaying());
}

}  // namespace
}  // namespace host::anim
