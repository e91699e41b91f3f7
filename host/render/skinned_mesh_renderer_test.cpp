/*
 * Checks that bone paths stored in a template are resolved inside each instantiated copy, and that
 * a path walk handles climbing, descending and failing. Before each test the fixture registers the
 * render component types and then writes the template, so that Instantiate can create the
 * SkinnedMeshRenderer by its type name.
 */
#include "host/render/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/render/register.h"
#include "host/resources.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

class SkinnedMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderComponents();
    assets.Write("Prefabs/Doll.prefab", R"({"name": "Doll", "children": [
      {"name": "Armature", "children": [{"name": "Hips", "children": [{"name": "Spine"}]}]},
      {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": "BodyMesh",
        "sortingOrder": 3, "sortingLayerName": "Front",
        "bones": ["../Armature/Hips", "../Armature/Hips/Spine", "../Armature/Tail"],
        "rootBone": "../Armature/Hips"}]}]})");
  }
  testing::TempAssets assets;
  Engine engine;
};

TEST_F(SkinnedMesh, TemplateBonesAreFoundInEachCopy) {
  LogCapture log;
  auto* first = Resources::Instantiate("Prefabs/Doll");
  // Both copies come from one template with the same path strings, so a bone pointer shared
  // between the dolls would fail the comparisons with each doll's own objects below.
  auto* second = Resources::Instantiate("Prefabs/Doll");
  ASSERT_NE(first, nullptr);
  for (auto* doll : {first, second}) {
    auto* skin = doll->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->mesh, "BodyMesh");
    EXPECT_EQ(skin->sortingOrder, 3);
    EXPECT_EQ(skin->sortingLayerName, "Front");
    auto bones = skin->boneTransforms();
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0], &doll->Find("Armature/Hips")->transform());
    EXPECT_EQ(bones[1], &doll->Find("Armature/Hips/Spine")->transform());
    // The template has no Tail. Its slot stays in the list as null, so the size is 3 and indexes
    // still match the "bones" array.
    EXPECT_EQ(bones[2], nullptr);
    EXPECT_EQ(skin->rootBoneTransform(), bones[0]);
  }
  EXPECT_TRUE(log.Contains("bone not found from Body: ../Armature/Tail"));

  // A destroyed bone reads as none.
  auto* skin = first->Find("Body")->GetComponent<SkinnedMeshRenderer>();
  GameObject::Destroy(first->Find("Armature/Hips/Spine"));
  engine.Step();
  EXPECT_EQ(skin->boneTransforms()[1], nullptr);
  // Hips is the parent of the destroyed Spine and has to stay resolved.
  EXPECT_NE(skin->boneTransforms()[0], nullptr);
}

TEST_F(SkinnedMesh, PathsClimbAndDescend) {
  auto* root = GameObject::Create("Root");
  auto* a = GameObject::Create("A", root);
  auto* b = GameObject::Create("B", a);
  auto* c = GameObject::Create("C", root);
  EXPECT_EQ(SkinnedMeshRenderer::Resolve(b, "../../C"), c);
  EXPECT_EQ(SkinnedMeshRenderer::Resolve(root, "A/B"), b);
  EXPECT_EQ(SkinnedMeshRenderer::Resolve(b, "./.."), a);
  // Root has no parent, so the climb fails before X is looked for.
  EXPECT_EQ(SkinnedMeshRenderer::Resolve(root, "../X"), nullptr);
  // An empty path gives null, not the starting object.
  EXPECT_EQ(SkinnedMeshRenderer::Resolve(root, ""), nullptr);
}

}  // namespace
}  // namespace host
