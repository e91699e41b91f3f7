#pragma once
// A mesh deformed by a list of bone objects, with a root bone. The mesh is
// known by name only; no screen draws it headless. Bones are weak handles: a
// destroyed bone reads as null in the list.
//
// Template properties ({"type": "SkinnedMeshRenderer", ...}), besides those
// of Renderer: "mesh" (name), "bones" (list of paths), "rootBone" (path).
// Paths lead from the renderer's own object: names of children separated by
// "/", ".." for a parent ("../Armature/Hips"). They are looked up when the
// renderer wakes, so a copy of a template finds the bones of its own copy.
#include <string>
#include <vector>

#include "host/handle.h"
#include "host/render/renderer.h"

namespace host {

class GameObject;
class Transform;

class SkinnedMeshRenderer : public Renderer {
 public:
  HOST_COMPONENT(SkinnedMeshRenderer)
  // "bones" and "rootBone" are paths; a clone keeps bones set by code (and
  // finds its own when its template named them).
  HOST_PROPERTIES(SkinnedMeshRenderer, Renderer::Properties(),
                  Field("mesh", &SkinnedMeshRenderer::mesh),
                  Field("bones", &SkinnedMeshRenderer::bonePaths_,
                        &SkinnedMeshRenderer::ReadBonePaths),
                  Field("rootBone", &SkinnedMeshRenderer::rootBonePath_),
                  Kept(&SkinnedMeshRenderer::bones), Kept(&SkinnedMeshRenderer::rootBone))
  void OnWake() override;

  std::string mesh;
  std::vector<Handle<GameObject>> bones;
  Handle<GameObject> rootBone;

  // The bones' transforms in order, null for destroyed ones.
  std::vector<Transform*> boneTransforms() const;
  Transform* rootBoneTransform() const;

  // The object at path from `from` (see above), or null.
  static GameObject* Resolve(GameObject* from, const std::string& path);

 private:
  // Non-text entries stand for no bone.
  void ReadBonePaths(const Json& list);
  std::vector<std::string> bonePaths_;
  std::string rootBonePath_;
};

}  // namespace host
