/*
 * Keeps a bounds-checked pixel array in memory and fills it from the active render target.
 * ReadPixels goes through SetPixel, so the alpha rule for RGB24 holds for copied pixels as well as
 * for single writes.
 */
#include "host/render/texture_2d.h"

#include <algorithm>
#include <cmath>

#include "host/log.h"
#include "host/render/render_texture.h"

namespace host {

// The clamped sizes are initialised first because the mip count and the pixel array are computed
// from them. A 5 x 3 texture gets log2(5) cut to 2, plus 1, so 3 levels.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      mipmapCount_(mipChain ? static_cast<int>(std::log2(std::max(width_, height_))) + 1 : 1),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Color32 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (format_ == TextureFormat::RGB24) c.a = 255;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  auto target = RenderTexture::active();
  if (!target) {
    Log::Error("ReadPixels with no active render target");
    return;
  }
  // The corner is floored, so -0.5 becomes -1 and not 0; the size is cut, so 3.9 becomes 3.
  const int sx = static_cast<int>(std::floor(source.x));
  const int sy = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(source.width);
  const int h = static_cast<int>(source.height);
  bool clipped = false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int fx = sx + x, fy = sy + y, tx = destX + x, ty = destY + y;
      if (fx < 0 || fy < 0 || fx >= target->width() || fy >= target->height() || tx < 0 || ty < 0 ||
          tx >= width_ || ty >= height_) {
        // Only noted here, so that a large overlap gives one warning instead of one per pixel.
        clipped = true;
        continue;
      }
      SetPixel(tx, ty, target->GetPixel(fx, fy));
    }
  if (clipped) Log::Warning("ReadPixels: part of the rectangle lies outside a texture");
}

}  // namespace host
