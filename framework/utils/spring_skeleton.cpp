/*
 * Reads bones and colliders from a template, resolves their paths to objects and drives the bones
 * each late frame. The order matters: reading stores only paths, waking turns them into handles,
 * and the first frame takes each rest pose through those handles. After that, every bone in a
 * frame shares one gravity value and the same collider list.
 */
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
  // A failed lookup leaves the handle empty. Bones and colliders with an empty handle are skipped
  // later, so one bad path does not stop the rest.
  out = root->Find(path);
  if (!out) host::Log::Warning("spring skeleton " + root->name() + ": nothing at " + path);
}

// Each object of the list at key read by one; other entries are logged and skipped.
template <class T, class ReadOne>
bool ReadList(const host::Json& props, const char* key, std::vector<T>& out, ReadOne readOne) {
  const host::Json* list = host::FindProperty(props, key);
  if (!list) return false;
  if (!list->is_array()) {
    host::Log::Warning(std::string("property \"") + key + "\" is not a list: " + list->dump());
    return false;
  }
  // Clearing waits until the value is known to be a list, so a missing or malformed property keeps
  // the earlier contents.
  out.clear();
  for (const host::Json& entry : *list) {
    if (!entry.is_object()) {
      host::Log::Warning(std::string("an entry of \"") + key + "\" is not an object: " + entry.dump());
      continue;
    }
    // Each item starts from its type's own defaults, such as a collider Radius of 0.5. Skipped
    // entries leave no gap, so positions in the result can differ from those in the template.
    T item;
    readOne(entry, item);
    out.push_back(std::move(item));
  }
  return true;
}

}  // namespace

bool ReadProperty(const host::Json& props, const char* key, std::vector<SpringCollider>& out) {
  return ReadList(props, key, out, [](const host::Json& c, SpringCollider& collider) {
    host::ReadProperty(c, "Radius", collider.Radius);
    host::ReadProperty(c, "transform", collider.transformPath);
  });
}

bool ReadProperty(const host::Json& props, const char* key, std::vector<SpringBone>& out) {
  return ReadList(props, key, out, [](const host::Json& b, SpringBone& bone) {
    host::ReadProperty(b, "FixTransform", bone.fixTransformPath);
    host::ReadProperty(b, "transform", bone.transformPath);
    host::ReadProperty(b, "Stiffness", bone.Stiffness);
    host::ReadProperty(b, "Radius", bone.Radius);
    host::ReadProperty(b, "Drag", bone.Drag);
    host::ReadProperty(b, "DynamicRatio", bone.DynamicRatio);
  });
}

void SpringSkeleton::OnWake() {
  for (SpringCollider& c : mSpringColliders) Wire(gameObject(), c.transformPath, c.transform);
  for (SpringBone& b : mSpringBones) {
    Wire(gameObject(), b.fixTransformPath, b.FixTransform);
    Wire(gameObject(), b.transformPath, b.transform);
  }
}

void SpringSkeleton::OnFirstFrame() {
  // Taking the rest pose here and not on wake lets code place the joints and tips in between.
  for (SpringBone& bone : mSpringBones) bone.Init();
}

host::Vec3 SpringSkeleton::GravityAt(float time) const {
  // Noise of 0.75 with a RandomGravity of 4 on an axis adds 4 x 0.25 = 1 on that axis.
  const float n = host::PerlinNoise(time * RandomGravitySpeed, 0);
  return Gravity + RandomGravity * (n - 0.5f);
}

void SpringSkeleton::OnLateFrame() {
  const host::Vec3 g = GravityAt(host::Time::time());
  // Bones update in list order, and each reads the transforms already turned by earlier ones. In a
  // chain, a parent joint listed before its child lets the child see this frame's rotation.
  for (SpringBone& bone : mSpringBones)
    bone.UpdateSpring(DynamicRatio, g, DragScale, StiffnessScale, mSpringColliders);
}

}  // namespace Nubo
