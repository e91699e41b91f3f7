#pragma once
// Secondary motion for hair, ribbons and similar chains: after the animation
// of every frame each spring bone swings toward its simulated tip. Bones and
// colliders are wired in the template, by paths below this object:
//
//   {"type": "SpringSkeleton", "Gravity": [0, -0.0001, 0], "RandomGravity": [0, 0, 0],
//    "RandomGravitySpeed": 1, "StiffnessScale": 0.01, "DynamicRatio": 1, "DragScale": 0.4,
//    "mSpringColliders": [{"transform": "Head", "Radius": 0.5}],
//    "mSpringBones": [{"transform": "Hair", "FixTransform": "Hair/Tip", "Stiffness": 1,
//                      "Radius": 0.05, "Drag": 1, "DynamicRatio": 1}]}
//
// The bones compute in their own 3D frame (see SpringBone).
#include <vector>

#include "framework/utils/spring_bone.h"
#include "framework/utils/spring_collider.h"
#include "host/component.h"
#include "host/math.h"

namespace Nubo {

// Lists of {"transform", "Radius"} and {"transform", "FixTransform",
// "Stiffness", "Radius", "Drag", "DynamicRatio"} in a template.
bool ReadProperty(const host::Json& props, const char* key, std::vector<SpringCollider>& out);
bool ReadProperty(const host::Json& props, const char* key, std::vector<SpringBone>& out);

class SpringSkeleton : public host::Component {
 public:
  HOST_COMPONENT(SpringSkeleton)
  // A clone keeps the bones and colliders as they are and wires its own on wake.
  HOST_PROPERTIES(SpringSkeleton, host::Field("Gravity", &SpringSkeleton::Gravity),
                  host::Field("RandomGravity", &SpringSkeleton::RandomGravity),
                  host::Field("RandomGravitySpeed", &SpringSkeleton::RandomGravitySpeed),
                  host::Field("StiffnessScale", &SpringSkeleton::StiffnessScale),
                  host::Field("DynamicRatio", &SpringSkeleton::DynamicRatio),
                  host::Field("DragScale", &SpringSkeleton::DragScale),
                  host::Field("mSpringColliders", &SpringSkeleton::mSpringColliders),
                  host::Field("mSpringBones", &SpringSkeleton::mSpringBones))
  void OnWake() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  host::Vec3 Gravity{0, -0.0001f, 0};
  host::Vec3 RandomGravity;
  float RandomGravitySpeed = 1;
  float StiffnessScale = 0.01f;
  float DynamicRatio = 1;
  float DragScale = 0.4f;
  std::vector<SpringCollider> mSpringColliders;
  std::vector<SpringBone> mSpringBones;

  // Gravity plus RandomGravity scaled by noise at (time x RandomGravitySpeed, 0)
  // moved to -0.5 to 0.5.
  host::Vec3 GravityAt(float time) const;
};

}  // namespace Nubo
