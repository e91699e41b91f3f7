/*
 * Picks the folder that assets are read from and reads whole files below it. The root is settled
 * on first use and shared by the process; a later change affects only reads that follow it.
 */
#include "host/assets_path.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/safe_path.h"

namespace host {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = [] {
    // An empty GAME_ASSETS counts as unset.
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env)
      return std::filesystem::path(env);
    return std::filesystem::path(GAME_ASSETS_DIR);
  }();
  return root;
}

}  // namespace

const std::filesystem::path& AssetsRoot() {
  return Root();
}
void SetAssetsRoot(std::filesystem::path root) {
  Root() = std::move(root);
}

std::optional<std::string> ReadAssetFile(std::string_view relative) {
  auto file = ResolveInside(AssetsRoot(), relative);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file gives an empty string, not nullopt.
  out << in.rdbuf();
  return out.str();
}

}  // namespace host
