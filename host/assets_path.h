#pragma once
// Where resources are read from: the project's assets/ folder unless the
// GAME_ASSETS environment variable or SetAssetsRoot says otherwise.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

const std::filesystem::path& AssetsRoot();
void SetAssetsRoot(std::filesystem::path root);

// The contents of <assets>/<relative>; nothing when there is no such file or
// the path would leave the assets folder.
std::optional<std::string> ReadAssetFile(std::string_view relative);

}  // namespace host
