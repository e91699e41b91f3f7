/*
 * Tests the quaternion type and the 3D transform chain built on it. The quaternion tests settle
 * the turning order and the round trip through Euler angles. The transform tests then compare the
 * chain with the host's own world matrix where only z turns, and with hand-computed values where y
 * turns.
 */
#include "host/render/transform_3d.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

// The angles can be compared directly in the loop because every listed x lies strictly between -90
// and 90, where one rotation has one such triple. At x = 90 the y and z turns share an axis and
// several triples fit, so the last check compares rotations only.
TEST(Quaternion, EulerAnglesRoundTripAndTurnInTheTransformsOrder) {
  const Vec3 cases[] = {{0, 0, 0},    {0, 0, 90},    {30, 0, 0},     {0, -45, 0},
                        {10, 20, 30}, {-60, 170, 5}, {45, -120, -80}};
  for (Vec3 e : cases) {
    Vec3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(e), Quaternion::Euler(back)), 0, 0.05f)
        << e.x << "," << e.y << "," << e.z;
    EXPECT_VEC3_NEAR(e, back, 1e-3f);
  }
  // z first, then x, then y.
  Vec3 v = Quaternion::Euler(90, 90, 0) * Vec3{0, 1, 0};  // x turns y to z, y turns z to x
  EXPECT_VEC3_NEAR(Vec3(1, 0, 0), v, 1e-5f);
  v = Quaternion::Euler(0, 90, 90) * Vec3{1, 0, 0};  // z turns x to y, y leaves y
  EXPECT_VEC3_NEAR(Vec3(0, 1, 0), v, 1e-5f);
  // Straight up: the angle about y is still recovered.
  Vec3 up = Quaternion::Euler(90, 40, 0).EulerAngles();
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(up), Quaternion::Euler(90, 40, 0)), 0, 0.1f);
}

TEST(Quaternion, FromToRotationAndLerp) {
  struct Case {
    Vec3 from, to;
  };
  // The third and fourth pairs point in opposite directions, where the cross product is zero and
  // gives no axis to turn about. The last pair needs no turn at all.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},
                        {{0, 0, 2}, {1, 1, 0}},
                        {{1, 0, 0}, {-3, 0, 0}},
                        {{0, 1, 0}, {0, -1, 0}},
                        {{1, 2, 3}, {1, 2, 3}}};
  for (const Case& c : cases) {
    Vec3 turned = Quaternion::FromToRotation(c.from, c.to) * c.from;
    // A rotation keeps length, so the expected vector has the direction of to and the length of
    // from: (0, 0, 2) turned towards (1, 1, 0) gives about (1.41, 1.41, 0).
    EXPECT_VEC3_NEAR(c.to / c.to.Length() * c.from.Length(), turned, 1e-4f);
  }
  // A zero vector has no direction, so no turn is expected.
  EXPECT_EQ(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}), Quaternion::Identity());

  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 0, 90);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0), a), 0, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 1), b), 0, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), a), 45, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 7), b), 0, 0.05f);  // clamped
  // The same rotation with the opposite sign still interpolates the short way.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, negB, 0.5f), a), 45, 0.05f);
}

TEST(Transform3D, AgreesWithTheWorldMatrixWhereOnlyZTurns) {
  Engine engine;
  auto* root = GameObject::Create("Root");
  root->transform().SetLocalPosition({3, -2, 1});
  root->transform().SetLocalEulerAngles({0, 0, 30});
  root->transform().SetLocalScale({2, 0.5f, 3});
  auto* mid = GameObject::Create("Mid", root);
  // Root scales this to (2, 2, -6), turns it by 30 degrees to about (0.73, 2.73, -6) and moves it
  // to about (3.73, 0.73, -5) in the world.
  mid->transform().SetLocalPosition({1, 4, -2});
  mid->transform().SetLocalEulerAngles({0, 0, -75});
  auto* leaf = GameObject::Create("Leaf", mid);
  leaf->transform().SetLocalPosition({-2, 1, 5});
  for (auto* o : {root, mid, leaf}) {
    EXPECT_VEC3_NEAR(o->transform().position(), Transform3D::Position(o->transform()), 1e-4f);
    EXPECT_VEC3_NEAR(o->transform().TransformPoint({1, 2, 3}),
                     Transform3D::TransformPoint(o->transform(), {1, 2, 3}), 1e-4f);
  }
}

TEST(Transform3D, TurnsAboutXAndYThroughTheChain) {
  Engine engine;
  auto* root = GameObject::Create("Root");
  root->transform().SetLocalEulerAngles({0, 90, 0});  // x turns to -z
  auto* child = GameObject::Create("Child", root);
  child->transform().SetLocalPosition({2, 0, 0});
  EXPECT_VEC3_NEAR(Vec3(0, 0, -2), Transform3D::Position(child->transform()), 1e-5f);
  EXPECT_VEC3_NEAR(Vec3(0, 0, -1), Transform3D::TransformDirection(root->transform(), {1, 0, 0}),
                   1e-5f);

  // Setting a world rotation under a turned parent gives that world rotation.
  Quaternion want = Quaternion::Euler(20, -30, 40);
  Transform3D::SetRotation(child->transform(), want);
  EXPECT_NEAR(Quaternion::Angle(want, Transform3D::Rotation(child->transform())), 0, 0.05f);
  // Euler(0, -90, 0) undoes the root's turn, so this checks the local value that SetRotation
  // stored and not just the world result.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, -90, 0) * want,
                                Transform3D::LocalRotation(child->transform())),
              0, 0.05f);
}

}  // namespace
}  // namespace host
