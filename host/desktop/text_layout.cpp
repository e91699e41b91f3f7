/*
 * Forwards each call to one owned TextRasterizer and copies its rendered surface into a plain
 * bitmap, so callers need no SDL types.
 */
#include "host/desktop/text_layout.h"

#include "host/desktop/sdl_text.h"
#include "host/desktop/surface_bitmap.h"

namespace host::desktop {

TextLayout::TextLayout() : text_(std::make_unique<TextRasterizer>()) {}
// Defined here, where TextRasterizer is complete, because unique_ptr cannot delete a type that is
// only forward declared.
TextLayout::~TextLayout() = default;

bool TextLayout::ok() const {
  return text_->ok();
}

std::vector<std::u32string> TextLayout::VisualLines(const ui::DrawItem& item, float scale) {
  return text_->VisualLines(item, scale);
}

std::vector<Rect> TextLayout::CharacterBoxes(const ui::DrawItem& item, float scale) {
  return text_->CharacterBoxes(item, scale);
}

std::optional<image::Bitmap> TextLayout::Render(const ui::DrawItem& item, float scale) {
  auto image = text_->Render(item, scale, 1);
  if (!image) return std::nullopt;
  return BitmapOf(image->surface.get());
}

}  // namespace host::desktop
