#include "host/text_resource.h"

#include <fstream>
#include <sstream>

#include "host/assets_path.h"
#include "host/log.h"
#include "host/safe_path.h"

namespace host {

std::optional<std::string> TryLoadText(std::string_view path) {
  for (const char* ext : {".txt", ".json"}) {
    auto file = ResolveInside(AssetsRoot(), std::string(path) + ext);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) continue;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
  auto text = TryLoadText(path);
  if (!text) Log::Error("text resource not found: " + std::string(path));
  return text;
}

}  // namespace host
