#pragma once
// Text in the object's rectangle. Sizes are estimates (real glyph shaping is
// the renderer's): every character advances kAdvance x the font size
// (kWideAdvance for full-width scripts), lines are kLineHeight x the font size
// x the line spacing, and "\n" breaks a line. With wrapping on, lines also
// break at spaces (or anywhere in full-width text) to fit the width. The
// character boxes come from the renderer instead when it measures texts.
//
// Colour markup, when rich text is on: <color=#rrggbb>..</color> (also
// #rrggbbaa and a few names: red, green, blue, white, black, yellow, cyan,
// magenta, grey, orange), <b>..</b>, <i>..</i>, <size=N>..</size>. A tag that
// does not parse stays as text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui/graphic.h"

namespace host::ui {

struct TextRun {
  std::string text;
  Color color;           // the markup colour when colored, else the text's colour
  bool colored = false;  // the run carries its own colour
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the text's font size
  bool operator==(const TextRun&) const = default;
};

// Runs of the text between tags; colours of uncoloured runs are white.
std::vector<TextRun> ParseMarkup(std::string_view text);

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  HOST_COMPONENT(Text)
  GraphicKind graphicKind() const override { return GraphicKind::Text; }
  static constexpr float kAdvance = 0.5f;
  static constexpr float kWideAdvance = 1.0f;
  static constexpr float kLineHeight = 1.2f;

  // The parsed runs follow the text; clones keep them.
  HOST_PROPERTIES(
      Text, Graphic::Properties(), Field("text", &Text::text_, &Text::SetText),
      Field("fontSize", &Text::fontSize_), Field("font", &Text::font_),
      Enum("fontStyle", &Text::fontStyle_,
           {{"Normal", FontStyle::Normal},
            {"Bold", FontStyle::Bold},
            {"Italic", FontStyle::Italic},
            {"BoldAndItalic", FontStyle::BoldAndItalic}}),
      Field("alignment", &Text::alignment_),
      Field("richText", &Text::richText_, &Text::SetRichText),
      Field("lineSpacing", &Text::lineSpacing_),
      Enum("horizontalOverflow", &Text::hWrap_,
           {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}}),
      Enum("verticalOverflow", &Text::vWrap_,
           {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}}),
      Field("rightToLeft", &Text::rightToLeft_), Kept(&Text::plain_), Kept(&Text::parsed_))

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { Set(fontSize_, s); }
  const std::string& font() const { return font_; }
  void SetFont(std::string f) { Set(font_, std::move(f)); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { Set(fontStyle_, s); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { Set(alignment_, a); }
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { Set(lineSpacing_, s); }
  HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { Set(hWrap_, m); }
  VerticalWrapMode verticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrapMode m) { Set(vWrap_, m); }
  // Right-to-left script: the renderer shapes and mirrors it.
  bool rightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool on) { Set(rightToLeft_, on); }

  // The runs to draw, each with its final colour (markup or this text's);
  // kept until the text, its colour or its style change.
  const std::vector<TextRun>& runs() const;
  // Grows whenever runs() would give something new.
  std::uint64_t runsRevision() const;
  // The text without markup.
  const std::string& plainText() const { return plain_; }

  // Width of the longest line without wrapping; height of the lines as
  // wrapped to the current width.
  float preferredWidth() const;
  float preferredHeight() const;
  std::optional<Vec2> preferredSize() const override;
  // The plain text broken into lines for a width (<= 0: no wrapping).
  std::vector<std::string> Lines(float width) const;
  // One box per code point of plainText() in the object's local rectangle
  // space (line breaks get empty boxes), for link hit areas and underlines:
  // where the renderer draws them when it measures texts (TextMeasurer),
  // else estimated.
  std::vector<Rect> CharacterBoxes() const;

 private:
  struct Glyph {
    std::string utf8;
    float advance;
    bool breakAfter;  // a line may break after it
    bool newline;
    bool space;
  };
  const std::vector<Glyph>& Glyphs() const;
  std::vector<std::vector<int>> LineGlyphs(const std::vector<Glyph>& g, float width) const;
  float WrapWidth() const;
  void Reparse();
  // The boxes from the engine's TextMeasurer; empty without one.
  std::vector<Rect> MeasuredBoxes() const;

  // Glyphs of the plain text, for the font size they were measured at.
  mutable std::vector<Glyph> glyphs_;
  mutable int glyphsSize_ = -1;
  // Measurements of those glyphs: the unwrapped width, and the line count
  // for the last wrap width asked.
  mutable float widthCache_ = -1;
  mutable float linesWidth_ = -2;
  mutable std::size_t linesCache_ = 0;
  std::string text_;
  std::string plain_;
  std::vector<TextRun> parsed_;
  // runs() as last built, with the colour and style it was built for.
  mutable std::vector<TextRun> runs_;
  mutable std::uint64_t runsRevision_ = 0;
  mutable bool runsStale_ = true;
  mutable Color runsColor_;
  mutable FontStyle runsStyle_ = FontStyle::Normal;
  int fontSize_ = 14;
  std::string font_;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  float lineSpacing_ = 1;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
  bool rightToLeft_ = false;
};

}  // namespace host::ui
