// The save as the game reads it at start-up: whatever the preference file
// holds, with the committed config tables loaded, the save data's first use
// (InitBaseInfo) and the counters, story, rooms and lives the home screen
// reads next must not fail.
#include "app/game_wiring.h"
#include "core/config/config_manager.h"
#include "core/save/player_data.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  host::Engine engine(fuzz::FreshSaveFolder("save", data, size));
  InstallGame(engine);
  engine.clock().SetFixed(1767225600);
  ConfigManager::Initialize();
  auto& save = PlayerData::Instance();  // runs InitBaseInfo
  save.GetGoldNumber();
  save.GetCrystalNumber();
  save.GetLifeCount();
  save.GetUnLimitTimeSpan();
  save.GetTaskScore();
  save.HasRewardGet();
  save.IsRate();
  save.GetStoryTemplate();
  save.GetCurrentNpcInfo();
  save.GetCurrentRoomInfo();
  save.GetCurrentNpcTemplate();
  save.GetCurrentRoomTemplate();
  return 0;
}
