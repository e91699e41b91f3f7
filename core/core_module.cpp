#include "core/core_module.h"

#include <memory>

#include "core/app/core_components.h"
#include "core/config/sound_table_rows.h"
#include "core/save/player_data.h"
#include "core/services/game_save_hooks.h"
#include "core/ui/core_message_box_services.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/sound/sound_2d_key_2_audio_proxy.h"
#include "framework/ui/message_box.h"
#include "host/engine.h"
#include "host/seam.h"

namespace {

void WireCore(host::Engine& engine) {
  // Save data -> game manager, scene links and the chosen channel's parameters.
  host::Seam<PlayerDataHooks>::Install(engine, std::make_shared<GameSaveHooks>());
  // Framework widgets -> the game's text table and press button.
  host::Seam<MessageBoxServices>::Install(engine, std::make_shared<CoreMessageBoxServices>());
  // Sound keys -> the sound table.
  host::Seam<SoundKeyLookup>::Install(
      engine, std::make_shared<Sound2DKey2AudioProxy>(std::make_shared<SoundTableRows>()));
}

}  // namespace

host::Module CoreModule() {
  return {"core", RegisterCoreComponents, WireCore};
}
