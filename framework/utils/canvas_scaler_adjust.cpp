/*
 * Measures what the camera shows per unit of orthographic size, sets the size that fits both
 * minimums, then measures again for the canvas rectangle.
 */
#include "framework/utils/canvas_scaler_adjust.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"

void CanvasScalerAdjust::OnWake() {
  ResetCamera();
}

void CanvasScalerAdjust::ResetCamera() {
  // A camera set in code wins over the name.
  if (!worldCamera && !worldCameraName.empty())
    if (auto* engine = host::Engine::Instance())
      if (auto* obj = engine->scenes().FindObject(worldCameraName, true))
        worldCamera = obj->GetComponent<host::Camera>();
  host::Camera* camera = worldCamera.get();
  if (!camera) {
    host::Log::Warning("CanvasScalerAdjust on " + name() + ": no world camera");
    return;
  }
  transform().SetLocalScale({Scale, Scale, Scale});

  auto extent = [camera] {
    return (camera->ViewportToWorldPoint({1, 1, 0}) - camera->ViewportToWorldPoint({0, 0, 0})).xy();
  };
  // Canvas units visible per unit of orthographic size: a 720 x 1440 target at Scale 0.01 gives
  // 100 x 200, whatever the starting size.
  const host::Vec2 view = extent() / (camera->orthographicSize * Scale);
  // The negated comparisons turn away NaN along with zero.
  if (!(std::fabs(view.x) > 0) || !(std::fabs(view.y) > 0) || !std::isfinite(view.x) ||
      !std::isfinite(view.y)) {
    host::Log::Warning("CanvasScalerAdjust on " + name() + ": the camera's view has no extent");
    return;
  }
  // For that target 768 / 100 = 7.68 beats 1280 / 200 = 6.4, so both minimums fit.
  camera->orthographicSize = std::max(MinWidth / view.x, MinHeight / view.y);

  const host::Vec2 size = extent() / Scale;
  auto round = [](float v) { return static_cast<float>(static_cast<long long>(v + 0.5f)); };
  if (!transform().isRect()) transform().MakeRect();
  transform().SetSize({round(size.x), round(size.y)});
}
