/*
 * Turns a string with optional markup into styled runs, then estimates line breaks, sizes and
 * character boxes from fixed advances per character. Setting the text goes through Reparse, which
 * fills parsed_ and plain_ and marks what is derived from them stale. The const getters rebuild on
 * demand: runs() lays the text's colour and font style over parsed_, while Glyphs() splits it into
 * code points that LineGlyphs() arranges in lines. Glyphs() also resets the cached measurements,
 * so the getters call it before trusting them.
 */
#include "host/ui/text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "host/game_object.h"
#include "host/ui/draw_list.h"
#include "host/ui/props.h"
#include "host/ui/ui_system.h"

namespace host::ui {
namespace {

// Reads a tag's colour: hex digits after '#', or a lower-case name matched exactly, either one
// optionally in matching quotes. An empty result makes the caller keep the tag as text. For
// example, #00ff0080 gives green 1 and alpha 128 / 255.
std::optional<Color> ParseColorValue(std::string v) {
  // The size check keeps a lone quote from counting as both its own start and end.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    auto hex = v.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Checked before converting because std::stoi throws when it finds no digit and would quietly
    // read "1g" as 1.
    for (char c : hex)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    auto part = [&](std::size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0f; };
    return Color{part(0), part(2), part(4), hex.size() == 8 ? part(6) : 1.0f};
  }
  static const std::pair<const char*, Color> kNames[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},         {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.65f, 0, 1}},
  };
  for (auto& [n, c] : kNames)
    if (v == n) return c;
  return std::nullopt;
}

// One level of open tags. Each holds the complete formatting, not just its own change, so popping
// a level restores the outer one.
struct Style {
  std::optional<Color> color;
  bool bold = false, italic = false;
  int size = 0;
  std::string tag;  // the closing tag name that pops it
};

// Length of the UTF-8 sequence starting with byte b.
std::size_t SequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b >> 5) == 6) return 2;
  if ((b >> 4) == 14) return 3;
  if ((b >> 3) == 30) return 4;
  // A stray continuation or invalid byte counts as one, so a scan moves forward on any input.
  return 1;
}

// Decodes one non-empty sequence as cut by SequenceLength. The shift leaves the lead byte's
// payload bits: for three bytes 0x7f >> 3 is 0x0f. So E6 B1 89 gives 6, then 0x1b1, then 0x6c49.
char32_t CodePoint(std::string_view s) {
  auto b = static_cast<unsigned char>(s[0]);
  if (s.size() == 1) return b;
  char32_t cp = b & (0x7f >> s.size());
  for (std::size_t i = 1; i < s.size(); ++i) cp = (cp << 6) | (s[i] & 0x3f);
  return cp;
}

// Decides two things for a character: it advances by the full-width amount, and a line may break
// after it without a space.
bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf) ||
         (cp >= 0xac00 && cp <= 0xd7a3) || (cp >= 0xf900 && cp <= 0xfaff) ||
         (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
         (cp >= 0xffe0 && cp <= 0xffe6) || (cp >= 0x1f300 && cp <= 0x1faff) ||
         (cp >= 0x20000 && cp <= 0x3fffd);
}

}  // namespace

// Scans bytes, which is sound for UTF-8 because '<' and '>' never occur inside a longer sequence.
// An unhandled tag adds only its '<' as text and scanning resumes right after it, so a valid tag
// further on still counts. Tags left open last to the end.
std::vector<TextRun> ParseMarkup(std::string_view text) {
  std::vector<TextRun> runs;
  std::vector<Style> stack{Style{}};
  std::string current;
  // Ends the current run with the style on top of the stack, so it has to run before each push or
  // pop. Neighbours with equal formatting are joined: "a", an empty bold pair and "b" give one run
  // "ab".
  auto flush = [&] {
    if (current.empty()) return;
    const Style& s = stack.back();
    TextRun r;
    r.text = std::move(current);
    r.colored = s.color.has_value();
    r.color = s.color.value_or(Color::White());
    r.bold = s.bold;
    r.italic = s.italic;
    r.size = s.size;
    if (!runs.empty() && runs.back().colored == r.colored && runs.back().color == r.color &&
        runs.back().bold == r.bold && runs.back().italic == r.italic && runs.back().size == r.size)
      runs.back().text += r.text;
    else
      runs.push_back(std::move(r));
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    current.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      auto close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string tag(text.substr(i + 1, close - i - 1));
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
          auto name = tag.substr(1);
          // Only the innermost open tag can be closed; a crossed or stray closing tag stays as
          // text. The base style is never popped, so stack.back() is always valid.
          if (stack.size() > 1 && stack.back().tag == name) {
            flush();
            stack.pop_back();
            handled = true;
          }
        } else {
          auto eq = tag.find('=');
          auto name = tag.substr(0, eq);
          auto value = eq == std::string::npos ? std::string() : tag.substr(eq + 1);
          // Starting from the enclosing style is what makes nesting work: bold inside red stays
          // red.
          Style next = stack.back();
          next.tag = name;
          if (name == "color" && eq != std::string::npos) {
            if (auto c = ParseColorValue(value)) {
              next.color = c;
              handled = true;
            }
          } else if ((name == "b" || name == "i") && eq == std::string::npos) {
            (name == "b" ? next.bold : next.italic) = true;
            handled = true;
          } else if (name == "size" && eq != std::string::npos && !value.empty() &&
                     std::all_of(
                         value.begin(), value.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
                     value.size() < 6) {
            // At most five digits get here, so the conversion cannot overflow. A size of 0 falls
            // back to the text's font size.
            next.size = std::stoi(value);
            handled = true;
          }
          if (handled) {
            flush();
            stack.push_back(next);
          }
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    current += text[i++];
  }
  flush();
  return runs;
}

// Setting the same text again keeps the parsed runs and the measurements.
void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Reparse();
}

void Text::SetRichText(bool on) {
  richText_ = on;
  Reparse();
}

// Rebuilds the runs and the plain text, then invalidates what was derived from them. Text without
// a '<' skips the parser, and empty text has no runs.
void Text::Reparse() {
  if (richText_ && text_.find('<') != std::string::npos) {
    parsed_ = ParseMarkup(text_);
  } else if (text_.empty()) {
    parsed_.clear();
  } else {
    // One plain run, written into the one already there (a counter that
    // changes every second reuses its buffers).
    parsed_.resize(1);
    // Every field is reset, since the reused run may still carry formatting from earlier markup.
    parsed_[0].text = text_;
    parsed_[0].color = Color::White();
    parsed_[0].colored = parsed_[0].bold = parsed_[0].italic = false;
    parsed_[0].size = 0;
  }
  plain_.clear();
  for (auto& r : parsed_) plain_ += r.text;
  // No font size matches -1, so the next Glyphs() call rebuilds and drops the cached width and
  // line count too.
  glyphsSize_ = -1;
  runsStale_ = true;
  Changed();
}

// Compares colour and style with those last used instead of relying on a notification. It starts
// again from parsed_, which never holds the text's own colour, so a colour change needs no new
// parse. The returned reference is overwritten by the next rebuild.
const std::vector<TextRun>& Text::runs() const {
  if (runsStale_ || runsColor_ != color() || runsStyle_ != fontStyle_) {
    runsStale_ = false;
    runsColor_ = color();
    runsStyle_ = fontStyle_;
    ++runsRevision_;
    runs_ = parsed_;
    for (auto& r : runs_) {
      if (!r.colored) r.color = runsColor_;
      r.bold = r.bold || fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
      r.italic =
          r.italic || fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    }
  }
  return runs_;
}

std::uint64_t Text::runsRevision() const {
  // Changes of colour or style are only noticed in runs(), so it has to run before the counter is
  // read.
  runs();
  return runsRevision_;
}

const std::vector<Text::Glyph>& Text::Glyphs() const {
  if (glyphsSize_ == fontSize_) return glyphs_;
  glyphsSize_ = fontSize_;
  widthCache_ = -1;
  // WrapWidth() gives 0 for no wrapping, so "not counted yet" needs a value that no width takes.
  linesWidth_ = -2;
  auto& out = glyphs_;
  out.clear();
  for (auto& run : parsed_) {
    float size = static_cast<float>(run.size > 0 ? run.size : fontSize_);
    std::string_view s = run.text;
    std::size_t i = 0;
    while (i < s.size()) {
      // Clamped so that a sequence cut short at the end of a run does not read past it.
      std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
      auto piece = s.substr(i, n);
      i += n;
      char32_t cp = CodePoint(piece);
      bool wide = IsWide(cp);
      Glyph g{std::string(piece), 0, false, cp == '\n', cp == ' ' || cp == '\t'};
      // At size 10 an ordinary character takes 5 and a full-width one 10; a line break takes
      // nothing.
      if (!g.newline) g.advance = size * (wide ? kWideAdvance : kAdvance);
      g.breakAfter = g.space || wide;
      out.push_back(std::move(g));
    }
  }
  return out;
}

// Fills lines greedily with indices into g, each glyph appearing exactly once, and always returns
// at least one line. At size 10 and width 50, "hello worl" fits; the "d" overflows, so "worl"
// moves to a new line after the last space and "d" joins it. A width of 0 or less breaks only at
// line breaks.
std::vector<std::vector<int>> Text::LineGlyphs(const std::vector<Glyph>& g, float width) const {
  std::vector<std::vector<int>> lines(1);
  float lineWidth = 0;
  int lastBreak = -1;  // index into the current line after which it may break
  for (int i = 0; i < static_cast<int>(g.size()); ++i) {
    auto& line = lines.back();
    if (g[i].newline) {
      line.push_back(i);  // kept for the character boxes
      lines.emplace_back();
      lineWidth = 0;
      lastBreak = -1;
      continue;
    }
    // The small tolerance keeps rounding from breaking a line that fits exactly. A glyph wider
    // than the whole width still goes on an empty line, so no blank lines are produced.
    if (width > 0 && lineWidth + g[i].advance > width + 1e-3f && !line.empty()) {
      if (g[i].space) {
        line.push_back(i);  // the breaking space ends this line unseen
        lines.emplace_back();
        lineWidth = 0;
        lastBreak = -1;
        continue;
      }
      std::vector<int> carry;
      // With no break point, or one at the very end of the line, nothing is carried and the line
      // splits right before this glyph.
      if (lastBreak >= 0 && lastBreak + 1 < static_cast<int>(line.size())) {
        carry.assign(line.begin() + lastBreak + 1, line.end());
        line.resize(lastBreak + 1);
      }
      lines.emplace_back(std::move(carry));
      lineWidth = 0;
      for (int k : lines.back()) lineWidth += g[k].advance;
      // The carried glyphs come after the last break point, so none of them is one.
      lastBreak = -1;
    }
    // Fetched again because adding a line may have moved the vector's storage, leaving the earlier
    // reference dangling.
    auto& cur = lines.back();
    cur.push_back(i);
    lineWidth += g[i].advance;
    if (g[i].breakAfter) lastBreak = static_cast<int>(cur.size()) - 1;
  }
  return lines;
}

float Text::WrapWidth() const {
  // 0 tells LineGlyphs not to wrap; without a game object there is no rectangle to wrap to.
  if (hWrap_ != HorizontalWrapMode::Wrap || !gameObject()) return 0;
  return transform().rect().width;
}

std::vector<std::string> Text::Lines(float width) const {
  const auto& g = Glyphs();
  std::vector<std::string> out;
  for (auto& line : LineGlyphs(g, width)) {
    std::string s;
    for (int k : line)
      if (!g[k].newline) s += g[k].utf8;
    // Spaces where a line broke are not shown.
    while (!s.empty() && s.back() == ' ') s.pop_back();
    out.push_back(std::move(s));
  }
  return out;
}

namespace {
// Adds up the advances, then takes back those of the spaces and line breaks at the end. At size 10
// "ab" with two trailing spaces measures 10, and a line of spaces measures 0.
float LineWidth(const std::vector<int>& line, const auto& g) {
  float w = 0;
  for (int k : line) w += g[k].advance;
  // Trailing spaces take no room.
  for (auto it = line.rbegin(); it != line.rend() && (g[*it].space || g[*it].newline); ++it)
    w -= g[*it].advance;
  return w;
}
}  // namespace

float Text::preferredWidth() const {
  const auto& g = Glyphs();
  if (widthCache_ < 0) {
    float best = 0;
    for (auto& line : LineGlyphs(g, 0)) best = std::max(best, LineWidth(line, g));
    widthCache_ = best;
  }
  return widthCache_;
}

float Text::preferredHeight() const {
  // LineGlyphs returns one line even for no glyphs, so empty text is handled here.
  if (plain_.empty()) return 0;
  const auto& g = Glyphs();
  float width = WrapWidth();
  // Only the line count is cached. Line spacing is multiplied in afterwards, so changing it needs
  // no invalidation.
  if (linesWidth_ != width) {
    linesCache_ = LineGlyphs(g, width).size();
    linesWidth_ = width;
  }
  return static_cast<float>(linesCache_) * fontSize_ * kLineHeight * lineSpacing_;
}

std::optional<Vec2> Text::preferredSize() const {
  return Vec2(preferredWidth(), preferredHeight());
}

// Describes the text as a DrawItem and asks the installed measurer. An empty result, for want of a
// measurer, text or usable scale, sends the caller to the estimate. It uses the transform, so the
// caller checks for a game object first.
std::vector<Rect> Text::MeasuredBoxes() const {
  auto* ui = UiSystem::Existing();
  TextMeasurer* measurer = ui ? ui->textMeasurer() : nullptr;
  if (!measurer || plain_.empty()) return {};
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.localRect = transform().rect();
  item.runs = runs();
  item.fontSize = fontSize_;
  item.font = font_;
  item.alignment = alignment_;
  item.lineSpacing = lineSpacing_;
  item.wrap = hWrap_ == HorizontalWrapMode::Wrap;
  item.truncate = vWrap_ == VerticalWrapMode::Truncate;
  item.rightToLeft = rightToLeft_;
  // Pixels per local unit, as the renderer draws the text.
  Vec3 origin = transform().TransformPoint({0, 0, 0});
  Vec3 unit = transform().TransformPoint({1, 0, 0});
  // The length of one local x unit after the transform, so it holds for rotated text too.
  float scale = Vec2(unit.x - origin.x, unit.y - origin.y).Length();
  // Written as a negation so that a NaN scale is refused as well.
  if (!(scale > 1e-4f)) return {};
  return measurer->CharacterBoxes(item, scale);
}

std::vector<Rect> Text::CharacterBoxes() const {
  const auto& g = Glyphs();
  std::vector<Rect> boxes(g.size());
  if (!gameObject()) return boxes;
  // Callers index the boxes by code point, so a measured result of another length is dropped for
  // the estimate.
  if (auto measured = MeasuredBoxes(); measured.size() == g.size()) return measured;
  Rect r = transform().rect();
  auto lines = LineGlyphs(g, WrapWidth());
  float lineHeight = fontSize_ * kLineHeight * lineSpacing_;
  float total = lineHeight * static_cast<float>(lines.size());
  // y grows upwards. In a 60-high rectangle starting at -30, two 12-high lines with a factor of
  // 0.5 give 30 - 36 * 0.5 = 12.
  float top = r.y + r.height - (r.height - total) * AnchorY(alignment_);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    float w = LineWidth(lines[li], g);
    float x = r.x + (r.width - w) * AnchorX(alignment_);
    // A box's y is its lower edge, hence li + 1: the first line of that example starts at 0.
    float y = top - lineHeight * static_cast<float>(li + 1);
    for (int k : lines[li]) {
      float adv = g[k].newline ? 0 : g[k].advance;
      boxes[k] = {x, y, adv, lineHeight};
      x += adv;
    }
  }
  return boxes;
}

}  // namespace host::ui
