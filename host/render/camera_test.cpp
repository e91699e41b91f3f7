/*
 * Checks how a camera picks its pixel size, converts between viewport and world space, and hands
 * its target to either the fallback fill or an installed hook, then covers the render targets and
 * textures around it. Each test constructs its own Engine first, because the screen size, layer
 * names, active target and temporary pool are used through the running engine. Expected values are
 * small enough to work out by hand. Log output is checked through a LogCapture created before the
 * call that should write the message.
 */
#include "host/render/camera.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/render/layers.h"
#include "host/render/register.h"
#include "host/render/texture_2d.h"
#include "host/resources.h"
#include "host/testing/test_support.h"
#include "host/ui/screen.h"

namespace host {
namespace {

// The stray pixel written before the second Render shows that the fill covers the whole target.
// The green channel also checks the rounding: 0.5 * 255 = 127.5, which becomes 128.
TEST(Camera, WithoutARendererFillsItsTargetWithTheBackground) {
  Engine engine;
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->backgroundColor = {1, 0.5f, 0, 1};
  cam->Render();  // no target: headless there is no screen to draw to
  cam->targetTexture = std::make_shared<RenderTexture>(4, 3);
  cam->targetTexture->SetPixel(2, 1, {9, 9, 9, 9});
  cam->Render();
  for (const Color32& p : cam->targetTexture->pixels()) EXPECT_EQ(p, (Color32{255, 128, 0, 255}));
  EXPECT_EQ(cam->pixelWidth(), 4);
  EXPECT_EQ(cam->pixelHeight(), 3);
}

// The hook receives the camera and its target, and it is called even when the target is null, so a
// renderer has to handle both cases.
TEST(Camera, AnInstalledRendererDrawsInstead) {
  Engine engine;
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->targetTexture = std::make_shared<RenderTexture>(2, 2);
  std::vector<RenderTexture*> drawn;
  Camera::SetRenderHook([&](const Camera& c, RenderTexture* target) {
    EXPECT_EQ(&c, cam);
    drawn.push_back(target);
    if (target) target->SetPixel(1, 0, {1, 2, 3, 4});
  });
  EXPECT_TRUE(Camera::hasRenderHook());
  cam->Render();
  // This second owner keeps the texture alive after the camera lets go of it, so the pointer and
  // pixels can still be compared below.
  auto target = cam->targetTexture;
  cam->targetTexture.reset();
  cam->Render();
  // The hook is static and captures locals of this test by reference, so it must be removed before
  // they go out of scope.
  Camera::SetRenderHook({});
  EXPECT_FALSE(Camera::hasRenderHook());
  EXPECT_EQ(drawn, (std::vector<RenderTexture*>{target.get(), nullptr}));
  EXPECT_EQ(target->GetPixel(1, 0), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(target->GetPixel(0, 0), Color32{});  // not cleared by the host
}

// The size comes from the target texture first, then from SetTargetSize, then from the screen. A
// size of (0, 0) returns the camera to the screen size, while the negative height given next to a
// positive width is raised to 1.
TEST(Camera, ItsPixelSizeIsTheScreensUnlessGivenOne) {
  Engine engine;
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  ui::Screen::SetResolution(1080, 2400);
  EXPECT_EQ(cam->pixelWidth(), 1080);
  EXPECT_EQ(cam->pixelHeight(), 2400);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.45f);
  cam->SetTargetSize(300, -5);
  EXPECT_EQ(cam->pixelWidth(), 300);
  EXPECT_EQ(cam->pixelHeight(), 1);
  cam->targetTexture = std::make_shared<RenderTexture>(64, 32);
  EXPECT_EQ(cam->pixelWidth(), 64);
  cam->targetTexture.reset();
  cam->SetTargetSize(0, 0);
  EXPECT_EQ(cam->pixelHeight(), 2400);
}

// orthographicSize is half the visible height. With size 4 and aspect 600 / 1200 = 0.5 the view
// reaches 4 units up and 2 units sideways from the camera, so viewport (1, 1) lies at (10 + 2, 20
// + 4). The z of a viewport point is the distance in front of the camera, not a world z.
TEST(Camera, ViewportPointsOfBothProjections) {
  Engine engine;
  auto* obj = GameObject::Create("Cam");
  obj->transform().SetLocalPosition({10, 20, -10});
  auto* cam = obj->AddComponent<Camera>();
  cam->SetTargetSize(600, 1200);
  cam->orthographic = true;
  cam->orthographicSize = 4;
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  EXPECT_VEC3_NEAR(Vec3(12, 24, -10), cam->ViewportToWorldPoint({1, 1, 0}), 1e-4f);
  EXPECT_VEC3_NEAR(Vec3(8, 16, -5), cam->ViewportToWorldPoint({0, 0, 5}), 1e-4f);
  // The point is 1 right of and 2 below the camera: (1 / 2 + 1) / 2 = 0.75 and (-2 / 4 + 1) / 2 =
  // 0.25, at depth -7 + 10 = 3.
  EXPECT_VEC3_NEAR(Vec3(0.75f, 0.25f, 3), cam->WorldToViewportPoint({11, 18, -7}), 1e-4f);

  cam->orthographic = false;
  cam->fieldOfView = 90;  // half height = distance
  EXPECT_VEC3_NEAR(Vec3(10 + 5, 20 + 10, 0), cam->ViewportToWorldPoint({1, 1, 10}), 1e-3f);
  EXPECT_VEC3_NEAR(Vec3(0.5f, 0.5f, 10), cam->WorldToViewportPoint({10, 20, 0}), 1e-4f);

  // A camera turned half round about y looks along world -z, its right is world -x.
  obj->transform().SetLocalEulerAngles({0, 180, 0});
  cam->orthographic = true;
  // Right is now world -x and forward is world -z, which gives 10 - 2 = 8 and -10 - 1 = -11, while
  // y is still 20 + 4.
  EXPECT_VEC3_NEAR(Vec3(8, 24, -11), cam->ViewportToWorldPoint({1, 1, 1}), 1e-4f);
}

TEST(Camera, ReadsItsTemplatePropertiesAndCullsByLayer) {
  Engine engine;
  LogCapture log;
  RegisterRenderComponents();
  RegisterRenderComponents();
  // The name has to exist before the tree is built, since the mask in the template refers to
  // layers by name.
  Layers::Define(8, "Characters");
  auto tree = BuildObjectTree(Json::parse(R"({"name": "Cam", "components": [{"type": "Camera",
      "orthographic": true, "orthographicSize": 6.4, "fieldOfView": 50,
      "backgroundColor": [0, 0, 1, 1], "cullingMask": ["UI", "Characters", "Nope"],
      "targetSize": [768, 1280], "depth": 2}]})"),
                              "test");
  auto* cam = tree->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.4f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
  EXPECT_EQ(cam->backgroundColor, (Color{0, 0, 1, 1}));
  // Bits 5 and 8 are set. The unknown name adds no bit and is only logged, so the other names in
  // the list still count.
  EXPECT_EQ(cam->cullingMask, (1 << 5) | (1 << 8));
  EXPECT_TRUE(log.ContainsError("culling mask names no layer: \"Nope\""));
  EXPECT_EQ(cam->pixelWidth(), 768);
  EXPECT_EQ(cam->pixelHeight(), 1280);
  EXPECT_TRUE(cam->Sees(5));
  EXPECT_FALSE(cam->Sees(0));
  // Valid layers end at 31, so 32 must give false and not wrap round to some bit of the mask.
  EXPECT_FALSE(cam->Sees(32));
  EXPECT_TRUE(Camera{}.Sees(31));  // every layer by default
  EXPECT_TRUE(ComponentRegistry::Has("Renderer"));
  EXPECT_TRUE(ComponentRegistry::Has("SkinnedMeshRenderer"));
}

// A second request gets another texture while the first is still in use. Only after the release is
// the same object handed out again, with its old pixel wiped.
TEST(RenderTargets, TemporaryTargetsComeFromAPoolOfTheEngine) {
  Engine engine;
  auto a = RenderTexture::GetTemporary(8, 4, 24);
  a->SetPixel(0, 0, {1, 1, 1, 1});
  auto b = RenderTexture::GetTemporary(8, 4, 24);
  EXPECT_NE(a, b);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 2);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 1);
  auto c = RenderTexture::GetTemporary(8, 4, 24);
  EXPECT_EQ(c, a);                          // reused,
  EXPECT_EQ(c->GetPixel(0, 0), Color32{});  // cleared
  // Width and height must match separately; 4 by 8 has as many pixels as 8 by 4 but cannot reuse
  // it.
  EXPECT_NE(RenderTexture::GetTemporary(4, 8, 24), a);
  LogCapture log;
  RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(1, 1));
  EXPECT_TRUE(log.Contains("not a temporary one"));
}

TEST(RenderTargets, ReadPixelsCopiesARectangleOfTheActiveTarget) {
  Engine engine;
  auto target = std::make_shared<RenderTexture>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      target->SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 7});
  Texture2D tex(3, 3, TextureFormat::RGB24, false);
  EXPECT_EQ(tex.mipmapCount(), 1);
  // The longer side decides the number of levels: 16, 8, 4, 2, 1 makes five.
  EXPECT_EQ(Texture2D(16, 4).mipmapCount(), 5);

  LogCapture log;
  tex.ReadPixels({0, 0, 2, 2}, 0, 0);
  EXPECT_TRUE(log.ContainsError("no active render target"));
  EXPECT_EQ(tex.GetPixel(0, 0), Color32{});

  RenderTexture::SetActive(target);
  // The rectangle starts at (2, 1) in the target and lands at (1, 0) in the texture, so texture
  // pixel (2, 1) comes from target pixel (3, 2). Texture pixel (0, 0) lies outside the destination
  // and stays as it was.
  tex.ReadPixels({2, 1, 2, 2}, 1, 0);
  EXPECT_EQ(tex.GetPixel(1, 0), (Color32{2, 1, 0, 255}));  // no alpha in RGB24
  EXPECT_EQ(tex.GetPixel(2, 1), (Color32{3, 2, 0, 255}));
  EXPECT_EQ(tex.GetPixel(0, 0), Color32{});
  // Only (3, 3) of this rectangle is inside the 4 by 4 target; that pixel is still copied and the
  // rest is reported.
  tex.ReadPixels({3, 3, 2, 2}, 0, 0);  // partly outside the target
  EXPECT_EQ(tex.GetPixel(0, 0), (Color32{3, 3, 0, 255}));
  EXPECT_TRUE(log.Contains("outside"));
  int before = tex.version();
  tex.Apply();
  EXPECT_EQ(tex.version(), before + 1);
}

}  // namespace
}  // namespace host
