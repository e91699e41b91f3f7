#pragma once
// Where a renderer's text drawing says its characters land. A renderer that
// draws texts installs one (UiSystem::SetTextMeasurer); texts then take
// their character boxes from it, so hit areas and underlines follow the
// drawn glyphs. Without one, texts estimate their sizes (host/ui/text.h).
#include <vector>

#include "host/math.h"

namespace host::ui {

struct DrawItem;

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // One box per code point of the item's runs, in order, in the item's local
  // space (localRect's), as drawn at `scale` pixels per local unit: x and
  // width from the glyph's advance, y and height those of its line. Lines
  // that truncation cuts off go on below the rectangle; characters that draw
  // nothing (line breaks, spaces where a line breaks) get a box of no width
  // where the previous one ends. Empty when the item cannot be measured.
  virtual std::vector<Rect> CharacterBoxes(const DrawItem& item, float scale) = 0;
};

}  // namespace host::ui
