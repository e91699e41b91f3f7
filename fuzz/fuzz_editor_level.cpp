// Level files through the level editor: a file opened in the editor (the
// puzzle scene beside it, as the game opens it) and saved again; whatever
// the file held, what the editor saves must read as a level.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_wiring.h"
#include "core/config/config_manager.h"
#include "core/save/player_data.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"
#include "puzzle/editor/editor_controller.h"
#include "puzzle/level/triple_town_data.h"

namespace {

EditorController* OpenEditor(host::Engine& engine) {
  InstallGame(engine);
  ConfigManager::Initialize();
  PlayerData::Instance().SetLevel(1);
  engine.scenes().LoadAsync("GameScene");
  engine.Step();
  engine.scenes().LoadAdditive(EditorController::kSceneName);
  engine.Step();
  auto* editor = EditorController::Instance.get();
  if (editor == nullptr || !editor->Ready()) std::abort();
  return editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static host::Engine engine;
  static EditorController* editor = OpenEditor(engine);
  const auto file = fuzz::Scratch() / "level.json";
  fuzz::WriteFile(file, data, size);
  editor->OpenLevelFile(file);
  engine.Step();
  editor->SaveData();
  // A file the editor could not open is left alone and the save goes beside it.
  const std::filesystem::path written = editor->SaveFile();
  std::string text;
  {
    std::ifstream in(written, std::ios::binary);
    std::ostringstream saved;
    saved << in.rdbuf();
    text = saved.str();
  }
  if (written != file) std::filesystem::remove(written);
  std::string error;
  if (!TripleTownData::Parse(text, error)) std::abort();  // the editor wrote no level
  return 0;
}
