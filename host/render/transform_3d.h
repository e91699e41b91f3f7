#pragma once
// The transform chain read in full 3D. The host's world matrix is a 2D affine
// map plus z: it turns positions only by the z rotation. Code that needs all
// three Euler angles (the spring skeleton) computes world positions and
// rotations here instead, from the same local values. Where every x and y
// rotation is 0 both agree.
#include "host/math.h"
#include "host/render/quaternion.h"
#include "host/transform.h"

namespace host {

class Transform3D {
 public:
  static Quaternion LocalRotation(const Transform& t);
  static void SetLocalRotation(Transform& t, Quaternion q);
  // Rotation in world space: the parents' rotations, then the local one.
  static Quaternion Rotation(const Transform& t);
  static void SetRotation(Transform& t, Quaternion q);
  static Vec3 Position(const Transform& t);
  // A point in t's local space (scaled, rotated, translated through the chain).
  static Vec3 TransformPoint(const Transform& t, Vec3 local);
  // A direction turned by t's world rotation (no scale).
  static Vec3 TransformDirection(const Transform& t, Vec3 direction);
};

}  // namespace host
