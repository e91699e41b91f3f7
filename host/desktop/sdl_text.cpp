/*
 * Turns the text runs of a draw item into placed glyphs and blends them into one RGBA surface.
 * Layout does the work that Render, VisualLines and CharacterBoxes share: it decodes the runs,
 * picks a face and an advance for each character, wraps in logical order, then reorders and
 * measures the lines, so the three agree on where a character goes. One open font serves every
 * size and style asked of its file, so a Face is only a request, and Use must apply it before
 * anything that depends on size is measured or drawn. Trim closes fonts between uses, so a Face
 * must not be kept across it.
 */
#include "host/desktop/sdl_text.h"
#include "host/ascii.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "host/assets_path.h"
#include "host/log.h"
#include "host/ui/text.h"

namespace host::desktop {
namespace {

// Bounds each side of an image in pixels, so the largest surface takes 4096 * 4096 * 4 bytes, or
// 64 MiB.
constexpr int kMaxSide = 4096;

// Malformed input never stops the decoding: a bad lead byte gives one U+FFFD and reading resumes
// at the very next byte. The cut-off pair E4 B8 therefore gives two of them, one for each byte.
// Layout and CharacterBoxes both number characters by this output, so a change in how many it
// yields affects both alike.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if ((c >> 5) == 6) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The last byte of the sequence is at i + extra, so this rejects a sequence cut off by the end
    // of the string before the loop reads past it.
    bool bad = i + extra >= s.size();
    for (int k = 1; !bad && k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) bad = true;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogates and values above U+10FFFF are not characters, even when their bytes are well
    // formed.
    if (bad || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The reverse of DecodeUtf8, used to hand a piece of a line to SDL_ttf. U+4E2D becomes E4 B8 AD:
// the top 4 bits, then two groups of 6. It does not check cp.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Full-width scripts break between any two characters.
bool IsWide(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x3FFFF);
}

// The ideographic space U+3000 is also in the ranges of IsWide, so it counts both as a space to
// trim and as a place to break.
bool IsSpace(char32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// The face of a collection whose family names simplified Chinese, else the
// first face; -1 when no face opens.
long ChineseFace(const std::string& path) {
  long first = -1;
  // Faces of a collection are numbered from 0 without gaps, so the first index that fails to open
  // ends the search. At most 16 are tried.
  for (long i = 0; i < 16; ++i) {
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 12, i);
    if (!f) break;
    if (first < 0) first = i;
    const char* family = TTF_FontFaceFamilyName(f);
    bool sc = family && std::string(family).find(" SC") != std::string::npos;
    TTF_CloseFont(f);
    if (sc) return i;
  }
  return first;
}

}  // namespace

TextRasterizer::TextRasterizer(const std::string& fontFile) : fontFile_(fontFile) {}

void TextRasterizer::Discover() const {
  if (discovered_) return;
  // Set before the work, so a failed start or an empty search is not tried again for each text;
  // the chains then stay empty and ok() stays false.
  discovered_ = true;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log::Error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
      return;
    }
    // Remembers that this object started SDL_ttf, so that the destructor does not shut down a
    // library that somebody else initialised.
    ttfStarted_ = true;
  }
  namespace fs = std::filesystem;
  // Appends a file to a chain if it exists and opens. The order of the calls is the order in which
  // fonts are tried, and a file already in the chain keeps its earlier, higher place. Missing
  // files are passed over silently, which lets the fixed system paths below be listed without a
  // check.
  auto add = [&](std::vector<FontFile>& chain, const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;
    for (auto& f : chain)
      if (f.path == file.string()) return;
    FontFile ff{file.string(), 0};
    if (AsciiLower(file.extension().string()) == ".ttc") {
      // The face found has opened: no need to try it again.
      ff.index = ChineseFace(ff.path);
      if (ff.index < 0) return;
    } else {
      TTF_Font* probe = TTF_OpenFontIndex(ff.path.c_str(), 12, ff.index);
      if (!probe) return;
      TTF_CloseFont(probe);
    }
    chain.push_back(ff);
  };
  if (!fontFile_.empty()) add(regular_, fontFile_);
  std::error_code ec;
  fs::path shipped = AssetsRoot() / "Fonts";
  if (fs::is_directory(shipped, ec)) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(shipped, ec)) {
      auto ext = AsciiLower(e.path().extension().string());
      if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") files.push_back(e.path());
    }
    // Directory order is unspecified; sorting keeps the priority of the shipped fonts, and so the
    // look of the text, the same on every machine.
    std::sort(files.begin(), files.end());
    for (auto& f : files)
      add(AsciiLower(f.filename().string()).find("bold") != std::string::npos ? bold_ : regular_,
          f);
  }
  const fs::path noto = "/usr/share/fonts/opentype/noto";
  const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
  add(regular_, noto / "NotoSansCJK-Regular.ttc");
  add(regular_, dejavu / "DejaVuSans.ttf");
  add(bold_, noto / "NotoSansCJK-Bold.ttc");
  add(bold_, dejavu / "DejaVuSans-Bold.ttf");
  // A bold font alone does not prevent this search, because ok() and the line metrics rest on the
  // regular chain. It ends at the first font that opens.
  if (regular_.empty()) {
    // Any font of the system, so that text shows at all.
    for (const char* dir : {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype"}) {
      if (!fs::is_directory(dir, ec)) continue;
      for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        auto ext = AsciiLower(e.path().extension().string());
        if (ext == ".ttf" || ext == ".otf") add(regular_, e.path());
        if (!regular_.empty()) break;
      }
      if (!regular_.empty()) break;
    }
  }
  for (auto& f : regular_) fontNames_.push_back(f.path);
  if (regular_.empty()) Log::Error("text: no font found; texts are not drawn");
}

TextRasterizer::~TextRasterizer() {
  // The fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

void TextRasterizer::Trim() {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (!it->second.used) {
      // Both maps are keyed by the font's address, which a font opened later may get again.
      // Leaving the entries would give that font the advances of this one.
      advances_.erase(it->second.font);
      openByFont_.erase(it->second.font);
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      // Clears the mark for the next round: the font survives the next Trim only if Font returns
      // it again before then.
      it->second.used = false;
      ++it;
    }
  }
}

// Returns the face for one place in a chain, opening its file on first use; the result is empty
// past the end of the chain or when the file does not open. Bold uses the bold chain if there is
// one, else the regular font with SDL_ttf's synthetic bold style.
TextRasterizer::Face TextRasterizer::Font(std::size_t chainIndex, bool bold, int style, int px) {
  bool ownBold = bold && !bold_.empty();
  const auto& chain = ownBold ? bold_ : regular_;
  if (chainIndex >= chain.size()) return {};
  // The upper limit also keeps px within the 10 bits that the key in Advance leaves for it.
  px = std::clamp(px, 1, 512);
  if (bold && !ownBold) style |= TTF_STYLE_BOLD;
  // Size and style are left out of the key on purpose: requests at 20 and 30 pixels get the same
  // font with different px, and the font itself is changed only by Use.
  FontKey key{chainIndex, ownBold};
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.used = true;
    return {it->second.font, px, style};
  }
  const auto& file = chain[chainIndex];
  TTF_Font* f = TTF_OpenFontIndex(file.path.c_str(), px, file.index);
  if (!f) return {};
  TTF_SetFontStyle(f, style);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  auto& open = fonts_[key] = {f, true, px, style};
  // Entries of a std::map do not move when others are added or removed, so this pointer holds
  // until Trim erases the entry.
  openByFont_[f] = &open;
  return {f, px, style};
}

TTF_Font* TextRasterizer::Use(const Face& face) {
  if (!face) return nullptr;
  auto it = openByFont_.find(face.font);
  if (it == openByFont_.end()) return nullptr;
  OpenFont& open = *it->second;
  // The font is touched only on a real change, since setting the size makes SDL_ttf drop the
  // glyphs it has cached.
  if (open.px != face.px) {
    TTF_SetFontSize(face.font, face.px);
    open.px = face.px;
  }
  if (open.style != face.style) {
    TTF_SetFontStyle(face.font, face.style);
    open.style = face.style;
  }
  return face.font;
}

// Walks one chain, bold or regular, and takes the first font that has the character. If none has
// it, the first font that opened is returned, so the character still gets a width and a
// missing-glyph mark. The result is empty only when no font of the chain opens.
TextRasterizer::Face TextRasterizer::FontFor(char32_t cp, bool bold, int style, int px) {
  std::size_t n = (bold && !bold_.empty()) ? bold_.size() : regular_.size();
  Face first;
  for (std::size_t i = 0; i < n; ++i) {
    Face f = Font(i, bold, style, px);
    if (!f) continue;
    if (!first) first = f;
    if (cp < 0x20 || TTF_GlyphIsProvided32(f.font, cp)) return f;
  }
  return first;
}

float TextRasterizer::Advance(const Face& face, char32_t cp) {
  if (!face) return 0;
  auto& cache = advances_[face.font];
  // Packs three values without overlap: a code point needs 21 bits, px at most 10 more from bit
  // 21, and the style starts at bit 32. For 'A' at 20 pixels in style 2 the key is 65 | 20 << 21 |
  // 2 << 32.
  const std::uint64_t key = static_cast<std::uint64_t>(cp) |
                            static_cast<std::uint64_t>(face.px) << 21 |
                            static_cast<std::uint64_t>(face.style) << 32;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // A character without metrics takes no width, and that 0 is cached as well, so it is not asked
  // for again.
  if (TTF_GlyphMetrics32(Use(face), cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
  cache[key] = static_cast<float>(advance);
  return static_cast<float>(advance);
}

void TextRasterizer::Reorder(Line& line, bool rightToLeft, const std::vector<ui::TextRun>& runs,
                             const std::vector<int>& runPx) {
  // Pure left-to-right lines skip fribidi and keep the glyphs and width Layout gave them; one
  // right-to-left character is enough to need it.
  bool needed = rightToLeft;
  for (std::size_t i = 0; !needed && i < line.glyphs.size(); ++i)
    needed = FRIBIDI_IS_RTL(fribidi_get_bidi_type(line.glyphs[i].cp));
  if (!needed || line.glyphs.empty()) return;
  auto n = static_cast<FriBidiStrIndex>(line.glyphs.size());
  std::vector<FriBidiChar> logical(n), visual(n);
  std::vector<FriBidiStrIndex> toLogical(n);
  std::vector<FriBidiLevel> levels(n);
  for (FriBidiStrIndex i = 0; i < n; ++i) logical[i] = line.glyphs[i].cp;
  // Without the item's right-to-left setting, the base direction comes from the first strongly
  // directional character of the line.
  FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
  // On failure the line stays as it was, in logical order with its width intact; nothing in it has
  // been changed up to here.
  if (!fribidi_log2vis(logical.data(), n, &base, visual.data(), nullptr, toLogical.data(),
                       levels.data()))
    return;
  std::vector<Glyph> ordered;
  ordered.reserve(line.glyphs.size());
  line.width = 0;
  for (FriBidiStrIndex v = 0; v < n; ++v) {
    char32_t cp = visual[v];
    if (cp == FRIBIDI_CHAR_FILL || cp == 0x200B) continue;  // taken into a ligature
    // The copy keeps the run and the index of the logical character, so colour and character boxes
    // still match after the reordering.
    Glyph g = line.glyphs[toLogical[v]];
    // Shaping and mirroring replace characters, such as an Arabic letter by its joined form or a
    // bracket by its opposite. The new one may be in another font and have another width, so both
    // are looked up again.
    if (cp != g.cp) {
      const auto& run = runs[g.run];
      g.cp = cp;
      g.font = FontFor(cp, run.bold, run.italic ? TTF_STYLE_ITALIC : 0, runPx[g.run]);
      g.advance = Advance(g.font, cp);
    }
    line.width += g.advance;
    ordered.push_back(g);
  }
  line.glyphs = std::move(ordered);
}

std::string TextRasterizer::Key(const ui::DrawItem& item, float scale, float alphaBase) {
  // Lengths and scale are rounded to hundredths, so scales 1.231 and 1.234 both give 123 and share
  // a key.
  auto q = [](float v) { return std::to_string(static_cast<long>(std::lround(v * 100))); };
  auto b = [](float v) {
    return std::to_string(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f));
  };
  std::string k;
  k.reserve(64);
  k += std::to_string(item.fontSize) + "|" + q(scale) + "|" + q(item.localRect.width) + "|" +
       q(item.localRect.height) + "|" + std::to_string(static_cast<int>(item.alignment)) + "|" +
       q(item.lineSpacing) + "|" + (item.wrap ? "w" : "-") + (item.truncate ? "t" : "-") +
       (item.rightToLeft ? "r" : "-") + "|" + item.font;
  float base = alphaBase > 0 ? alphaBase : 1;
  for (const auto& r : item.runs) {
    k += '\x1f';
    k += r.text;
    k += '\x1e';
    // Alpha is divided by the base just as in Render. A run alpha of 0.4 with base 0.5 gives 0.8,
    // or 204; halfway through a fade 0.2 with 0.25 gives the same, so the key does not change.
    k += b(r.color.r) + "," + b(r.color.g) + "," + b(r.color.b) + "," + b(r.color.a / base) + "," +
         (r.bold ? "b" : "") + (r.italic ? "i" : "") + std::to_string(r.size);
  }
  return k;
}

// Gives the lines in pixels at scale and fills runPx with one size per run, which Reorder also
// needs. The result is empty without a font, runs or a usable scale. Otherwise there is at least
// one line before truncation, even if it holds no glyphs.
std::vector<TextRasterizer::Line> TextRasterizer::Layout(const ui::DrawItem& item, float scale,
                                                         std::vector<int>& runPx) {
  runPx.clear();
  // Written as !(scale > 0) so that NaN is refused too.
  if (!ok() || item.runs.empty() || !(scale > 0) || !std::isfinite(scale)) return {};
  const float width = item.localRect.width * scale;
  const float height = item.localRect.height * scale;
  for (const auto& r : item.runs) {
    float size = r.size > 0 ? static_cast<float>(r.size) : static_cast<float>(item.fontSize);
    runPx.push_back(std::max(1, static_cast<int>(std::lround(size * scale))));
  }
  const int basePx = std::max(1, static_cast<int>(std::lround(item.fontSize * scale)));

  // Break into lines, in logical order.
  std::vector<Line> lines(1);
  std::size_t breakAt = 0;  // where the current line may end (0: nowhere yet)
  // Spaces at the end of a line do not count towards its width, so they hang over the edge instead
  // of forcing a wrap.
  auto trimmedWidth = [](const Line& l) {
    float w = 0, tail = 0;
    for (auto& g : l.glyphs) {
      w += g.advance;
      tail = IsSpace(g.cp) ? tail + g.advance : 0;
    }
    return w - tail;
  };
  auto lastBreak = [](const Line& l) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < l.glyphs.size(); ++i) {
      char32_t cp = l.glyphs[i].cp;
      if (IsSpace(cp) || IsWide(cp)) at = i + 1;
      if (IsWide(cp) && i > 0) at = std::max(at, i);
    }
    return at;
  };
  int index = -1;
  for (std::size_t r = 0; r < item.runs.size(); ++r) {
    const auto& run = item.runs[r];
    int style = run.italic ? TTF_STYLE_ITALIC : 0;
    for (char32_t cp : DecodeUtf8(run.text)) {
      // Counts every decoded code point, before line ends are skipped, because CharacterBoxes uses
      // this number as an index into all the characters of the runs.
      ++index;
      if (cp == '\r') continue;
      if (cp == '\n') {
        lines.emplace_back();
        breakAt = 0;
        continue;
      }
      if (cp == '\t') cp = ' ';
      Face font = FontFor(cp, run.bold, style, runPx[r]);
      Glyph g{cp, static_cast<int>(r), font, Advance(font, cp), index};
      Line& line = lines.back();
      // A space never starts a new line, and a line must hold a glyph before it can wrap, so a
      // character wider than the element still gets a line of its own. Half a pixel of overrun is
      // allowed.
      if (item.wrap && width > 0 && !IsSpace(cp) && !line.glyphs.empty() &&
          trimmedWidth(line) + g.advance > width + 0.5f) {
        bool wide = IsWide(cp) || IsWide(line.glyphs.back().cp);
        // Next to a full-width character, or in a word with no break before it, the line ends
        // right here. Otherwise the unfinished word moves down. With glyphs of 10 pixels and a
        // width of 45, the 'd' of "ab cd" would reach 50; breakAt is 3, so "ab " stays, 'c' is
        // carried over and 'd' joins it.
        std::size_t at = wide || breakAt == 0 ? line.glyphs.size() : breakAt;
        Line next;
        next.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(at),
                           line.glyphs.end());
        line.glyphs.resize(at);
        while (!next.glyphs.empty() && IsSpace(next.glyphs.front().cp))
          next.glyphs.erase(next.glyphs.begin());
        lines.push_back(std::move(next));
        // breakAt is a position within one line, so the old value means nothing in the new one.
        breakAt = lastBreak(lines.back());
      }
      // Taken again because adding a line may have moved the vector's storage and left the
      // reference above dangling.
      Line& current = lines.back();
      current.glyphs.push_back(g);
      if (IsSpace(cp) || IsWide(cp)) breakAt = current.glyphs.size();
    }
  }

  // Measure, order right-to-left runs, and size the lines.
  for (auto& line : lines) {
    while (!line.glyphs.empty() && IsSpace(line.glyphs.back().cp)) line.glyphs.pop_back();
    // The largest run in the line sets its height, but never below the item's own size; an empty
    // line thus keeps the normal height.
    int px = basePx;
    for (auto& g : line.glyphs) px = std::max(px, runPx[g.run]);
    line.width = 0;
    for (auto& g : line.glyphs) line.width += g.advance;
    Reorder(line, item.rightToLeft, item.runs, runPx);
    line.height = ui::Text::kLineHeight * static_cast<float>(px) * item.lineSpacing;
    // Metrics come from the first regular font whatever fonts the glyphs use, so a fallback
    // character does not shift the baseline. Use must come first, as the font may be set to
    // another size.
    TTF_Font* primary = Use(Font(0, false, 0, px));
    float fontHeight = primary ? static_cast<float>(TTF_FontHeight(primary)) : px;
    float ascent = primary ? static_cast<float>(TTF_FontAscent(primary)) : px * 0.8f;
    // Centres the font's own height in the line. For a line of 24, a font height of 28 and an
    // ascent of 22, the baseline is at (24 - 28) / 2 + 22 = 20 pixels from the top.
    line.ascent = (line.height - fontHeight) / 2 + ascent;
  }
  if (item.truncate && height > 0) {
    float used = 0;
    std::size_t keep = 0;
    for (; keep < lines.size(); ++keep) {
      // A line may stick out by a quarter of its height. With lines of 20, a height of 50 keeps
      // two, since 60 > 55, while 55 keeps three, since 60 is not above 60. If the first line does
      // not fit, none is left. CharacterBoxes repeats this test and must stay in step with it.
      if (used + lines[keep].height > height + 0.25f * lines[keep].height) break;
      used += lines[keep].height;
    }
    lines.resize(keep);
  }
  return lines;
}

std::vector<std::u32string> TextRasterizer::VisualLines(const ui::DrawItem& item, float scale) {
  std::vector<int> runPx;
  std::vector<std::u32string> out;
  for (const auto& line : Layout(item, scale, runPx)) {
    std::u32string text;
    for (const auto& g : line.glyphs) text += g.cp;
    out.push_back(std::move(text));
  }
  return out;
}

std::vector<Rect> TextRasterizer::CharacterBoxes(const ui::DrawItem& item, float scale) {
  // One box for each decoded code point, line ends included, to match the index Layout gives each
  // glyph.
  std::size_t count = 0;
  for (const auto& run : item.runs) count += DecodeUtf8(run.text).size();
  // Every line, those truncation drops included; they go on below.
  ui::DrawItem all = item;
  all.truncate = false;
  std::vector<int> runPx;
  std::vector<Line> lines = Layout(all, scale, runPx);
  if (lines.empty() || count == 0) return {};
  const float width = item.localRect.width * scale;
  const float height = item.localRect.height * scale;
  std::size_t kept = lines.size();
  if (item.truncate && height > 0) {
    float used = 0;
    for (kept = 0; kept < lines.size(); ++kept) {
      if (used + lines[kept].height > height + 0.25f * lines[kept].height) break;
      used += lines[kept].height;
    }
  }
  // Only the lines that are drawn count for the vertical alignment; adding the dropped ones would
  // shift the boxes away from the drawn text.
  float total = 0;
  for (std::size_t i = 0; i < kept; ++i) total += lines[i].height;
  const int anchor = static_cast<int>(item.alignment);
  // The alignment counts row by row from the top left: 5 gives row 1 and column 2, the middle of
  // the right side.
  const int row = anchor / 3, col = anchor % 3;
  const Rect& r = item.localRect;
  float y = row == 0 ? 0 : row == 1 ? (height - total) / 2 : height - total;  // down from the top
  std::vector<Rect> boxes(count);
  std::vector<bool> placed(count, false);
  for (const auto& line : lines) {
    float x = col == 0 ? 0 : col == 1 ? (width - line.width) / 2 : width - line.width;
    // y runs down in pixels while local space runs up in units. With a rectangle from 0 to 50,
    // scale 2 and a first line of 40 pixels, the bottom is 50 - 40 / 2 = 30.
    const float bottom = r.y + r.height - (y + line.height) / scale;
    for (const auto& g : line.glyphs) {
      auto k = static_cast<std::size_t>(g.index);
      // Glyphs come in visual order, so boxes are stored by index and not appended. Line ends,
      // trimmed spaces and letters merged into a ligature have no glyph and stay unplaced.
      if (k < count) {
        boxes[k] = {r.x + x / scale, bottom, g.advance / scale, line.height / scale};
        placed[k] = true;
      }
      x += g.advance;
    }
    y += line.height;
  }
  // What draws nothing sits where the character before it ends.
  Rect pen{r.x, r.y + r.height - (lines[0].height) / scale, 0, lines[0].height / scale};
  for (std::size_t k = 0; k < count; ++k) {
    if (placed[k]) {
      pen = {boxes[k].x + boxes[k].width, boxes[k].y, 0, boxes[k].height};
    } else {
      boxes[k] = pen;
    }
  }
  return boxes;
}

// Draws the lines into a transparent surface that covers the rectangle and any text reaching
// beyond it. The result is null when no line is left, the area is empty or the surface cannot be
// made.
std::unique_ptr<TextImage> TextRasterizer::Render(const ui::DrawItem& item, float scale,
                                                  float alphaBase) {
  std::vector<int> runPx;
  std::vector<Line> lines = Layout(item, scale, runPx);
  if (lines.empty()) return nullptr;
  const float width = item.localRect.width * scale;
  const float height = item.localRect.height * scale;
  const float base = alphaBase > 0 ? alphaBase : 1;
  float total = 0;
  for (const auto& line : lines) total += line.height;

  int anchor = static_cast<int>(item.alignment);
  int row = anchor / 3, col = anchor % 3;
  float top = row == 0 ? 0 : row == 1 ? (height - total) / 2 : height - total;
  // The image grows to hold text that overflows. A centred line of 120 in a width of 100 starts at
  // -10, so minX is -10, maxX is 110 and the image is 120 wide. Subtracting minX and minY below
  // turns positions into image pixels.
  float minX = 0, maxX = width, minY = std::min(0.0f, top), maxY = std::max(height, top + total);
  std::vector<float> lineX;
  for (auto& line : lines) {
    float x = col == 0 ? 0 : col == 1 ? (width - line.width) / 2 : width - line.width;
    lineX.push_back(x);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + line.width);
  }
  int w = static_cast<int>(std::ceil(maxX - minX));
  int h = static_cast<int>(std::ceil(maxY - minY));
  if (w <= 0 || h <= 0) return nullptr;
  w = std::min(w, kMaxSide);
  h = std::min(h, kMaxSide);

  // RGBA32 stores the bytes as R, G, B, A on any byte order, which the writes to d[0] to d[3] rely
  // on.
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!target) return nullptr;
  SDL_FillRect(target.get(), nullptr, 0);
  auto* dst = static_cast<Uint8*>(target->pixels);
  const int dstPitch = target->pitch;

  float y = top - minY;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = lineX[li] - minX;
    float baseline = y + line.ascent;
    std::size_t i = 0;
    while (i < line.glyphs.size()) {
      std::size_t j = i;
      std::string piece;
      float advance = 0;
      // Neighbours with the same face and run share size, style and colour, so they are drawn by
      // one SDL_ttf call.
      while (j < line.glyphs.size() && line.glyphs[j].font == line.glyphs[i].font &&
             line.glyphs[j].run == line.glyphs[i].run) {
        AppendUtf8(piece, line.glyphs[j].cp);
        advance += line.glyphs[j].advance;
        ++j;
      }
      TTF_Font* font = Use(line.glyphs[i].font);
      const auto& run = item.runs[line.glyphs[i].run];
      bool visible = false;
      // A piece of spaces alone has nothing to draw, but x still moves past it below.
      for (char ch : piece) visible |= ch != ' ';
      if (font && visible) {
        SurfacePtr glyphs(
            TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255}));
        if (glyphs && SDL_LockSurface(glyphs.get()) == 0) {
          int ox = static_cast<int>(std::lround(x));
          // Each font is placed by its own ascent, so pieces from different fonts stand on one
          // baseline.
          int oy = static_cast<int>(std::lround(baseline - TTF_FontAscent(font)));
          float cr = std::clamp(run.color.r, 0.0f, 1.0f), cg = std::clamp(run.color.g, 0.0f, 1.0f),
                cb = std::clamp(run.color.b, 0.0f, 1.0f);
          float ca = std::clamp(run.color.a / base, 0.0f, 1.0f);
          const auto* src = static_cast<const Uint8*>(glyphs->pixels);
          const SDL_PixelFormat* fmt = glyphs->format;
          for (int sy = 0; sy < glyphs->h; ++sy) {
            int ty = oy + sy;
            if (ty < 0 || ty >= h) continue;
            const auto* srow = reinterpret_cast<const Uint32*>(src + sy * glyphs->pitch);
            Uint8* drow = dst + ty * dstPitch;
            for (int sx = 0; sx < glyphs->w; ++sx) {
              int tx = ox + sx;
              if (tx < 0 || tx >= w) continue;
              Uint8 pr, pg, pb, pa;
              SDL_GetRGBA(srow[sx], fmt, &pr, &pg, &pb, &pa);
              if (pa == 0) continue;
              float a = (pa / 255.0f) * ca;
              Uint8* d = drow + tx * 4;
              float da = d[3] / 255.0f;
              // Blends over what is already there, as pieces can overlap, and divides by the
              // resulting alpha because the image is not premultiplied. On an empty pixel da is 0
              // and oa equals a, so the run's full colour is stored and soft edges do not darken.
              float oa = a + da * (1 - a);
              if (oa <= 0) continue;
              float keep = da * (1 - a);
              d[0] = static_cast<Uint8>(std::lround((cr * a * 255 + d[0] * keep) / oa));
              d[1] = static_cast<Uint8>(std::lround((cg * a * 255 + d[1] * keep) / oa));
              d[2] = static_cast<Uint8>(std::lround((cb * a * 255 + d[2] * keep) / oa));
              d[3] = static_cast<Uint8>(std::lround(oa * 255));
            }
          }
          SDL_UnlockSurface(glyphs.get());
        }
      }
      // Moves by the measured advances rather than the width of the drawn piece, so the next piece
      // starts where Layout and CharacterBoxes put it.
      x += advance;
      i = j;
    }
    y += line.height;
  }

  auto image = std::make_unique<TextImage>();
  image->surface = std::move(target);
  // Pixels count down from the top of the element's rectangle; local y goes up.
  const Rect& r = item.localRect;
  // Uses the final w and h, after rounding up and limiting, so one image pixel is exactly 1 /
  // scale local units and the text is not stretched.
  image->local = {r.x + minX / scale, r.y + r.height - (minY + h) / scale, w / scale, h / scale};
  return image;
}

}  // namespace host::desktop
