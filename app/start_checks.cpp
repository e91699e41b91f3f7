/*
 * Checks a run's options against the file system in a fixed order and stops at the first problem,
 * with a message on err and an exit code. A script that is not a file gives 2, the other problems
 * 1. The data folder comes last, so a run refused by an earlier check has not created it.
 */
#include "app/start_checks.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "host/assets_path.h"

namespace {

// Scenes the game passes through on its way to another one; opened on their
// own they would wait for a destination that never comes.
bool IsPassingScene(const std::string& name) {
  return name == "LoadingScene" || name == "LoadingBlankScene";
}

}  // namespace

std::optional<int> CheckStartOptions(GameOptions& options, std::string_view launchSceneName,
                                     std::ostream& err) {
  const auto launchScene =
      host::AssetsRoot() / "Scenes" / (std::string(launchSceneName) + ".scene");
  // The error_code form answers false for a path that cannot be examined, where the plain one
  // could throw.
  if (std::error_code missing; !std::filesystem::is_regular_file(launchScene, missing)) {
    err << "tiletown: no game assets in " << host::AssetsRoot().string() << " (looked for "
        << launchScene.string() << "); name the assets folder with --assets-dir DIR\n";
    return 1;
  }
  if (!options.script.empty()) {
    std::error_code bad;
    if (!std::filesystem::is_regular_file(options.script, bad)) {
      err << "tiletown: --script " << options.script.string()
          << (std::filesystem::is_directory(options.script, bad) ? " is a folder, not a file"
                                                                 : ": no such file")
          << "\n";
      // The same code ScriptRunner answers for a script it cannot read.
      return 2;
    }
  }
  if (IsPassingScene(options.startScene)) {
    err << "tiletown: --start-scene " << options.startScene
        << " only runs between two other scenes and cannot be opened directly\n";
    return 1;
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  std::error_code ec;
  // Makes missing parent folders too; a folder that already exists is no error.
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    err << "tiletown: cannot make the data folder " << options.dataDir << ": " << ec.message()
        << "\n";
    return 1;
  }
  return std::nullopt;
}
