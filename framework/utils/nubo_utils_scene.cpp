// The camera snapshot and the scene routines of NuboUtilsGeometry.
#include <stdexcept>

#include "framework/utils/nubo_utils_geometry.h"
#include "host/game_object.h"
#include "host/render/camera.h"
#include "host/render/layers.h"
#include "host/render/render_texture.h"
#include "host/render/renderer.h"
#include "host/render/skinned_mesh_renderer.h"
#include "host/render/texture_2d.h"

// Renders the camera once into a temporary target and copies the pixels into a new texture, which
// the caller shares ownership of.
std::shared_ptr<host::Texture2D> NuboUtilsGeometry::Snapshoot(host::Camera* camera, int w, int h) {
  if (!camera) throw std::invalid_argument("Snapshoot: no camera");
  // Checked before the temporary target is taken, so a refused size leaves nothing to release.
  if (w < 1 || h < 1)
    throw std::invalid_argument("Snapshoot: size " + std::to_string(w) + " x " + std::to_string(h) +
                                " is not a picture");
  auto target = host::RenderTexture::GetTemporary(w, h, 24);
  auto texture = std::make_shared<host::Texture2D>(w, h, host::TextureFormat::ARGB32, false);
  auto ownTarget = camera->targetTexture;
  camera->targetTexture = target;
  camera->Render();
  camera->targetTexture = ownTarget;
  // ReadPixels copies from the active render texture, so the target has to be active during the
  // read. The earlier one is kept to be put back.
  auto previous = host::RenderTexture::active();
  host::RenderTexture::SetActive(target);
  texture->ReadPixels(host::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
  texture->Apply();
  host::RenderTexture::SetActive(previous);
  host::RenderTexture::ReleaseTemporary(target);
  return texture;
}

// Sets one bit per layer: layers 5 and 4 give 32 + 16 = 48. No names give 0, and repeated names
// change nothing.
int NuboUtilsGeometry::NameToLayer(std::span<const std::string> layerNames) {
  unsigned mask = 0;
  for (const std::string& name : layerNames) {
    // Layer -1 of an unknown name shifts by 31, as a shift count is taken modulo 32.
    const int layer = host::Layers::NameToLayer(name);
    mask |= 1u << (static_cast<unsigned>(layer) & 31u);
  }
  return static_cast<int>(mask);
}

void NuboUtilsGeometry::SetAllRenderersLayer(host::GameObject* object, std::string_view layerName) {
  if (!object) return;
  // Looked up before the loop, so an unknown name throws before any object has been changed.
  const int layer = host::Layers::NameToLayer(layerName);
  if (layer < 0)
    throw std::invalid_argument("SetAllRenderersLayer: no layer is named \"" +
                                std::string(layerName) + "\"");
  for (host::Renderer* renderer : object->GetComponentsInChildren<host::Renderer>(false))
    renderer->gameObject()->SetLayer(layer);
}

// Moves the skin next to newSkinObject, binds it to the bones of the same names, and destroys the
// rest of newSkinObject.
host::SkinnedMeshRenderer* NuboUtilsGeometry::Skin2Skeleton(
    host::GameObject* newSkinObject, std::span<host::Transform* const> targetBones) {
  if (!newSkinObject) return nullptr;
  auto* skin = newSkinObject->GetComponentInChildren<host::SkinnedMeshRenderer>(false);
  if (!skin) return nullptr;
  // Must come before Destroy, which takes children along with their parent.
  skin->gameObject()->SetParent(newSkinObject->parent());

  // The first bone with a matching name wins, and null entries are skipped.
  auto namesake = [&](const std::string& name) -> host::GameObject* {
    for (host::Transform* bone : targetBones)
      if (bone && bone->gameObject()->name() == name) return bone->gameObject();
    return nullptr;
  };
  // Keeps the skin's own bone order. Bones without a namesake are left out, so later ones move up.
  std::vector<host::Handle<host::GameObject>> bones;
  for (const auto& old : skin->bones)
    if (old)
      if (auto* target = namesake(old->name())) bones.emplace_back(target);
  skin->bones = std::move(bones);
  if (skin->rootBone)
    if (auto* root = namesake(skin->rootBone->name())) skin->rootBone = root;

  host::GameObject::Destroy(newSkinObject);
  return skin;
}
