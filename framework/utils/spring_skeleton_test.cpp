/*
 * Checks the spring simulation by stepping an engine and comparing both the simulated tip and the
 * joint's actual rotation. The fixture wires a single bone in code, with a rod of length 1 along
 * x, so forces and angles stay easy to calculate. The first step of each run also records the rest
 * pose, which is why tests place the objects before it and disturb them afterwards. A final test
 * covers the template route with two copies of one prefab.
 */
#include "framework/utils/spring_skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/utils/utils_components.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/render/perlin_noise.h"
#include "host/render/transform_3d.h"
#include "host/resources.h"
#include "host/testing/test_support.h"

namespace {

using host::GameObject;
using host::Quaternion;
using host::Transform3D;
using host::Vec3;

float Distance(Vec3 a, Vec3 b) {
  return (a - b).Length();
}

// A skeleton with one bone: the joint at the root's origin, the tip one unit along x.
class Spring : public ::testing::Test {
 protected:
  void SetUp() override {
    // This must happen before the first step, which turns the tip's offset into the rod length and
    // rest direction.
    tip->transform().SetLocalPosition({1, 0, 0});
    Nubo::SpringBone bone;
    bone.transform = joint;
    bone.FixTransform = tip;
    skeleton->mSpringBones.push_back(bone);
  }
  Nubo::SpringBone& bone() { return skeleton->mSpringBones[0]; }
  // Degrees between the joint's rotation now and its rest rotation.
  float Bend() const {
    // The joint starts unrotated below the root, so the root's rotation serves as the joint's rest
    // rotation.
    return Quaternion::Angle(Transform3D::Rotation(joint->transform()),
                             Transform3D::Rotation(root->transform()));
  }

  // Declared first so that an engine is running when the initializers below create their objects.
  host::Engine engine;
  GameObject* root = GameObject::Create("Root");
  GameObject* joint = GameObject::Create("Hair", root);
  GameObject* tip = GameObject::Create("Tip", joint);
  Nubo::SpringSkeleton* skeleton = root->AddComponent<Nubo::SpringSkeleton>();
};

TEST_F(Spring, TheFirstFrameTakesTheRestPose) {
  joint->transform().SetLocalPosition({0, 2, 0});
  tip->transform().SetLocalPosition({0, 3, 4});
  engine.Step();
  // The offset (0, 3, 4) has length 5 and direction (0, 0.6, 0.8). With the joint at height 2, the
  // tip starts at (0, 5, 4).
  EXPECT_FLOAT_EQ(bone().mInitialSpringLength, 5);
  EXPECT_NEAR(bone().mInitialLocalRecover.y, 0.6f, 1e-6f);
  EXPECT_NEAR(bone().mInitialLocalRecover.z, 0.8f, 1e-6f);
  EXPECT_EQ(bone().mInitialLocalRotation, Quaternion::Identity());
  EXPECT_NEAR(Distance(bone().mCurrReferencePos, {0, 5, 4}), 0, 1e-3f);  // one step of gravity
}

TEST_F(Spring, AJoltBendsTheBoneAndItSwingsBackToRest) {
  // Without gravity, the only disturbance is the jolt, and the bone can settle exactly at its rest
  // direction.
  skeleton->Gravity = {0, 0, 0};
  engine.Step();
  // The head jumps up and forward; the tip lags behind, then follows.
  root->transform().SetLocalPosition({0, 0.3f, 0.2f});
  engine.Step();
  const float first = Bend();
  // Seen from the moved joint, the tip lags at about (1.01, -0.3, -0.2), stiffness included, which
  // is a bend of nearly 20 degrees.
  EXPECT_GT(first, 15);
  EXPECT_NE(joint->transform().localEulerAngles().y, 0);  // the forward jolt turns about y
  float previous = first;
  for (int i = 0; i < 400; ++i) {
    engine.Step();
    // Both a growing swing and an overshoot past rest would raise the angle again and fail here.
    ASSERT_LE(Bend(), previous + 1e-3f) << "frame " << i;
    previous = Bend();
  }
  EXPECT_LT(Bend(), 0.2f);
  EXPECT_NEAR(Distance(bone().mCurrReferencePos, {1, 0.3f, 0.2f}), 0, 0.01f);
  // The rod keeps its length of 1 even after hundreds of steps.
  EXPECT_NEAR(Distance(bone().mCurrReferencePos, Transform3D::Position(joint->transform())), 1,
              1e-4f);
}

TEST_F(Spring, WithoutStiffnessTheTipFallsUnderGravity) {
  bone().Stiffness = 0;
  skeleton->Gravity = {0, -0.01f, 0};
  engine.RunFrames(600);
  // With no stiffness to hold it, the tip ends up hanging straight below the joint at rod length.
  EXPECT_NEAR(Distance(bone().mCurrReferencePos, {0, -1, 0}), 0, 0.05f);
  // This reads the transform, so it shows that the joint itself turned and not just the simulated
  // point.
  EXPECT_NEAR(Transform3D::TransformPoint(joint->transform(), {1, 0, 0}).y, -1, 0.05f);
  // A little stiffness holds it up part of the way: the sag settles between.
  bone().Stiffness = 1;
  skeleton->StiffnessScale = 0.01f;
  engine.RunFrames(1500);
  const float sag = std::atan2(-bone().mCurrReferencePos.y, bone().mCurrReferencePos.x);
  // Stiffness pulls along x with 1 x 0.01 and gravity pulls down with 0.01. Equal pulls balance at
  // 45 degrees, about 0.785 radians.
  EXPECT_NEAR(sag, std::atan2(0.01f, 0.01f), 0.05f);  // gravity against stiffness
}

TEST_F(Spring, NoDynamicRatioLeavesTheJointUntouched) {
  struct Case {
    float bone, skeleton;
  };
  // A zero ratio lets the first step record the rest pose without moving the simulated tip.
  skeleton->DynamicRatio = 0;
  engine.Step();  // takes the rest pose
  // The two ratios are multiplied, giving 0, 0 and -1, so the negative product is covered as well
  // as zero.
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{-1, 1}}) {
    bone().DynamicRatio = c.bone;
    skeleton->DynamicRatio = c.skeleton;
    // An update that put the rest rotation back before checking the ratio would wipe out these 30
    // degrees.
    joint->transform().SetLocalEulerAngles({0, 0, 30});  // not its rest rotation
    Vec3 before = bone().mCurrReferencePos;
    engine.RunFrames(3);
    EXPECT_EQ(joint->transform().localEulerAngles(), Vec3(0, 0, 30)) << c.bone << " " << c.skeleton;
    EXPECT_EQ(bone().mCurrReferencePos, before);
  }
}

TEST_F(Spring, ATipInsideAColliderIsPushedOutThenBackToItsLength) {
  auto* head = GameObject::Create("Head", root);
  // Gravity moves the tip slightly below the centre, which gives the push its direction. The reach
  // is 0.05 + 0.5 = 0.55, so the tip goes to about (1, -0.55), and restoring length 1 brings it to
  // about (0.88, -0.48).
  head->transform().SetLocalPosition({1, 0, 0});  // right on the tip
  Nubo::SpringCollider collider;
  collider.Radius = 0.5f;
  collider.transform = head;
  skeleton->mSpringColliders.push_back(collider);
  engine.Step();
  const Vec3 p = bone().mCurrReferencePos;
  EXPECT_NEAR(Distance(p, {0, 0, 0}), 1, 1e-5f);  // back at its rest distance
  EXPECT_LT(p.y, -0.4f);                          // pushed down, the way gravity leaned
  // The joint now points at the tip.
  Vec3 aim = Transform3D::TransformDirection(joint->transform(), bone().mInitialLocalRecover);
  EXPECT_NEAR(Distance(aim, p), 0, 1e-4f);
  // Joint, tip and collider all lie in the xy plane, so the z angle alone describes the turn, here
  // about -29 degrees.
  EXPECT_NEAR(joint->transform().localEulerAngles().z, std::atan2(p.y, p.x) * 180 / 3.14159265f,
              1e-2f);
}

TEST_F(Spring, RandomGravityFollowsNoiseOverTime) {
  skeleton->Gravity = {0.5f, -2, 0.25f};
  // RandomGravity is still zero, so the noise has nothing to scale and the result equals Gravity
  // at any time.
  for (float t : {0.0f, 0.3f, 1.7f, 100.25f}) EXPECT_EQ(skeleton->GravityAt(t), skeleton->Gravity);
  skeleton->RandomGravity = {0, 0, 4};
  skeleton->RandomGravitySpeed = 2;
  // Time 0.3 at speed 2 samples the noise at 0.6.
  const float n = host::PerlinNoise(0.6f, 0);
  EXPECT_EQ(skeleton->GravityAt(0.3f), (Vec3{0.5f, -2, 0.25f + 4 * (n - 0.5f)}));
  // The exact check above would also pass with constant noise, so this loop looks for at least one
  // different value over five seconds.
  bool varies = false;
  for (float t = 0; t < 5; t += 0.1f)
    varies |= skeleton->GravityAt(t).z != skeleton->GravityAt(0).z;
  EXPECT_TRUE(varies);
}

TEST(SpringTemplates, BonesAndCollidersAreWiredByPathInEachCopy) {
  host::testing::TempAssets assets;
  // Each number given for the skeleton, its collider and its bone differs from the member's
  // default, so a property that was not read shows up in the checks below.
  assets.Write("Prefabs/Girl.prefab", R"({"name": "Girl", "components": [{"type": "SpringSkeleton",
      "Gravity": [0, -0.001, 0], "StiffnessScale": 0.02, "DragScale": 0.5, "DynamicRatio": 0.8,
      "RandomGravity": [1, 0, 0], "RandomGravitySpeed": 3,
      "mSpringColliders": [{"transform": "Head", "Radius": 0.25}],
      "mSpringBones": [{"transform": "Hair", "FixTransform": "Hair/Tip", "Stiffness": 2,
                        "Radius": 0.1, "Drag": 0.5, "DynamicRatio": 0.5}]}],
    "children": [{"name": "Head", "position": [0, 1, 0]},
                 {"name": "Hair", "children": [{"name": "Tip", "position": [0, -2, 0]}]}]})");
  host::Engine engine;
  RegisterUtilsComponents();
  // The second call checks that registering again does no harm.
  RegisterUtilsComponents();
  auto* first = host::Resources::Instantiate("Prefabs/Girl");
  auto* second = host::Resources::Instantiate("Prefabs/Girl");
  ASSERT_NE(first, nullptr);
  // Looking up the expected objects from each girl shows that its handles point into its own copy
  // and not into the other one.
  for (auto* girl : {first, second}) {
    auto* s = girl->GetComponent<Nubo::SpringSkeleton>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->StiffnessScale, 0.02f);
    EXPECT_FLOAT_EQ(s->DragScale, 0.5f);
    EXPECT_FLOAT_EQ(s->DynamicRatio, 0.8f);
    EXPECT_FLOAT_EQ(s->RandomGravitySpeed, 3);
    EXPECT_EQ(s->Gravity, (Vec3{0, -0.001f, 0}));
    EXPECT_EQ(s->RandomGravity, (Vec3{1, 0, 0}));
    ASSERT_EQ(s->mSpringColliders.size(), 1u);
    EXPECT_FLOAT_EQ(s->mSpringColliders[0].Radius, 0.25f);
    EXPECT_EQ(s->mSpringColliders[0].transform.get(), girl->Find("Head"));
    ASSERT_EQ(s->mSpringBones.size(), 1u);
    const Nubo::SpringBone& b = s->mSpringBones[0];
    EXPECT_EQ(b.transform.get(), girl->Find("Hair"));
    EXPECT_EQ(b.FixTransform.get(), girl->Find("Hair/Tip"));
    EXPECT_FLOAT_EQ(b.Stiffness, 2);
    EXPECT_FLOAT_EQ(b.Radius, 0.1f);
    EXPECT_FLOAT_EQ(b.Drag, 0.5f);
    EXPECT_FLOAT_EQ(b.DynamicRatio, 0.5f);
  }
  // The rest length exists only after the first frame; the tip at (0, -2, 0) below the joint makes
  // it 2.
  engine.Step();
  EXPECT_FLOAT_EQ(first->GetComponent<Nubo::SpringSkeleton>()->mSpringBones[0].mInitialSpringLength,
                  2);
  EXPECT_TRUE(host::ComponentRegistry::Has("CanvasScalerAdjust"));
  EXPECT_TRUE(host::ComponentRegistry::Has("Camera"));
}

}  // namespace
