#pragma once
// The pixels of an RGBA32 surface as a bitmap, top row first.
#include <SDL.h>

#include <optional>

#include "host/image/image.h"

namespace host::desktop {

// Nothing when the surface cannot be locked.
std::optional<image::Bitmap> BitmapOf(SDL_Surface* surface);

}  // namespace host::desktop
