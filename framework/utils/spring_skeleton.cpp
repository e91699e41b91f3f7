#include "framework/utils/spring_skeleton.h"

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/log.h"
#include "host/render/perlin_noise.h"
#include "host/resources.h"
#include "host/time.h"

namespace Nubo {
namespace {

// The object at a path below root; a handle set by code stays when there is no path.
void Wire(host::GameObject* root, const std::string& path, host::Handle<host::GameObject>& out) {
  if (path.empty()) return;
  out = root->Find(path);
  if (!out) host::Log::Warning("spring skeleton " + root->name() + ": nothing at " + path);
}

}  // namespace

void SpringSkeleton::Load(const host::Json& p) {
  Gravity = host::JsonVec3(p.value("Gravity", host::Json()), Gravity);
  RandomGravity = host::JsonVec3(p.value("RandomGravity", host::Json()), RandomGravity);
  RandomGravitySpeed = p.value("RandomGravitySpeed", RandomGravitySpeed);
  StiffnessScale = p.value("StiffnessScale", StiffnessScale);
  DynamicRatio = p.value("DynamicRatio", DynamicRatio);
  DragScale = p.value("DragScale", DragScale);
  if (p.contains("mSpringColliders") && p["mSpringColliders"].is_array()) {
    mSpringColliders.clear();
    for (const host::Json& c : p["mSpringColliders"]) {
      SpringCollider collider;
      collider.Radius = c.value("Radius", collider.Radius);
      collider.transformPath = c.value("transform", std::string());
      mSpringColliders.push_back(std::move(collider));
    }
  }
  if (p.contains("mSpringBones") && p["mSpringBones"].is_array()) {
    mSpringBones.clear();
    for (const host::Json& b : p["mSpringBones"]) {
      SpringBone bone;
      bone.fixTransformPath = b.value("FixTransform", std::string());
      bone.transformPath = b.value("transform", std::string());
      bone.Stiffness = b.value("Stiffness", bone.Stiffness);
      bone.Radius = b.value("Radius", bone.Radius);
      bone.Drag = b.value("Drag", bone.Drag);
      bone.DynamicRatio = b.value("DynamicRatio", bone.DynamicRatio);
      mSpringBones.push_back(std::move(bone));
    }
  }
}

void SpringSkeleton::OnWake() {
  for (SpringCollider& c : mSpringColliders) Wire(gameObject(), c.transformPath, c.transform);
  for (SpringBone& b : mSpringBones) {
    Wire(gameObject(), b.fixTransformPath, b.FixTransform);
    Wire(gameObject(), b.transformPath, b.transform);
  }
}

void SpringSkeleton::OnFirstFrame() {
  for (SpringBone& bone : mSpringBones) bone.Init();
}

host::Vec3 SpringSkeleton::GravityAt(float time) const {
  const float n = host::PerlinNoise(time * RandomGravitySpeed, 0);
  return Gravity + RandomGravity * (n - 0.5f);
}

void SpringSkeleton::OnLateFrame() {
  const host::Vec3 g = GravityAt(host::Time::time());
  for (SpringBone& bone : mSpringBones)
    bone.UpdateSpring(DynamicRatio, g, DragScale, StiffnessScale, mSpringColliders);
}

}  // namespace Nubo
