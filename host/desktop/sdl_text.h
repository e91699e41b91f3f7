#pragma once
// Text of the draw list rasterized with SDL2_ttf: runs in their colours,
// wrapped at spaces (anywhere in full-width text) to the element's width,
// aligned in its rectangle, right-to-left lines ordered and Arabic shaped
// with fribidi, and characters the first font lacks drawn from the next one
// that has them (Noto Sans CJK for Latin and Chinese, DejaVu Sans for the
// rest; a font file the application names comes first).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "host/math.h"
#include "host/ui/draw_list.h"
#include "host/ui/text_measurer.h"

namespace host::desktop {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A rasterized text: straight-alpha RGBA pixels and the rectangle of the
// element's local space they cover.
struct TextImage {
  SurfacePtr surface;
  Rect local;
};

class TextRasterizer : public ui::TextMeasurer {
 public:
  // fontFile, when not empty, is tried before the shipped and system fonts.
  // Fonts are looked for the first time a text is laid out (or ok() or
  // fontFiles() asks), so a run that draws no text opens none.
  explicit TextRasterizer(const std::string& fontFile = {});
  ~TextRasterizer() override;
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // False when no font could be opened (texts are then not drawn).
  bool ok() const {
    Discover();
    return !regular_.empty();
  }
  const std::vector<std::string>& fontFiles() const {
    Discover();
    return fontNames_;
  }

  // The item's text at `scale` pixels per local unit. The runs' alpha is
  // divided by alphaBase, which the caller applies when drawing, so that a
  // fading text keeps its image. Null when there is nothing to draw.
  std::unique_ptr<TextImage> Render(const ui::DrawItem& item, float scale, float alphaBase);
  // The lines as they are drawn, characters in visual order (after
  // wrapping, truncation, right-to-left ordering and Arabic shaping).
  std::vector<std::u32string> VisualLines(const ui::DrawItem& item, float scale);
  // Where each character of the item's runs is drawn (ui::TextMeasurer).
  std::vector<Rect> CharacterBoxes(const ui::DrawItem& item, float scale) override;
  // What Render's result depends on.
  static std::string Key(const ui::DrawItem& item, float scale, float alphaBase);

  // Drops fonts not used since the last call.
  void Trim();
  // Font faces open now: at most one per font file, whatever the sizes.
  std::size_t openFaces() const { return fonts_.size(); }

 private:
  struct FontFile {
    std::string path;
    long index = 0;
  };
  // A font file's one open face at a size and style (set when it is used).
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0;
    int style = 0;
    explicit operator bool() const { return font != nullptr; }
    bool operator==(const Face&) const = default;
  };
  struct Glyph {
    char32_t cp;
    int run;
    Face font;
    float advance;
    int index;  // of the code point in the runs' text
  };
  struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;
    float height = 0;
    float ascent = 0;
  };

  // Finds the font files and the faces to use in them, once.
  void Discover() const;
  std::vector<Line> Layout(const ui::DrawItem& item, float scale, std::vector<int>& runPx);
  Face Font(std::size_t chainIndex, bool bold, int style, int px);
  Face FontFor(char32_t cp, bool bold, int style, int px);
  // The face's font set to its size and style.
  TTF_Font* Use(const Face& face);
  float Advance(const Face& face, char32_t cp);
  void Reorder(Line& line, bool rightToLeft, const std::vector<ui::TextRun>& runs,
               const std::vector<int>& runPx);

  std::string fontFile_;
  mutable bool discovered_ = false;
  mutable std::vector<FontFile> regular_, bold_;
  mutable std::vector<std::string> fontNames_;
  // One open face per font file of a chain (the regular or the bold one),
  // shared by every size and style: a face of a large font holds megabytes.
  using FontKey = std::tuple<std::size_t, bool>;
  struct OpenFont {
    TTF_Font* font;
    bool used;
    int px, style;  // what the face is set to now
  };
  std::map<FontKey, OpenFont> fonts_;
  std::unordered_map<TTF_Font*, OpenFont*> openByFont_;
  // Advances by font, of a character at a size and style.
  std::unordered_map<TTF_Font*, std::unordered_map<std::uint64_t, float>> advances_;
  mutable bool ttfStarted_ = false;
};

}  // namespace host::desktop
