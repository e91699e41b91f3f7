#include "framework/ui/rich_text_hyperlink.h"

#include <algorithm>

#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/coordinates.h"

namespace {

// The UTF-8 sequences of the code points of text.
std::vector<std::string> CodePoints(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > text.size()) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

int CodePointCount(const std::string& text) {
  int count = 0;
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

HyperlinkText::HyperlinkText(const HyperlinkText& other)
    : host::ui::Text(other),
      host::ui::PointerClickHandler(other),
      m_OutputText(other.m_OutputText),
      m_HrefInfos(other.m_HrefInfos),
      raw_(other.raw_) {}

std::string& HyperlinkText::s_TextBuilder() {
  static std::string builder;
  return builder;
}

const std::regex& HyperlinkText::s_HrefRegex() {
  // [\s\S] stands for the dot of a single-line match (it takes line feeds).
  static const std::regex pattern(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
  return pattern;
}

void HyperlinkText::Load(const host::Json& properties) {
  host::ui::Text::Load(properties);
  TakeBaseText();
}

void HyperlinkText::OnWake() {
  host::ui::Text::OnWake();
  mHyperlinkText = gameObject()->GetComponent<HyperlinkText>();
}

void HyperlinkText::OnShown() {
  host::ui::Text::OnShown();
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
  if (host::ui::Text::text() != m_OutputText) TakeBaseText();
}

void HyperlinkText::TakeBaseText() {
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
  std::size_t at = 0;
  auto begin = std::sregex_iterator(outputText.begin(), outputText.end(), s_HrefRegex());
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const auto& match = *it;
    auto start = static_cast<std::size_t>(match.position(0));
    builder.append(outputText, at, start - at);
    builder += "<color=blue>";
    const std::string label = match.str(2);
    HyperlinkInfo info;
    int length = CodePointCount(builder);
    info.startIndex = length * 4;
    info.endIndex = (length + CodePointCount(label)) * 4 - 1;
    info.name = match.str(1);
    m_HrefInfos.push_back(std::move(info));
    builder += label;
    builder += "</color>";
    at = start + static_cast<std::size_t>(match.length(0));
  }
  builder.append(outputText, at, std::string::npos);
  return builder;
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
  std::size_t p = 0;
  for (std::size_t k = 0; k < output.size();) {
    if (output[k] == "<") {
      std::size_t close = k + 1;
      while (close < output.size() && output[close] != ">") ++close;
      if (close < output.size()) {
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
      for (int v = 0; v < 4; ++v) vertices.push_back(pen);
      continue;
    }
    const host::Rect& b = boxes[static_cast<std::size_t>(index)];
    // Characters below the rectangle are cut off and make no quads.
    if (truncate && b.y < rect.y - 0.01f) break;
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
    if (info.startIndex >= count) continue;
    host::Vec2 min = vertices[static_cast<std::size_t>(info.startIndex)];
    host::Vec2 max = min;
    for (int i = info.startIndex; i < info.endIndex && i < count; ++i) {
      host::Vec2 v = vertices[static_cast<std::size_t>(i)];
      if (v.x < min.x) {
        // The label went on on a new line.
        info.boxes.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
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
  if (host::ui::Text::text() != m_OutputText) TakeBaseText();
  FillLinkBoxes();
  return m_HrefInfos;
}

void HyperlinkText::OnPointerClick(host::ui::PointerEvent& e) {
  const host::Vec2 local = host::ui::ScreenToLocal(transform(), e.position);
  for (const auto& info : hrefInfos()) {
    for (const auto& box : info.boxes) {
      if (box.Contains(local)) {
        m_OnHrefClick.Invoke(info.name);
        return;
      }
    }
  }
}

namespace {

std::shared_ptr<LinkOpener>& LinkOpenerSlot() {
  static std::shared_ptr<LinkOpener> opener;
  return opener;
}

}  // namespace

void HyperlinkText::SetLinkOpener(std::shared_ptr<LinkOpener> opener) {
  LinkOpenerSlot() = std::move(opener);
}

LinkOpener* HyperlinkText::linkOpener() {
  return LinkOpenerSlot().get();
}

void HyperlinkText::OnHyperlinkTextInfo(const std::string& info) {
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
