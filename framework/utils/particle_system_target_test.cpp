/*
 * Runs the steering component inside a real engine and compares particle positions after single
 * steps. The fixture builds an effect object and a target, and hands the target over in code; the
 * last test takes the other route, where a template names the target. Particles are given a chosen
 * age for the coming frame, so the expected fraction of the way can be worked out by hand.
 */
#include "framework/utils/particle_system_target.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "framework/utils/utils_components.h"
#include "host/anim/particle_effect.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/scene.h"
#include "host/testing/test_support.h"

namespace {

using host::GameObject;
using host::Vec3;
using host::anim::Particle;
using host::anim::ParticleEffect;

class Steering : public ::testing::Test {
 protected:
  void SetUp() override {
    // The object stays inactive while it is put together, so playOnAwake and Target are already
    // set when it is activated.
    effectObject->SetActive(false);
    effect = effectObject->AddComponent<ParticleEffect>();
    effect->playOnAwake = false;
    steer = effectObject->AddComponent<ParticleSystemTarget>();
    steer->Target = target;
    effectObject->SetActive(true);
  }
  // A still particle whose age is `age` once the coming frame has stepped it.
  Particle Aged(float age, Vec3 at) const {
    Particle p;
    p.position = at;
    p.startLifetime = 5;
    // The step takes one fixed delta off the remaining lifetime. For age 1 it starts at 4 plus the
    // delta and ends at 4, and 5 - 4 gives the age of 1.
    p.remainingLifetime = 5 - age + engine.fixedDelta();
    return p;
  }
  std::vector<Particle> Live() const {
    std::vector<Particle> out;
    effect->GetParticles(out);
    return out;
  }

  // The engine must stay the first member: members initialize in declaration order, and the
  // objects below can only be created while an engine runs.
  host::Engine engine;
  GameObject* effectObject = GameObject::Create("Coins");
  GameObject* target = GameObject::Create("CoinIcon");
  ParticleEffect* effect = nullptr;
  ParticleSystemTarget* steer = nullptr;
};

TEST_F(Steering, OlderParticlesMoveFurtherAndOneSecondReachesTheTarget) {
  target->transform().SetLocalPosition({10, 20, 0});
  // With both settings at 1 the fraction equals the age: 1 arrives, 0.25 covers a quarter of (10,
  // 20), and 3 is cut to 1.
  effect->SetParticles({Aged(1, {0, 0, 0}), Aged(0.25f, {0, 0, 0}), Aged(3, {-4, 4, 0})});
  ASSERT_EQ(steer->currentParticleSystem.get(), effect);
  engine.Step();
  auto live = Live();
  ASSERT_EQ(live.size(), 3u);
  EXPECT_VEC3_NEAR(Vec3(10, 20, 0), live[0].position, 1e-3f);
  EXPECT_VEC3_NEAR(Vec3(2.5f, 5, 0), live[1].position, 1e-3f);
  EXPECT_VEC3_NEAR(Vec3(10, 20, 0), live[2].position, 1e-3f);  // clamped at the target
}

TEST_F(Steering, SpeedAndSmoothnessShapeThePull) {
  struct Case {
    float speed, smoothness, age, fraction;
  };
  // The fractions are 0.5^2 x 1, 0.25 x 2, 0.25^0.5 x 0.5, and 0 for a speed of zero.
  const Case cases[] = {
      {1, 2, 0.5f, 0.25f}, {2, 1, 0.25f, 0.5f}, {0.5f, 0.5f, 0.25f, 0.25f}, {0, 1, 2, 0}};
  target->transform().SetLocalPosition({8, 0, 0});
  for (const Case& c : cases) {
    steer->Speed = c.speed;
    steer->SpeedSmoothness = c.smoothness;
    // A new particle at the origin for each case keeps the previous case's movement out of the
    // result.
    effect->SetParticles({Aged(c.age, {0, 0, 0})});
    engine.Step();
    EXPECT_NEAR(Live()[0].position.x, 8 * c.fraction, 1e-3f) << c.speed << " " << c.smoothness;
  }
}

TEST_F(Steering, TheTargetPointFollowsTheSimulationSpace) {
  // The world offset is (10, 30). The scale of 2 must not halve it to (5, 15), which the inverse
  // transform alone would give.
  effectObject->transform().SetLocalPosition({100, 0, 0});
  effectObject->transform().SetLocalScale({2, 2, 1});
  target->transform().SetLocalPosition({110, 30, 0});
  // Local particles keep unscaled offsets from the object: (10, 30).
  EXPECT_VEC3_NEAR(Vec3(10, 30, 0), steer->TargetPoint(), 1e-4f);
  effect->simulationSpace = host::anim::SimulationSpace::World;
  EXPECT_VEC3_NEAR(Vec3(110, 30, 0), steer->TargetPoint(), 1e-4f);
  effect->SetParticles({Aged(1, {0, 0, 0})});
  engine.Step();
  EXPECT_VEC3_NEAR(Vec3(110, 30, 0), Live()[0].position, 1e-3f);
}

TEST_F(Steering, NothingMovesWithoutATargetOrLiveEffect) {
  effect->SetParticles({Aged(1, {1, 2, 3})});
  steer->Target.reset();
  engine.Step();
  EXPECT_VEC3_NEAR(Vec3(1, 2, 3), Live()[0].position, 1e-6f);
  steer->Target = target;
  // Destruction is deferred, so the handle still resolves during the next step and is empty in the
  // one after.
  GameObject::Destroy(target);
  engine.Step();  // still steered: the target goes at the end of this frame
  const Vec3 last = Live()[0].position;
  EXPECT_NE(last, Vec3(1, 2, 3));
  engine.Step();
  EXPECT_EQ(Live()[0].position, last);
}

TEST(SteeringTemplates, TheTargetIsFoundByNameWhenTheEffectWakes) {
  host::Engine engine;
  RegisterUtilsComponents();
  GameObject::Create("Hud");
  // The icon sits below another object, so the lookup has to search deeper than the root objects.
  auto* icon = GameObject::Create("GoldIcon", GameObject::Create("Bar"));
  engine.scenes().RegisterScene("Fx", host::Json::parse(R"({"objects": [{"name": "Burst",
      "components": [{"type": "ParticleEffect", "playOnAwake": false},
                     {"type": "ParticleSystemTarget", "Target": "GoldIcon", "Speed": 3,
                      "SpeedSmoothness": 0.5}]}]})"));
  auto* scene = engine.scenes().LoadAdditive("Fx");
  ASSERT_NE(scene, nullptr);
  auto* steer = scene->FindObject("Burst")->GetComponent<ParticleSystemTarget>();
  ASSERT_NE(steer, nullptr);
  EXPECT_EQ(steer->Target.get(), icon);
  EXPECT_FLOAT_EQ(steer->Speed, 3);
  EXPECT_FLOAT_EQ(steer->SpeedSmoothness, 0.5f);
  EXPECT_NE(steer->currentParticleSystem.get(), nullptr);
}

}  // namespace
