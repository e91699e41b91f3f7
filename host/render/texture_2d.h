#pragma once
// A texture whose pixels the program reads and writes: the result of reading
// a render target back (ReadPixels from the active target). Pixels are
// stored row by row from the bottom left as 8-bit channels whatever the
// format; a format without alpha keeps alpha at 255. Apply marks the pixels
// changed for a renderer that uploads them.
#include <vector>

#include "host/math.h"
#include "host/render/color32.h"

namespace host {

enum class TextureFormat { ARGB32, RGBA32, RGB24 };

class Texture2D {
 public:
  // Sizes below 1 are raised to 1; the pixels start transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
            bool mipChain = true);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  // 1 without a mip chain, else one level per halving down to 1 x 1.
  int mipmapCount() const { return mipmapCount_; }

  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  const std::vector<Color32>& GetPixels32() const { return pixels_; }

  // Copies the rectangle source (pixels, from the bottom left) of the active
  // render target into this texture with its lower-left corner at (destX,
  // destY). Parts outside either are skipped with a log line; nothing is
  // read when no target is active.
  void ReadPixels(Rect source, int destX, int destY);
  void Apply() { ++version_; }
  int version() const { return version_; }

 private:
  int width_, height_;
  TextureFormat format_;
  int mipmapCount_;
  std::vector<Color32> pixels_;
  int version_ = 0;
};

}  // namespace host
