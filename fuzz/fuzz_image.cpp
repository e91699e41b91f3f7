// Image files (PNG, JPEG) along the game's own path: a texture whose PNG
// header is read at once and whose pixels are decoded on first read (as
// assets load), a downloaded file decoded at once, its pixels read back, and
// the PNG the game writes of them (screenshots) decoding to the same pixels.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/image/image.h"
#include "host/ui/sprite.h"

namespace {

void CheckShape(const host::ui::Texture& texture) {
  const auto& rgba = texture.pixels();
  const auto pixels = static_cast<std::size_t>(texture.width()) * texture.height() * 4;
  if (texture.width() <= 0 || texture.height() <= 0 || rgba.size() != pixels) std::abort();
  (void)texture.GetPixel(0, 0);
  (void)texture.GetPixel(texture.width() - 1, texture.height() - 1);
  (void)texture.GetPixel(texture.width(), -1);  // outside: clear
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto texture = host::ui::Texture::FromBytesWhenRead(fuzz::Text(data, size), "fuzz.png")) {
    CheckShape(*texture);  // a body that does not decode reads as transparent
    auto sprite = host::ui::Sprite::Create(texture);
    (void)sprite;
  }
  auto decoded = host::ui::Texture::FromBytes(bytes, "fuzz");
  if (!decoded) return 0;
  CheckShape(*decoded);
  if (static_cast<std::size_t>(decoded->width()) * decoded->height() > (1u << 20)) return 0;
  host::image::Bitmap bitmap{decoded->width(), decoded->height(), decoded->pixels()};
  auto png = host::image::EncodePng(bitmap);
  if (!png) std::abort();  // every decoded image can be written
  auto again = host::image::Decode(*png);
  if (!again || again->width != bitmap.width || again->height != bitmap.height ||
      again->rgba != bitmap.rgba) {
    std::abort();  // what the game writes reads back the same
  }
  return 0;
}
