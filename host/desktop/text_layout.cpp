#include "host/desktop/text_layout.h"

#include <algorithm>

#include "host/desktop/sdl_text.h"

namespace host::desktop {

TextLayout::TextLayout() : text_(std::make_unique<TextRasterizer>()) {}
TextLayout::~TextLayout() = default;

bool TextLayout::ok() const {
  return text_->ok();
}

std::vector<std::u32string> TextLayout::VisualLines(const ui::DrawItem& item, float scale) {
  return text_->VisualLines(item, scale);
}

std::optional<image::Bitmap> TextLayout::Render(const ui::DrawItem& item, float scale) {
  auto image = text_->Render(item, scale, 1);
  if (!image) return std::nullopt;
  SDL_Surface* s = image->surface.get();
  image::Bitmap out;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::copy_n(
        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
        s->w * 4, &out.rgba[static_cast<std::size_t>(y) * s->w * 4]);
  SDL_UnlockSurface(s);
  return out;
}

}  // namespace host::desktop
