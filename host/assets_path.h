#pragma once
// Where resources are read from: the project's assets/ folder unless the
// GAME_ASSETS environment variable or SetAssetsRoot says otherwise.
#include <filesystem>

namespace host {

const std::filesystem::path& AssetsRoot();
void SetAssetsRoot(std::filesystem::path root);

}  // namespace host
