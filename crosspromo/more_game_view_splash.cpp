/*
 * Picks one of two splash forms from the ad's creative type, loads its template and adds the
 * matching view. Create fills in nothing: the form's Display does that and calls BindTaps to wire
 * the picture and the closing button.
 */
#include "crosspromo/more_game_view_splash.h"

#include "crosspromo/more_game_group.h"
#include "crosspromo/more_game_view_splash_full_screen.h"
#include "crosspromo/more_game_view_splash_half_screen.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/ui/button.h"
#include "host/weak_call.h"

MoreGameViewSplash* MoreGameViewSplash::Create(MoreGameGroup* site) {
  const auto* info = site ? site->adFormatInfo() : nullptr;
  // Without a site or its format info, the half-screen form is used.
  const bool full = info && info->creativeType == MoreGameAdFormatInfo::CreativeType::mintegral;
  const char* path = full ? "Prefabs/MoreGameSplashTemplate" : "Prefabs/MoreGameSplashTemplate2";
  auto* object = host::Resources::Instantiate(path);
  if (!object) {
    host::Log::Error(std::string("cross-promotion: the splash template ") + path +
                     " does not load");
    return nullptr;
  }
  if (full) return object->AddComponent<MoreGameViewSplashFullScreen>();
  return object->AddComponent<MoreGameViewSplashHalfScreen>();
}

void MoreGameViewSplash::BindTaps(const char* closeButton) {
  host::Handle<MoreGameViewSplash> self(this);
  if (auto* tap = FindComponent<host::ui::Button>("VideoPlayer"))
    tap->onClick.AddListener(host::WeakCall(this, &MoreGameViewSplash::Present));
  if (auto* close = FindComponent<host::ui::Button>(closeButton))
    close->onClick.AddListener([self] {
      // The handle guards against a view that is gone and released() against one already closed,
      // so a second tap does nothing.
      if (auto* view = self.get(); view && !view->released()) view->Close();
    });
}

void MoreGameViewSplash::OnWake() {
  MoreGameViewGenericity::OnWake();
  host::GameObject::KeepAcrossLoads(gameObject());
}
