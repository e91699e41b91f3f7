#include "host/assets_path.h"

#include <cstdlib>

namespace host {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = [] {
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

}  // namespace host
