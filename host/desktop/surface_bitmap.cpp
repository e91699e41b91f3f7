/*
 * Locks an SDL surface, copies its pixels row by row into a tightly packed bitmap, and unlocks it
 * again.
 */
#include "host/desktop/surface_bitmap.h"

#include <algorithm>

namespace host::desktop {

std::optional<image::Bitmap> BitmapOf(SDL_Surface* surface) {
  if (!surface || SDL_LockSurface(surface) != 0) return std::nullopt;
  image::Bitmap out;
  out.width = surface->w;
  out.height = surface->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
  // Rows start pitch bytes apart, which may be more than width * 4, so one block copy could skew
  // the picture.
  for (int y = 0; y < out.height; ++y)
    std::copy_n(px + static_cast<std::size_t>(y) * surface->pitch, out.width * 4,
                &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
  SDL_UnlockSurface(surface);
  return out;
}

}  // namespace host::desktop
