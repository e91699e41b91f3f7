#pragma once
// A text whose text may hold link spans, <a href=TARGET>LABEL</a>. Each
// label is shown in blue ("<color=blue>LABEL</color>" in the displayed
// text); the boxes its characters cover are kept per line, and a click inside
// one raises onHrefClick with the target. While the text is shown, its own
// listener opens the target as a web address (http and https only).
//
// The raw text (markup included) is what text() and GetHyperlinkInfo()
// give; the base text holds the displayed form. A text set through the base
// class is taken as a new raw text at the next late frame.
//
// Vertex indexes follow the text mesh: four vertices per character of the
// displayed text, markup characters included (they make empty quads at the
// pen position); characters cut off below the rectangle make none.
#include <functional>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "framework/ui/link_opener.h"
#include "host/math.h"
#include "host/ui/pointer_event.h"
#include "host/ui/signal.h"
#include "host/ui/text.h"

class HyperlinkText : public host::ui::Text, public host::ui::PointerClickHandler {
 public:
  HOST_COMPONENT(HyperlinkText)

  struct HyperlinkInfo {
    int startIndex = 0;             // first vertex of the label
    int endIndex = 0;               // last vertex of the label
    std::string name;               // the target
    std::vector<host::Rect> boxes;  // one per line of the label, in local space
  };
  using HrefClickEvent = host::ui::Signal<const std::string&>;

  // "text" is the raw text; a clone keeps it and its links.
  HOST_PROPERTIES(HyperlinkText, host::ui::Text::Properties(),
                  host::Read("text", &HyperlinkText::SetText), host::Kept(&HyperlinkText::raw_),
                  host::Kept(&HyperlinkText::m_OutputText), host::Kept(&HyperlinkText::m_HrefInfos))

  void OnWake() override;
  void OnShown() override;
  void OnHidden() override;
  void OnLateFrame() override;
  void OnPointerClick(host::ui::PointerEvent& e) override;

  // The raw text, markup included.
  const std::string& text() const { return raw_; }
  const std::string& GetHyperlinkInfo() const { return raw_; }
  void SetText(std::string raw);

  // The displayed text for a raw text; rebuilds the link list.
  virtual std::string GetOutputText(const std::string& outputText);

  HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
  // Opens info in the browser (through the installed LinkOpener).
  void OnHyperlinkTextInfo(const std::string& info);

  // The links, with their boxes for the text as laid out now.
  const std::vector<HyperlinkInfo>& hrefInfos();
  // The mesh vertex positions of the displayed text (local space).
  std::vector<host::Vec2> MeshVertices() const;
  // Recomputes every link's boxes from the mesh.
  void FillLinkBoxes();

  // The link spans of a raw text, in order: byte range of the whole span,
  // its target and its label.
  struct LinkSpan {
    std::size_t start = 0, end = 0;
    std::string target, label;
  };
  static std::vector<LinkSpan> FindLinks(std::string_view text);

  // How web addresses are opened; while none is installed they are only logged.
  // Installed into the running engine (host/seam.h; a new engine starts without one).
  static void SetLinkOpener(std::shared_ptr<LinkOpener> opener);
  static LinkOpener* linkOpener();

  std::string m_OutputText;
  std::vector<HyperlinkInfo> m_HrefInfos;

 private:
  static std::string& s_TextBuilder();
  void TakeBaseText();

  std::string raw_;
  HrefClickEvent m_OnHrefClick;
  HyperlinkText* mHyperlinkText = nullptr;
  int openListener_ = 0;
};
