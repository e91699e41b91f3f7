#pragma once
// One joint of a spring chain: the joint turns so that it points at a tip
// position that is simulated as a point mass on a rod (Verlet steps, one per
// frame, without a time factor).
//
// The simulation works in full 3D through host::Transform3D: joint and tip
// positions and the joint's rotation include the x and y Euler angles, which
// the host's 2D world matrix leaves out.
#include <span>
#include <string>

#include "framework/utils/spring_collider.h"
#include "host/game_object.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/render/quaternion.h"

namespace Nubo {

class SpringBone {
 public:
  host::Handle<host::GameObject> FixTransform;  // the tip, a child of the joint
  host::Handle<host::GameObject> transform;     // the joint that turns
  float Stiffness = 1;
  float Radius = 0.05f;
  float Drag = 1;
  float DynamicRatio = 1;

  host::Quaternion mInitialLocalRotation = host::Quaternion::Identity();
  host::Vec3 mInitialLocalRecover;  // rest direction joint -> tip, joint's local frame
  host::Vec3 mCurrReferencePos;
  host::Vec3 mPrevReferencePos;
  float mInitialSpringLength = 0;

  // Paths of the tip and the joint below the skeleton's object, looked up
  // when the skeleton wakes.
  std::string fixTransformPath;
  std::string transformPath;

  // Takes the rest pose from the joint and tip as they are now.
  void Init();
  void UpdateSpring(float dynamicRatio, host::Vec3 gravity, float dragScale, float StiffnessScale,
                    std::span<const SpringCollider> colliders);

 private:
  host::Vec3 Constrain(host::Vec3 p, host::Vec3 joint) const;
};

}  // namespace Nubo
