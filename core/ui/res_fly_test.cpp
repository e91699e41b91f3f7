/*
 * Flies icons under a shared parent and checks the path, the arrival sound, the burst and the
 * clean-up, then checks that localizing components read their keys from object names. Launch
 * starts a flight, the tests step the engine by hand, and objects are looked up by name under the
 * counter to see whether they still exist. Played sound keys gather in a list that the fixture
 * owns.
 */
#include "core/ui/res_fly.h"

#include <gtest/gtest.h>

#include "core/app/testing/core_test_support.h"
#include "core/config/string_template.h"
#include "core/ui/effect_string.h"
#include "core/ui/self_loaclize_text.h"
#include "framework/sound/testing/sound_key_recorder.h"
#include "host/ui/text.h"

namespace {

using host::Vec3;

class ResFlyTest : public core_testing::CoreRun {
 protected:
  ResFlyTest() {
    StartApp();
    SampleSound2D::SetKeyLookup(std::make_shared<sound_testing::SoundKeyRecorder>(sounds));
    counter = host::GameObject::Create("Counter");
  }

  // An icon flying from (0, 0) over (100, 300) to (200, 0) in 2 s.
  ResFly* Launch(bool hasEffect) {
    auto* icon = host::GameObject::Create("Icon", counter);
    // Starts switched off so that the first test can see InitMeteor switch it on.
    icon->SetActive(false);
    auto* fly = icon->AddComponent<ResFly>();
    fly->InitMeteor({0, 0, 0}, {100, 300, 0}, {200, 0, 0}, 2, hasEffect);
    return fly;
  }

  host::GameObject* Child(const char* name) const { return counter->Find(name); }

  host::GameObject* counter = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(ResFlyTest, TheIconSpeedsUpAlongTheCurveAndGoesAfterArriving) {
  auto* fly = Launch(false);
  auto* icon = fly->gameObject();
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_TRUE(fly->StartMove);

  int frames = 0;
  // The cap of 200 keeps a flight that never arrives from hanging the test. After n frames the
  // clock has run n + 0.04n(n-1) frames' worth of time: 119.68 at n = 44 and 124.2 at n = 45, so a
  // 120-frame flight ends on frame 45.
  while (!fly->ReachTarget && frames < 200) {
    engine().Step();
    ++frames;
  }
  ASSERT_TRUE(fly->ReachTarget);
  // The multiplier grows by 0.08 a frame: in well under the 120 frames of 2 s.
  EXPECT_LT(frames, 60);
  EXPECT_FALSE(fly->StartMove);
  EXPECT_EQ(icon->transform().localPosition(), Vec3(200, 0, 0));
  EXPECT_EQ(sounds, std::vector<std::string>{"2003"});
  EXPECT_EQ(Child("shineboom"), nullptr);

  // The icon goes 0.2 s after arriving: at 0.1 s it must still be there, at 0.25 s it must be
  // gone.
  engine().RunFor(0.1f);
  EXPECT_NE(Child("Icon"), nullptr);
  engine().RunFor(0.15f);
  EXPECT_EQ(Child("Icon"), nullptr);
}

TEST_F(ResFlyTest, MidFlightTheIconIsOnTheCurve) {
  auto* fly = Launch(false);
  // Ten frames put the clock at 10 + 0.04 * 90 = 13.6 frames' worth, so t is about 0.11 and the
  // icon is near (23, 60).
  for (int i = 0; i < 10; ++i) engine().Step();
  ASSERT_FALSE(fly->ReachTarget);
  float t = fly->BulletFlyStartTime / fly->TotalTime;
  Vec3 p = fly->transform().localPosition();
  // (1-t)^2 P0 + 2t(1-t) P1 + t^2 P2 with P0 = 0, P1 = (100, 300), P2 = (200, 0).
  EXPECT_NEAR(p.x, 2 * t * (1 - t) * 100 + t * t * 200, 1e-2);
  EXPECT_NEAR(p.y, 2 * t * (1 - t) * 300, 1e-2);
}

TEST_F(ResFlyTest, WithAnEffectABurstShowsAtTheEndForASecond) {
  auto* fly = Launch(true);
  while (!fly->ReachTarget) engine().Step();
  // Arrive makes the burst in the same call that sets ReachTarget, so it can be found without
  // another step.
  auto* burst = Child("shineboom");
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_EQ(burst->transform().localPosition(), Vec3(200, 0, 0));
  // Checks both sides of the burst's one second: present at 0.9 s, gone at 1.1 s.
  engine().RunFor(0.9f);
  EXPECT_NE(Child("shineboom"), nullptr);
  engine().RunFor(0.2f);
  EXPECT_EQ(Child("shineboom"), nullptr);
}

TEST_F(ResFlyTest, LocalizingComponentsTakeTheirKeysFromObjectNames) {
  auto* root = host::GameObject::Create("Root");
  auto text = [](const char* name, host::GameObject* parent) {
    auto* t = host::GameObject::Create(name, parent)->AddComponent<host::ui::Text>();
    t->SetText("raw");
    return t;
  };
  auto* own = text("@4001", root);
  own->gameObject()->AddComponent<EffectString>();
  auto* missing = text("@no-such-key", root);
  missing->gameObject()->AddComponent<EffectString>();

  auto* panel = host::GameObject::Create("Panel", root);
  auto* off = host::GameObject::Create("Off", panel);
  auto* hidden = text("@3019", off);
  auto* plain = text("Plain", panel);
  // Switched off before the first frame, so the "@3019" text is reached only if the component
  // includes inactive objects.
  off->SetActive(false);
  panel->AddComponent<SelfLoaclizeText>();

  engine().Step();
  EXPECT_EQ(own->text(), StringTemplate::Tem("@4001")->text);
  EXPECT_EQ(missing->text(), "@no-such-key");
  EXPECT_EQ(hidden->text(), StringTemplate::Tem("@3019")->text);  // inactive ones too
  EXPECT_EQ(plain->text(), "raw");
}

}  // namespace
