#pragma once
// Render targets: a pixel buffer a camera renders into (see Camera::Render),
// with a depth buffer size kept for the renderer that may draw into it.
// Pixels are stored row by row from the bottom left.
//
// The active target is the one Texture2D::ReadPixels reads. Temporary
// targets come from a pool: GetTemporary hands out a free one of that size
// (cleared to transparent black) or makes one; ReleaseTemporary gives it
// back. The active target and the pool belong to the running engine.
#include <memory>
#include <vector>

#include "host/render/color32.h"

namespace host {

class RenderTexture {
 public:
  // Sizes below 1 are raised to 1.
  RenderTexture(int width, int height, int depth = 24);

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }

  // Rows from the bottom left; transparent black outside the target.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);
  const std::vector<Color32>& pixels() const { return pixels_; }

  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  // Temporary targets handed out and not yet released.
  static int temporaryInUse();

  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

 private:
  int width_, height_, depth_;
  std::vector<Color32> pixels_;
};

}  // namespace host
