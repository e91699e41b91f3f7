#pragma once
// The desktop's text drawing without SDL types, for tests and tools: the
// lines as drawn and the text's picture.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/image/image.h"
#include "host/ui/draw_list.h"

namespace host::desktop {

class TextRasterizer;

class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Whether a font was found.
  bool ok() const;
  // Characters of each drawn line in visual order (wrapped, truncated,
  // right-to-left lines ordered, Arabic shaped).
  std::vector<std::u32string> VisualLines(const ui::DrawItem& item, float scale = 1);
  // Where each code point of the item's runs is drawn, in its local space.
  std::vector<Rect> CharacterBoxes(const ui::DrawItem& item, float scale = 1);
  // The text's pixels (straight-alpha RGBA), or nothing when it draws nothing.
  std::optional<image::Bitmap> Render(const ui::DrawItem& item, float scale = 1);

 private:
  std::unique_ptr<TextRasterizer> text_;
};

}  // namespace host::desktop
