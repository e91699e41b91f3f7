/*
 * Finds the layer that popups hang under in the running scene, and converts between numbers,
 * stored text rows and label text. The layer lookups start from SceneLinks and give null while the
 * scene is absent, so a caller must check a layer before using it. A failed number or row lookup
 * gives 0 or an empty string.
 */
#include "core/ui/popup_parts.h"

#include <charconv>
#include <cstdio>

#include "core/config/string_template.h"
#include "core/services/scene_links.h"
#include "host/log.h"

namespace popup_parts {

host::Transform* PuzzlePopLayer() {
  auto* puzzle = SceneLinks::Puzzle();
  return puzzle ? puzzle->ccUIPopTransform() : nullptr;
}

host::Transform* PuzzlePopLayerFor(const char* popup) {
  auto* layer = PuzzlePopLayer();
  if (!layer) host::Log::Warning(std::string(popup) + ": no level scene running; not shown");
  return layer;
}

host::Transform* HomePopLayer() {
  auto* home = SceneLinks::Home();
  return home ? home->ccUIPopLayerTransform() : nullptr;
}

bool InHome() {
  return SceneLinks::ActiveSceneName() == SceneLinks::kHomeScene;
}

std::string GeneralNumber(float value) {
  char buffer[32];
  // Seven significant digits without trailing zeros; 10000000 already turns into "1e+07".
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

int ShownNumber(const host::ui::Text* text) {
  if (!text) return 0;
  const std::string& s = text->text();
  int value = 0;
  // Parsing stops at the first non-digit, so "12/30" gives 12; "x5", "+5" and values beyond int
  // give 0.
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc() ? value : 0;
}

std::string RowText(const std::string& key) {
  if (auto row = StringTemplate::Tem(key)) return row->text;
  host::Log::Warning("no text row " + key);
  return {};
}

}  // namespace popup_parts
