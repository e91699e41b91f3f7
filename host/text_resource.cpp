/*
 * Finds a text resource by adding .txt and then .json to its path, so the .txt file wins where
 * both exist; LoadText differs only in logging a miss.
 */
#include "host/text_resource.h"

#include "host/assets_path.h"
#include "host/log.h"

namespace host {

std::optional<std::string> TryLoadText(std::string_view path) {
  for (const char* ext : {".txt", ".json"}) {
    if (auto text = ReadAssetFile(std::string(path) + ext)) return text;
  }
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
  auto text = TryLoadText(path);
  if (!text) Log::Error("text resource not found: " + std::string(path));
  return text;
}

}  // namespace host
