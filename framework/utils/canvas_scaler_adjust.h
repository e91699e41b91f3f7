#pragma once
// Fits an orthographic camera and a world-space canvas when the canvas
// wakes, so that at least MinWidth x MinHeight canvas units are visible:
// the canvas is scaled to Scale world units per canvas unit, the camera's
// orthographic size grows until both minimums fit, and the canvas rectangle
// takes the size of the whole view.
//
// The world camera is the canvas's: set worldCamera in code, or name the
// camera's object in the template ({"type": "CanvasScalerAdjust",
// "worldCamera": "UICamera", "Scale": 0.01, "MinWidth": 768, "MinHeight": 1280}),
// looked up in the loaded scenes when the canvas wakes.
#include <string>

#include "host/component.h"
#include "host/handle.h"
#include "host/render/camera.h"

class CanvasScalerAdjust : public host::Component {
 public:
  HOST_COMPONENT(CanvasScalerAdjust)
  HOST_PROPERTIES(CanvasScalerAdjust, host::Field("Scale", &CanvasScalerAdjust::Scale),
                  host::Field("MinWidth", &CanvasScalerAdjust::MinWidth),
                  host::Field("MinHeight", &CanvasScalerAdjust::MinHeight),
                  host::Field("worldCamera", &CanvasScalerAdjust::worldCameraName),
                  host::Kept(&CanvasScalerAdjust::worldCamera))
  void OnWake() override;

  float Scale = 0.01f;  // world units per canvas unit
  float MinWidth = 768;
  float MinHeight = 1280;
  host::Handle<host::Camera> worldCamera;
  std::string worldCameraName;

  // A camera whose view has no extent (a perspective camera, a zero size)
  // is left alone with a log line.
  void ResetCamera();
};
