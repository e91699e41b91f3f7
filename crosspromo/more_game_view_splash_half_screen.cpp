/*
 * Fills the half-screen splash with the app's name and icon and the ad's title and jump text, and
 * binds "Continue" as its closing button. An ad text that is missing is written as empty,
 * replacing what the template holds.
 */
#include "crosspromo/more_game_view_splash_half_screen.h"

#include "crosspromo/more_game_group.h"
#include "crosspromo/more_game_manager.h"
#include "host/ui/button.h"
#include "host/ui/raw_image.h"

namespace {
// The name the game shows as its own.
constexpr const char* kProductName = "Tile Town";
}  // namespace

void MoreGameViewSplashHalfScreen::Display(MoreGameGroup* site) {
  MoreGameViewSplash::Display(site);
  BindTaps("Continue");
  const auto* info = site ? site->adFormatInfo() : nullptr;
  SetText("appname", kProductName);
  SetText("description", info && info->jumpTips ? *info->jumpTips : "");
  SetText("title", info && info->adTitle ? *info->adTitle : "");
  if (auto* icon = FindComponent<host::ui::RawImage>("appicon")) {
    auto* client = MoreGameManager::Instance();
    std::shared_ptr<host::ui::Texture> texture = client ? client->appIcon() : nullptr;
    icon->SetTexture(texture);
    // With no icon to show, alpha 0 makes the image invisible.
    icon->SetColor(texture ? host::Color::White() : host::Color{1, 1, 1, 0});
  }
}
