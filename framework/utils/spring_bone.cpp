/*
 * Simulates a bone's tip and turns its joint toward it. Init records the rest pose and must run
 * before UpdateSpring, which relies on the stored length, direction and rotation. Each update
 * moves the tip from its last two positions, holds it at rod length, pushes it out of colliders
 * and finally rotates the joint.
 */
#include "framework/utils/spring_bone.h"

#include <algorithm>

#include "framework/utils/vector_math.h"
#include "host/render/transform_3d.h"

namespace Nubo {
namespace {

using host::Quaternion;
using host::Transform3D;
using host::Vec3;
using utils_math::V3;

Vec3 Normalized(Vec3 v) {
  return V3::Of(v).Normalized().ToHost();
}

float SqrDistance(Vec3 a, Vec3 b) {
  return V3::Of(a - b).SqrMagnitude();
}

}  // namespace

void SpringBone::Init() {
  if (!transform || !FixTransform) return;
  const host::Transform& joint = transform->transform();
  const host::Transform& tip = FixTransform->transform();
  mInitialLocalRotation = Transform3D::LocalRotation(joint);
  mInitialLocalRecover = Normalized(tip.localPosition());
  const Vec3 tipPos = Transform3D::Position(tip);
  mInitialSpringLength = (tipPos - Transform3D::Position(joint)).Length();
  mCurrReferencePos = tipPos;
  mPrevReferencePos = tipPos;
}

Vec3 SpringBone::Constrain(Vec3 p, Vec3 joint) const {
  return joint + Normalized(p - joint) * mInitialSpringLength;
}

void SpringBone::UpdateSpring(float dynamicRatio, Vec3 gravity, float dragScale,
                              float StiffnessScale, std::span<const SpringCollider> colliders) {
  // A ratio of zero or less returns before anything is written, so the joint keeps its rotation
  // and the simulated tip its position.
  const float ratio = DynamicRatio * dynamicRatio;
  if (ratio <= 0 || !transform || !FixTransform) return;
  host::Transform& joint = transform->transform();
  // Going back to the rest rotation first makes the rest direction follow the parent's pose, not
  // the bend left by the last frame.
  Transform3D::SetLocalRotation(joint, mInitialLocalRotation);
  const Vec3 jointPos = Transform3D::Position(joint);
  const Quaternion jointRot = Transform3D::Rotation(joint);
  const Vec3 rest = jointRot * mInitialLocalRecover;

  // The drag term opposes the last movement: Drag 1 with dragScale 0.4 leaves 60% of it.
  const Vec3 force = gravity + (mPrevReferencePos - mCurrReferencePos) * (Drag * dragScale) +
                     rest * (Stiffness * StiffnessScale);
  const Vec3 old = mCurrReferencePos;
  Vec3 p = Constrain(old + (old - mPrevReferencePos) + force, jointPos);
  for (const SpringCollider& collider : colliders) {
    if (!collider.transform) continue;
    const Vec3 centre = Transform3D::Position(collider.transform->transform());
    const float reach = Radius + collider.Radius;
    if (SqrDistance(p, centre) < reach * reach) {
      p = centre + Normalized(p - centre) * reach;
      // The push changes the distance to the joint, so the rod length is restored before the next
      // collider is tested.
      p = Constrain(p, jointPos);
    }
  }
  mCurrReferencePos = p;
  mPrevReferencePos = old;

  const Quaternion aim = Quaternion::FromToRotation(rest, p - jointPos);
  Transform3D::SetRotation(joint, Quaternion::Lerp(jointRot, aim * jointRot, ratio));
}

}  // namespace Nubo
