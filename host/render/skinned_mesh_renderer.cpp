/*
 * Turns bone paths from a template into object handles when the renderer wakes. Resolve walks each
 * path from the renderer's own object, and the accessors map the handles to transforms.
 */
#include "host/render/skinned_mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/log.h"

namespace host {

void SkinnedMeshRenderer::ReadBonePaths(const Json& list) {
  if (!list.is_array()) {
    Log::Warning("skinned mesh bones are not a list: " + list.dump());
    return;
  }
  // Cleared only after the type check, so a value that is not a list leaves the earlier paths in
  // place.
  bonePaths_.clear();
  for (const Json& b : list) bonePaths_.push_back(b.is_string() ? b.get<std::string>() : "");
}

void SkinnedMeshRenderer::OnWake() {
  // Without paths, bones set by code are kept.
  if (!bonePaths_.empty()) {
    bones.clear();
    for (const auto& path : bonePaths_) {
      auto* bone = Resolve(gameObject(), path);
      if (!bone) Log::Warning("bone not found from " + name() + ": " + path);
      // A missing bone is stored as null so that later bones keep their index.
      bones.emplace_back(bone);
    }
  }
  if (!rootBonePath_.empty()) {
    rootBone = Resolve(gameObject(), rootBonePath_);
    if (!rootBone) Log::Warning("root bone not found from " + name() + ": " + rootBonePath_);
  }
}

std::vector<Transform*> SkinnedMeshRenderer::boneTransforms() const {
  std::vector<Transform*> out;
  out.reserve(bones.size());
  for (const auto& b : bones) out.push_back(b ? &b->transform() : nullptr);
  return out;
}

Transform* SkinnedMeshRenderer::rootBoneTransform() const {
  return rootBone ? &rootBone->transform() : nullptr;
}

// "../Armature/Hips" goes to the parent, then to Armature, then to Hips. Empty and "." parts are
// skipped, and a failed step ends the walk with null.
GameObject* SkinnedMeshRenderer::Resolve(GameObject* from, const std::string& path) {
  if (path.empty()) return nullptr;
  GameObject* at = from;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      at = at->parent();
    } else if (!part.empty() && part != ".") {
      at = at->Find(part);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace host
