/*
 * Checks the camera size and canvas rectangle that result from waking a canvas against cameras of
 * various target sizes. Most tests create the canvas inactive, fill in the fields and then
 * activate it, because the fitting happens on waking. One test instead loads a scene from JSON and
 * lets the component find its camera by name. Unusable cameras are checked through the log.
 */
#include "framework/utils/canvas_scaler_adjust.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/utils/utils_components.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/scene.h"

namespace {

using host::GameObject;
using host::Vec2;

class CanvasFit : public ::testing::Test {
 protected:
  // A canvas woken with the camera as its world camera.
  CanvasScalerAdjust* Wake(GameObject* cameraObject) {
    auto* canvas = GameObject::Create("Canvas");
    // Inactive while the component is added, so that it wakes only after worldCamera is set.
    canvas->SetActive(false);
    auto* adjust = canvas->AddComponent<CanvasScalerAdjust>();
    if (cameraObject) adjust->worldCamera = cameraObject->GetComponent<host::Camera>();
    canvas->SetActive(true);
    return adjust;
  }
  host::Camera* MakeCamera(int width, int height, float size = 5) {
    auto* cam = GameObject::Create("UICamera")->AddComponent<host::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    // A fixed target size gives the camera its aspect without a real screen.
    cam->SetTargetSize(width, height);
    return cam;
  }
  host::Engine engine;
};

TEST_F(CanvasFit, KeepsTheWidthOnTallScreensAndTheHeightOnWideOnes) {
  struct Case {
    int width, height;
    float size;
    Vec2 canvas;
  };
  // The expected size is the larger of the two that each minimum asks for. For 1080 x 1280 one
  // unit of size shows 168.75 x 200 canvas units: the width asks for about 4.55 and the height for
  // 6.4, so 6.4 wins and 1080 units of width are visible.
  const Case cases[] = {
      {720, 1440, 7.68f, {768, 1536}},      // taller than 768:1280: more height shows
      {1080, 1280, 6.4f, {1080, 1280}},     // wider: 1280 in height
      {768, 1280, 6.4f, {768, 1280}},       // exactly the minimum
      {1125, 2436, 8.31488f, {768, 1663}},  // 1662.98 rounds up
      {1080, 2340, 8.32f, {768, 1664}},     // a tall phone
      {1536, 2048, 6.4f, {960, 1280}},      // a tablet
      {1280, 720, 6.4f, {2276, 1280}},      // landscape: 2275.56 rounds up
  };
  for (const Case& c : cases) {
    auto* cam = MakeCamera(c.width, c.height, 3);  // the starting size does not matter
    auto* adjust = Wake(cam->gameObject());
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
    EXPECT_EQ(adjust->transform().size(), c.canvas) << c.width << "x" << c.height;
    EXPECT_EQ(adjust->transform().localScale(), (host::Vec3{0.01f, 0.01f, 0.01f}));
  }
}

TEST_F(CanvasFit, OtherScalesAndMinimums) {
  auto* cam = MakeCamera(1000, 1000);
  auto* canvas = GameObject::Create("Canvas");
  canvas->SetActive(false);
  auto* adjust = canvas->AddComponent<CanvasScalerAdjust>();
  adjust->Scale = 0.5f;
  adjust->MinWidth = 100;
  adjust->MinHeight = 40;
  adjust->worldCamera = cam;
  canvas->SetActive(true);
  // A square view: the width decides, 100 canvas units = 50 world units = 2 x 25.
  EXPECT_NEAR(cam->orthographicSize, 25, 1e-4f);
  EXPECT_EQ(canvas->transform().size(), (Vec2{100, 100}));
}

TEST_F(CanvasFit, FindsItsCameraByNameAndLeavesUnusableOnesAlone) {
  RegisterUtilsComponents();
  // Made before the scene is loaded, since the name is looked up as the canvas wakes.
  MakeCamera(720, 1440);
  engine.scenes().RegisterScene("Ui", host::Json::parse(R"({"objects": [{"name": "Canvas",
      "components": [{"type": "CanvasScalerAdjust", "worldCamera": "UICamera", "Scale": 0.02,
                      "MinWidth": 700, "MinHeight": 1000}]}]})"));
  auto* scene = engine.scenes().LoadAdditive("Ui");
  ASSERT_NE(scene, nullptr);
  auto* adjust = scene->FindObject("Canvas")->GetComponent<CanvasScalerAdjust>();
  ASSERT_NE(adjust->worldCamera.get(), nullptr);
  EXPECT_NEAR(adjust->worldCamera->orthographicSize, 14, 1e-4f);  // 700 x 0.02 / (2 x 0.5)
  // A size of 14 shows 14 x 28 world units, and divided by 0.02 that is 700 x 1400.
  EXPECT_EQ(adjust->transform().size(), (Vec2{700, 1400}));

  host::LogCapture log;
  // Neither a camera nor a name is given, so the component logs and stops.
  Wake(nullptr);
  EXPECT_TRUE(log.Contains("no world camera"));
  auto* perspective = MakeCamera(720, 1280);
  perspective->orthographic = false;
  Wake(perspective->gameObject());
  EXPECT_TRUE(log.Contains("has no extent"));
  // Still the default of MakeCamera: the size is not written when the view has no extent.
  EXPECT_FLOAT_EQ(perspective->orthographicSize, 5);
}

}  // namespace
