// Text markup: link spans, colour tags, and the UTF-8 repair of outside text.
#include "framework/ui/rich_text_hyperlink.h"
#include "fuzz/fuzz_support.h"
#include "host/ui/text.h"
#include "host/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string text = fuzz::Text(data, size);
  for (const auto& link : HyperlinkText::FindLinks(text)) {
    // A link covers at least one byte and may end exactly at the text's size.
    if (link.start >= link.end || link.end > text.size()) std::abort();
  }
  HyperlinkText hyperlink;
  hyperlink.GetOutputText(text);
  host::ui::ParseMarkup(text);
  const std::string repaired = host::ValidUtf8(text);
  if (!host::IsValidUtf8(repaired)) std::abort();
  // Repair must leave valid text untouched and must change invalid text, so equality with the
  // input has to match validity both ways.
  if (host::IsValidUtf8(text) != (repaired == text)) std::abort();
  return 0;
}
