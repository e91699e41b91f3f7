/*
 * Runs the snapshot, layer and skin routines against a live host engine with small object trees.
 * Each test has an engine of its own, made before any object, so objects and layers are set up
 * afresh. The tests look at results as well as side effects: restored render targets, untouched
 * objects, and removal that takes effect only when the engine steps.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/nubo_utils_geometry.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/render/camera.h"
#include "host/render/layers.h"
#include "host/render/renderer.h"
#include "host/render/skinned_mesh_renderer.h"
#include "host/render/texture_2d.h"

namespace {

using G = NuboUtilsGeometry;
using host::Color32;
using host::GameObject;

// The camera target and the active target are two different textures, so mixing them up while
// restoring would show.
TEST(Snapshoot, ReturnsWhatTheCameraRenderedAndRestoresTargets) {
  host::Engine engine;
  auto* cam = GameObject::Create("Cam")->AddComponent<host::Camera>();
  cam->backgroundColor = {0, 1, 0, 1};
  auto own = std::make_shared<host::RenderTexture>(2, 2);
  auto active = std::make_shared<host::RenderTexture>(1, 1);
  cam->targetTexture = own;
  host::RenderTexture::SetActive(active);

  auto shot = G::Snapshoot(cam, 3, 2);  // headless: the background only
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 3);
  EXPECT_EQ(shot->height(), 2);
  EXPECT_EQ(shot->format(), host::TextureFormat::ARGB32);
  EXPECT_EQ(shot->mipmapCount(), 1);
  for (const Color32& p : shot->GetPixels32()) EXPECT_EQ(p, (Color32{0, 255, 0, 255}));
  // Still the default colour and not green, so the rendering went to the temporary target.
  EXPECT_EQ(own->GetPixel(0, 0), Color32{});  // the camera's own target was not drawn
  EXPECT_EQ(cam->targetTexture, own);
  EXPECT_EQ(host::RenderTexture::active(), active);
  EXPECT_EQ(host::RenderTexture::temporaryInUse(), 0);

  // With a renderer installed the picture is the renderer's, at the asked size.
  int calls = 0;
  // The hook paints only row 0, with red at ten times x. This shows that pixels keep their places
  // in the copy and that unpainted rows stay clear.
  host::Camera::SetRenderHook([&](const host::Camera&, host::RenderTexture* target) {
    ++calls;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->depth(), 24);
    for (int x = 0; x < target->width(); ++x)
      target->SetPixel(x, 0, {static_cast<uint8_t>(x * 10), 0, 0, 255});
  });
  shot = G::Snapshoot(cam, 4, 3);
  // The hook captures the local calls by reference, so it has to be removed before the test ends.
  host::Camera::SetRenderHook({});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shot->GetPixel(3, 0), (Color32{30, 0, 0, 255}));
  EXPECT_EQ(shot->GetPixel(3, 1), Color32{});  // a fresh temporary target starts clear

  EXPECT_THROW(G::Snapshoot(nullptr, 2, 2), std::invalid_argument);
  EXPECT_THROW(G::Snapshoot(cam, 0, 2), std::invalid_argument);
  // Bad arguments are refused before a temporary target is taken, so none is left in use.
  EXPECT_EQ(host::RenderTexture::temporaryInUse(), 0);
}

// Layer numbers become bits: Default is 0 and gives 1, and Pets with UI gives 512 + 32 even though
// Pets is named twice. An unknown name sets bit 31 and leaves the bits of the other names in
// place.
TEST(Layers, NameToLayerMasksUnknownNamesToBit31) {
  host::Engine engine;
  host::Layers::Define(9, "Pets");
  struct Case {
    std::vector<std::string> names;
    int mask;
  };
  const Case cases[] = {
      {{}, 0},
      {{"Default"}, 1},
      {{"UI", "Water"}, (1 << 5) | (1 << 4)},
      {{"Pets", "UI", "Pets"}, (1 << 9) | (1 << 5)},
      {{"Nothing"}, static_cast<int>(1u << 31)},
      {{"TransparentFX", "nothing"}, static_cast<int>((1u << 31) | 2u)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.mask, G::NameToLayer(c.names)) << c.names.size();
}

// Skin lies below Plain, which has no renderer, so the search must go on through objects that do
// not match.
TEST(Layers, SetAllRenderersLayerMovesRendererObjectsOnActiveOnesBelow) {
  host::Engine engine;
  auto* root = GameObject::Create("Root");
  root->AddComponent<host::Renderer>();
  auto* plain = GameObject::Create("Plain", root);
  auto* skin = GameObject::Create("Skin", plain);
  skin->AddComponent<host::SkinnedMeshRenderer>();
  auto* hidden = GameObject::Create("Hidden", root);
  hidden->AddComponent<host::Renderer>();
  hidden->SetActive(false);
  auto* outside = GameObject::Create("Outside");
  outside->AddComponent<host::Renderer>();

  G::SetAllRenderersLayer(root, "Water");
  EXPECT_EQ(root->layer(), 4);
  EXPECT_EQ(skin->layer(), 4);
  EXPECT_EQ(plain->layer(), 0);  // no renderer of its own
  EXPECT_EQ(hidden->layer(), 0);
  EXPECT_EQ(outside->layer(), 0);

  // The throw comes before any change, so root keeps layer 4.
  EXPECT_THROW(G::SetAllRenderersLayer(root, "Lava"), std::invalid_argument);
  EXPECT_EQ(root->layer(), 4);
}

class Skin2Skeleton : public ::testing::Test {
 protected:
  // A skeleton in the scene and a new outfit whose mesh is bound to its own copy of bones.
  void SetUp() override {
    // The outfit's bones repeat the names Hips and Head but not Tail, and Spine exists only in the
    // doll. This gives both matching and unmatched bones.
    auto* rig = GameObject::Create("Rig", doll);
    hips = GameObject::Create("Hips", rig);
    spine = GameObject::Create("Spine", hips);
    head = GameObject::Create("Head", spine);

    auto* oldRig = GameObject::Create("OldRig", outfit);
    auto* oldHips = GameObject::Create("Hips", oldRig);
    auto* oldTail = GameObject::Create("Tail", oldHips);
    auto* oldHead = GameObject::Create("Head", oldHips);
    mesh = GameObject::Create("Mesh", outfit);
    skin = mesh->AddComponent<host::SkinnedMeshRenderer>();
    skin->mesh = "Dress";
    skin->bones = {oldHips, oldTail, oldHead};
    skin->rootBone = oldHips;
  }
  // Members are initialised in order of declaration, and the objects below are created in the
  // engine, so it has to stay first.
  host::Engine engine;
  GameObject* doll = GameObject::Create("Doll");
  GameObject* outfit = GameObject::Create("Outfit", doll);
  GameObject *hips, *spine, *head, *mesh;
  host::SkinnedMeshRenderer* skin;
};

TEST_F(Skin2Skeleton, RebindsBonesByNameAndRemovesTheOutfitObject) {
  // The targets are listed in reverse to show that the result follows the order of the skin's
  // bones, not that of the targets.
  std::vector<host::Transform*> targets = {&head->transform(), &spine->transform(),
                                           &hips->transform()};
  // The handle turns false once its object is gone, which a plain pointer could not show.
  host::Handle<GameObject> outfitHandle(outfit);
  auto* result = G::Skin2Skeleton(outfit, targets);
  EXPECT_EQ(result, skin);
  EXPECT_EQ(mesh->parent(), doll);
  EXPECT_EQ(skin->boneTransforms(), (std::vector<host::Transform*>{
                                        &hips->transform(), &head->transform()}));  // Tail dropped
  EXPECT_EQ(skin->rootBoneTransform(), &hips->transform());
  EXPECT_TRUE(outfitHandle);  // destroyed at the end of the frame
  engine.Step();
  EXPECT_FALSE(outfitHandle);
  EXPECT_EQ(skin->mesh, "Dress");
}

// With only Head on offer, the root Hips finds no namesake and stays as it was, while the bone
// list shrinks to Head.
TEST_F(Skin2Skeleton, KeepsTheRootBoneWithoutANamesakeAndSkipsInactiveMeshes) {
  std::vector<host::Transform*> targets = {&head->transform()};
  auto* oldRoot = skin->rootBone.get();
  G::Skin2Skeleton(outfit, targets);
  EXPECT_EQ(skin->rootBone.get(), oldRoot);
  EXPECT_EQ(skin->boneTransforms(), (std::vector<host::Transform*>{&head->transform()}));

  auto* other = GameObject::Create("Other", doll);
  auto* hiddenMesh = GameObject::Create("Mesh", other);
  hiddenMesh->AddComponent<host::SkinnedMeshRenderer>();
  hiddenMesh->SetActive(false);
  host::Handle<GameObject> otherHandle(other);
  // An inactive mesh is not found, so the call returns before it moves or destroys anything.
  EXPECT_EQ(G::Skin2Skeleton(other, targets), nullptr);
  // A pending destruction would be carried out in this step, so the check after it proves that
  // none was requested.
  engine.Step();
  EXPECT_TRUE(otherHandle);  // nothing changed
  EXPECT_EQ(hiddenMesh->parent(), other);
}

}  // namespace
