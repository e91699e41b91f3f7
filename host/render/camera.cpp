/*
 * Converts points between a camera's viewport and the world, and hands drawing to one hook shared
 * by all cameras. Both conversions rest on the view's half extents at a distance, whose width
 * follows from the aspect ratio and so from the pixel size. That size comes from the target
 * texture, else the set target size, else the screen.
 */
#include "host/render/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/log.h"
#include "host/render/layers.h"
#include "host/render/transform_3d.h"
#include "host/resources.h"
#include "host/ui/screen.h"

namespace host {
namespace {

// A function-local static is built on first use, so a hook can be installed even during static
// initialisation.
Camera::RenderHook& Hook() {
  static Camera::RenderHook hook;
  return hook;
}

}  // namespace

void Camera::ReadCullingMask(const Json& m) {
  if (m.is_number_integer()) {
    cullingMask = JsonInt(m, cullingMask);
  } else if (m.is_array()) {
    // A list replaces the old mask: layers 0 and 3 give 1 | 8 = 9, and an empty list sees nothing.
    cullingMask = 0;
    for (const Json& name : m) {
      int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
      if (layer < 0)
        Log::Error("camera culling mask names no layer: " + name.dump());
      else
        cullingMask |= static_cast<int>(1u << layer);
    }
  } else {
    Log::Warning("camera culling mask is not a number or a list of layers: " + m.dump());
  }
}

void Camera::SetTargetSize(int width, int height) {
  if (width == 0 && height == 0) {
    targetWidth_ = targetHeight_ = 0;
    return;
  }
  // Both sizes end up at least 1, so width and height never come from different sources; 0 x 200
  // becomes 1 x 200.
  targetWidth_ = std::max(width, 1);
  targetHeight_ = std::max(height, 1);
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  return targetWidth_ > 0 ? targetWidth_ : std::max(ui::Screen::width(), 1);
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  return targetHeight_ > 0 ? targetHeight_ : std::max(ui::Screen::height(), 1);
}

Vec2 Camera::HalfExtent(float z) const {
  // Dividing by 360 halves the angle and converts it to radians: 60 degrees at z = 10 gives 10 *
  // tan(30°), about 5.77.
  float halfHeight = orthographic ? orthographicSize
                                  : z * std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
  return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec2 half = HalfExtent(v.z);
  Vec3 local{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, v.z};
  if (!gameObject()) return local;
  return Transform3D::Position(transform()) + Transform3D::Rotation(transform()) * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 local = world;
  if (gameObject())
    local =
        Transform3D::Rotation(transform()).Inverse() * (world - Transform3D::Position(transform()));
  Vec2 half = HalfExtent(local.z);
  // In perspective the extents are zero at z = 0, so the centre stands in for a division by zero.
  // Otherwise 5 with a half extent of 10 gives 0.75.
  auto axis = [](float value, float h) { return h == 0 ? 0.5f : (value / h + 1) / 2; };
  return {axis(local.x, half.x), axis(local.y, half.y), local.z};
}

void Camera::Render() {
  if (Hook()) {
    Hook()(*this, targetTexture.get());
    return;
  }
  if (targetTexture) targetTexture->Fill(Color32::From(backgroundColor));
}

void Camera::SetRenderHook(RenderHook hook) {
  Hook() = std::move(hook);
}

bool Camera::hasRenderHook() {
  return static_cast<bool>(Hook());
}

}  // namespace host
