/*
 * Turns link markup into blue labels and maps clicks back to their targets. SetText stores the raw
 * text, and GetOutputText writes the displayed form and records each label's vertex range. When
 * links are queried or clicked, MeshVertices rebuilds the vertex positions and FillLinkBoxes turns
 * the ranges into boxes. Ranges and vertices must both count four per displayed character, markup
 * included, or the boxes land on the wrong characters.
 */
#include "framework/ui/rich_text_hyperlink.h"

#include <algorithm>

#include "host/game_object.h"
#include "host/log.h"
#include "host/seam.h"
#include "host/ui/coordinates.h"

namespace {

// The UTF-8 sequences of the code points of text.
std::vector<std::string> CodePoints(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length; a stray continuation byte counts as 1. A sequence
    // cut off by the end of the text is shortened to the bytes left.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > text.size()) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

int CodePointCount(std::string_view text) {
  int count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so for well-formed UTF-8 the count
  // equals the size of CodePoints.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

bool IsWebAddress(const std::string& url) {
  auto starts = [&](const char* scheme) { return url.rfind(scheme, 0) == 0; };
  if (!starts("http://") && !starts("https://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return url.size() > (starts("https://") ? 8u : 7u);
}

}  // namespace

std::string& HyperlinkText::s_TextBuilder() {
  // One buffer serves all instances and is cleared by each GetOutputText, which returns a copy of
  // it.
  static std::string builder;
  return builder;
}

void HyperlinkText::OnWake() {
  host::ui::Text::OnWake();
  mHyperlinkText = gameObject()->GetComponent<HyperlinkText>();
}

void HyperlinkText::OnShown() {
  host::ui::Text::OnShown();
  // A zero openListener_ means not listening, so being shown twice in a row adds no second
  // listener; OnHidden resets it to let the next showing add one again.
  if (mHyperlinkText && !openListener_) {
    openListener_ = mHyperlinkText->onHrefClick().AddListener(
        [this](const std::string& info) { OnHyperlinkTextInfo(info); });
  }
}

void HyperlinkText::OnHidden() {
  host::ui::Text::OnHidden();
  if (mHyperlinkText && openListener_) mHyperlinkText->onHrefClick().RemoveListener(openListener_);
  openListener_ = 0;
}

void HyperlinkText::OnLateFrame() {
  host::ui::Text::OnLateFrame();
  // After SetText the two are equal, so a difference means the text was set through the base class
  // and its markup is still unconverted.
  if (host::ui::Text::text() != m_OutputText) TakeBaseText();
}

void HyperlinkText::TakeBaseText() {
  // The qualified call reads the displayed text; a plain text() would return the old raw_.
  SetText(host::ui::Text::text());
}

void HyperlinkText::SetText(std::string raw) {
  raw_ = std::move(raw);
  m_OutputText = GetOutputText(raw_);
  host::ui::Text::SetText(m_OutputText);
}

std::string HyperlinkText::GetOutputText(const std::string& outputText) {
  std::string& builder = s_TextBuilder();
  builder.clear();
  m_HrefInfos.clear();
  int length = 0;  // code points in builder
  auto append = [&](std::string_view part) {
    builder += part;
    length += CodePointCount(part);
  };
  std::size_t at = 0;
  for (const auto& link : FindLinks(outputText)) {
    append(std::string_view(outputText).substr(at, link.start - at));
    append("<color=blue>");
    HyperlinkInfo info;
    // For "Hi <a href=u>go</a>", 3 characters and the 12 of the colour tag precede the label:
    // startIndex is 15 * 4 = 60 and endIndex (15 + 2) * 4 - 1 = 67.
    info.startIndex = length * 4;
    info.endIndex = (length + CodePointCount(link.label)) * 4 - 1;
    info.name = link.target;
    m_HrefInfos.push_back(std::move(info));
    append(link.label);
    append("</color>");
    at = link.end;
  }
  // The tail needs no counting because no link follows it. Without links, at is still 0 and the
  // whole text is copied.
  builder.append(outputText, at, std::string::npos);
  return builder;
}

std::vector<HyperlinkText::LinkSpan> HyperlinkText::FindLinks(std::string_view text) {
  // <a href=TARGET>LABEL</a>: TARGET is one or more characters other than
  // '>' and blanks, LABEL the shortest run (line feeds included) up to the
  // first "</a>". One pass: a start that fails is never looked at again.
  constexpr std::string_view kOpen = "<a href=", kClose = "</a>";
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };
  std::vector<LinkSpan> links;
  std::size_t from = 0;
  while (true) {
    std::size_t open = text.find(kOpen, from);
    if (open == std::string_view::npos) break;
    std::size_t target = open + kOpen.size(), end = target;
    while (end < text.size() && text[end] != '>' && !blank(text[end])) ++end;
    // An empty target, a blank or the end of the text rejects the start. With a start at 0 and end
    // at 11, the search resumes at 4, the first start whose 8-character opening puts its target
    // beyond 11.
    if (end == target || end >= text.size() || text[end] != '>') {
      // A later start whose target begins at or before end stops at the
      // same character and fails the same way: the next try lies beyond.
      from = std::max(open + 1, end - (kOpen.size() - 1));
      continue;
    }
    std::size_t close = text.find(kClose, end + 1);
    if (close == std::string_view::npos) break;  // no later start can close either
    // In "ab<a href=x>cd</a>" open is 2, target 10, end 11 and close 14, so the span covers bytes
    // 2 up to 18. An empty label is accepted.
    links.push_back({open, close + kClose.size(), std::string(text.substr(target, end - target)),
                     std::string(text.substr(end + 1, close - end - 1))});
    from = close + kClose.size();
  }
  return links;
}

std::vector<host::Vec2> HyperlinkText::MeshVertices() const {
  std::vector<host::Vec2> vertices;
  if (!gameObject()) return vertices;
  const auto output = CodePoints(host::ui::Text::text());
  const auto plain = CodePoints(plainText());
  const auto boxes = CharacterBoxes();
  const host::Rect rect = transform().rect();
  const bool truncate = verticalOverflow() == host::ui::VerticalWrapMode::Truncate;

  // Which characters of the displayed text are markup: a "<...>" span is
  // markup unless the plain text goes on with that very span (a tag the
  // text does not understand stays text).
  std::vector<int> plainIndex(output.size(), -1);
  // p is the next plain character to match. For "<color=blue>go</color>" the plain text is "go":
  // the 12 and 8 tag characters stay at -1, while "g" gets 0 and "o" gets 1.
  std::size_t p = 0;
  for (std::size_t k = 0; k < output.size();) {
    if (output[k] == "<") {
      std::size_t close = k + 1;
      while (close < output.size() && output[close] != ">") ++close;
      if (close < output.size()) {
        // The whole span has to fit into the rest of the plain text before it is compared. If it
        // matches, just the "<" is taken here and its other characters follow in later rounds.
        bool literal = p + (close - k) < plain.size();
        for (std::size_t m = k; literal && m <= close; ++m)
          literal = plain[p + (m - k)] == output[m];
        if (!literal) {
          k = close + 1;
          continue;
        }
      }
    }
    if (p < plain.size()) plainIndex[k] = static_cast<int>(p++);
    ++k;
  }

  for (std::size_t k = 0; k < output.size(); ++k) {
    int index = plainIndex[k];
    if (index < 0) {
      // An empty quad where the next character begins.
      host::Vec2 pen{rect.x, rect.y + rect.height};
      for (std::size_t n = k + 1; n < output.size(); ++n)
        if (plainIndex[n] >= 0) {
          const auto& b = boxes[static_cast<std::size_t>(plainIndex[n])];
          pen = {b.x, b.y};
          break;
        }
      // Four equal points cover nothing but keep character k at vertex 4 * k, as the link ranges
      // expect.
      for (int v = 0; v < 4; ++v) vertices.push_back(pen);
      continue;
    }
    const host::Rect& b = boxes[static_cast<std::size_t>(index)];
    // Characters below the rectangle are cut off and make no quads.
    if (truncate && b.y < rect.y - 0.01f) break;
    // The corners run top left, top right, bottom right, bottom left.
    vertices.push_back({b.x, b.y + b.height});
    vertices.push_back({b.x + b.width, b.y + b.height});
    vertices.push_back({b.x + b.width, b.y});
    vertices.push_back({b.x, b.y});
  }
  return vertices;
}

void HyperlinkText::FillLinkBoxes() {
  const auto vertices = MeshVertices();
  const int count = static_cast<int>(vertices.size());
  for (auto& info : m_HrefInfos) {
    info.boxes.clear();
    // A label cut off entirely keeps an empty box list and so cannot be hit.
    if (info.startIndex >= count) continue;
    host::Vec2 min = vertices[static_cast<std::size_t>(info.startIndex)];
    host::Vec2 max = min;
    // The vertex at endIndex is left out without loss: it is the last character's bottom left
    // corner, whose x and y other corners have already supplied.
    for (int i = info.startIndex; i < info.endIndex && i < count; ++i) {
      host::Vec2 v = vertices[static_cast<std::size_t>(i)];
      if (v.x < min.x) {
        // The label went on on a new line.
        info.boxes.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
        // The finished line's box is stored and a new one starts from this vertex; the last line's
        // box is added after the loop.
        min = max = v;
        continue;
      }
      min = {std::min(min.x, v.x), std::min(min.y, v.y)};
      max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    info.boxes.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
  }
}

const std::vector<HyperlinkText::HyperlinkInfo>& HyperlinkText::hrefInfos() {
  // Links must match the current base text before boxes are measured. The returned list is
  // rewritten by the next call, so copy it to keep it.
  if (host::ui::Text::text() != m_OutputText) TakeBaseText();
  FillLinkBoxes();
  return m_HrefInfos;
}

void HyperlinkText::OnPointerClick(host::ui::PointerEvent& e) {
  // Boxes are in local space, so the screen position is converted before the test.
  const host::Vec2 local = host::ui::ScreenToLocal(transform(), e.position);
  for (const auto& info : hrefInfos()) {
    for (const auto& box : info.boxes) {
      if (box.Contains(local)) {
        m_OnHrefClick.Invoke(info.name);
        // Stopping at the first hit gives overlapping links to the earlier one and raises one
        // signal per click.
        return;
      }
    }
  }
}

void HyperlinkText::SetLinkOpener(std::shared_ptr<LinkOpener> opener) {
  host::Seam<LinkOpener>::Install(std::move(opener));
}

LinkOpener* HyperlinkText::linkOpener() {
  return host::Seam<LinkOpener>::Get();
}

void HyperlinkText::OnHyperlinkTextInfo(const std::string& info) {
  // The check guards opening alone; other onHrefClick listeners receive the target exactly as
  // written in the markup.
  if (!IsWebAddress(info)) {
    host::Log::Warning("link target is no web address, not opened: " + info);
    return;
  }
  if (auto* opener = linkOpener()) {
    opener->Open(info);
  } else {
    host::Log::Info("open in the browser: " + info);
  }
}
