#include "app/game_wiring.h"

#include "app/system_links.h"
#include "core/core_module.h"
#include "core/ui/popup_openers.h"
#include "crosspromo/crosspromo_module.h"
#include "crosspromo/more_game_manager.h"
#include "framework/platform/native_bridge.h"
#include "home/home_module.h"
#include "host/seam.h"
#include "makeover/makeover_module.h"
#include "puzzle/puzzle_module.h"
#include "results/results_module.h"
#include "shop/shop_module.h"

namespace {

// Scripts (open-popup) reach the cross-promotion video ads, which no screen
// of the game opens.
void RegisterPromotionVideoOpener() {
  PopupOpeners::Register(PopupId::MoreGameViewVideo, [](const std::string& kind) {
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
}

// Links in texts -> the system's browser. The config tables' language names
// are used as they stand: no LanguageConverter is installed.
void WireApp(host::Engine& engine) {
  host::Seam<LinkOpener>::Install(engine, std::make_shared<SystemLinkOpener>());
}

}  // namespace

std::span<const host::Module> GameModules() {
  static const host::Module modules[] = {
      CoreModule(),           ResultsModule(),
      ShopModule(),           PuzzleModule(),
      MakeoverModule(),       HomeModule(),
      CrossPromotionModule(), {"app", RegisterPromotionVideoOpener, WireApp},
  };
  return modules;
}

void InstallGame(host::Engine& engine, std::shared_ptr<NativeBridgeBinder> nativeBridge) {
  host::InstallModules(engine, GameModules());
  // Platform: the native side (none on the desktop).
  host::Seam<NativeBridgeBinder>::Install(engine, std::move(nativeBridge));
}
