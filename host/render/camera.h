#pragma once
// A camera: a projection (orthographic with a half height, or perspective
// with a vertical field of view), a background colour, a culling mask of
// layers and an optional render target. It looks along its local +z; its
// view is placed by the full 3D transform (Transform3D).
//
// Render draws the camera's view into its target texture through the render
// hook a drawing backend installs. Without a hook, which is the headless
// case, nothing draws objects: Render fills the target with the background
// colour and that is all. Without a target texture the camera draws to the
// screen, which only an installed hook has; headless, Render then does nothing.
//
// Without a target texture the camera's pixel size is the screen's
// (host::ui::Screen), or the target size given to it.
//
// Template properties ({"type": "Camera", ...}), with defaults:
//   "orthographic" false, "orthographicSize" 5, "fieldOfView" 60,
//   "backgroundColor" [0.19, 0.3, 0.47, 0], "cullingMask" -1 (every layer;
//   also a list of layer names), "nearClipPlane" 0.3, "farClipPlane" 1000,
//   "depth" 0, "targetSize" [w, h] (none: the screen's size)
#include <functional>
#include <memory>

#include "host/component.h"
#include "host/math.h"
#include "host/render/render_texture.h"

namespace host {

class Camera : public Component {
 public:
  HOST_COMPONENT(Camera)
  // A clone keeps the target texture and size set by code.
  HOST_PROPERTIES(Camera, Field("orthographic", &Camera::orthographic),
                  Field("orthographicSize", &Camera::orthographicSize),
                  Field("fieldOfView", &Camera::fieldOfView),
                  Field("backgroundColor", &Camera::backgroundColor),
                  Field("cullingMask", &Camera::cullingMask, &Camera::ReadCullingMask),
                  Field("nearClipPlane", &Camera::nearClipPlane),
                  Field("farClipPlane", &Camera::farClipPlane), Field("depth", &Camera::depth),
                  Read("targetSize", &Camera::ReadTargetSize), Kept(&Camera::targetTexture),
                  Kept(&Camera::targetWidth_), Kept(&Camera::targetHeight_))

  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, degrees
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  int cullingMask = -1;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  std::shared_ptr<RenderTexture> targetTexture;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
  }
  // The size drawn to when there is no target texture, in place of the
  // screen's; below 1 is raised to 1. 0 x 0 follows the screen again.
  void SetTargetSize(int width, int height);

  // Whether objects of that layer are drawn by this camera.
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

  // Viewport point (0 to 1 across the view, z = distance in front of the
  // camera) to world space, and back.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;

  void Render();

  // Draws one camera into target (null: the screen). The drawing backend
  // installs one; an empty hook removes it.
  using RenderHook = std::function<void(const Camera& camera, RenderTexture* target)>;
  static void SetRenderHook(RenderHook hook);
  static bool hasRenderHook();

 private:
  // Half width and half height of the view at distance z.
  Vec2 HalfExtent(float z) const;
  // A mask as a number or a list of layer names.
  void ReadCullingMask(const Json& mask);
  void ReadTargetSize(Vec2 size) { SetTargetSize(static_cast<int>(size.x), static_cast<int>(size.y)); }
  int targetWidth_ = 0;  // 0: the screen's
  int targetHeight_ = 0;
};

}  // namespace host
