#include "app/game_wiring.h"

#include "app/system_links.h"
#include "core/config/sound_table_rows.h"
#include "core/save/player_data.h"
#include "core/services/game_save_hooks.h"
#include "core/services/screen_openers.h"
#include "core/ui/core_message_box_services.h"
#include "crosspromo/more_game_manager.h"
#include "framework/platform/nubo_application_android_imp.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/ui/message_box.h"
#include "framework/ui/rich_text_hyperlink.h"

void WireGame(std::shared_ptr<NativeBridgeBinder> nativeBridge) {
  // Platform: the native side, and the cross-promotion client the facade attaches.
  NuboApplicationAndroidImp::SetNativeBridgeBinder(std::move(nativeBridge));
  NuboApplication::SetCrossPromotionFactory(std::make_shared<MoreGameManagerFactory>());
  // Save data -> game manager, scene links and the chosen channel's parameters.
  PlayerData::SetHooks(std::make_shared<GameSaveHooks>());
  // Framework widgets -> the game's text table and press button.
  MessageBox::SetServices(std::make_shared<CoreMessageBoxServices>());
  // Sound keys -> the sound table.
  SampleSound2D::SetKeyLookup(
      std::make_shared<Sound2DKey2AudioProxy>(std::make_shared<SoundTableRows>()));
  // Links in texts -> the system's browser.
  HyperlinkText::SetLinkOpener(std::make_shared<SystemLinkOpener>());
  // Scripts (open-popup) reach the cross-promotion video ads, which no
  // screen of the game opens.
  ScreenOpeners::Register("MoreGameViewVideo", [](const std::string& kind) {
    auto* client = MoreGameManager::Instance();
    if (kind == "interstitial") {
      if (!client->IsInterstitialReady()) return false;
      client->ShowInterstitial(nullptr);
      return true;
    }
    if (!kind.empty() || !client->IsRewardVideoReady()) return false;
    client->ShowRewardVideo(nullptr);
    return true;
  });
  // The config tables' language names are used as they stand: no
  // LanguageConverter is installed.
}
