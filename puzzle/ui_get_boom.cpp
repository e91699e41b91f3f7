/*
 * Offers a rewarded video and, after a successful one, starts the bomb once the popup has closed.
 * Both buttons lead to DisAppear, and WatchAd carries the video's result into its delayed
 * callback. As showing_ rises at each show and hide, just the callback of the latest hide acts.
 */
#include "puzzle/ui_get_boom.h"

#include "core/services/game_manager.h"
#include "host/game_object.h"
#include "host/log.h"
#include "puzzle/game_scene.h"

UIGetBoom* UIGetBoom::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* scene = GameScene::Instance.get();
  auto* layer = scene ? scene->ccUIPopTransform() : nullptr;
  if (!layer) {
    host::Log::Warning("UIGetBoom: no level scene running; not shown");
    return nullptr;
  }
  return CreatePopup(Instance, layer);
}

void UIGetBoom::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  host::Handle<UIGetBoom> self(this);
  ccButtonClose_Button()->onClick.AddListener([self] {
    if (auto* p = self.get()) p->OnClickClose();
  });
  ccButtonAd_Button()->onClick.AddListener([self] {
    if (auto* p = self.get()) p->OnClickAd();
  });
}

void UIGetBoom::UIAppear() {
  ++showing_;
  UIPanel::UIAppear();
  // Must be cleared at each showing, or closing the offer after an earlier successful video would
  // start the bomb again.
  WatchAd = false;
  ccButtonAd_Button()->SetInteractable(true);
  ccButtonClose_Button()->SetInteractable(true);
  if (auto* shine = ccshine()) shine->SetActive(true);
}

void UIGetBoom::OnClickClose() {
  ccButtonClose_Button()->SetInteractable(false);
  GameManager::PlayInterstitialAd(GameManager::eAdsTag::inter_close_bomb);
  DisAppear();
}

void UIGetBoom::OnClickAd() {
  ccButtonAd_Button()->SetInteractable(false);
  host::Handle<UIGetBoom> self(this);
  GameManager::Instance().WatchAds(
      [self](AdResult result) {
        auto* p = self.get();
        if (!p) return;
        // Any other result leaves the popup open with the button unlocked, so the player can try
        // again or close.
        if (result != AdResult::Success) {
          p->ccButtonAd_Button()->SetInteractable(true);
          return;
        }
        p->WatchAd = true;
        p->DisAppear();
      },
      EnumAdPosition::ToolTilesPopBoom);
}

void UIGetBoom::DisAppear() {
  const int showing = ++showing_;
  SetAnimatorTrigger("stop");
  if (auto* shine = ccshine()) shine->SetActive(false);
  host::Handle<UIGetBoom> self(this);
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self, showing] {
        auto* p = self.get();
        if (!p || p->showing_ != showing) return;
        p->UIPanel::DisAppear();
        // The scene is looked up here and not captured, as it may have ended during the delay.
        if (p->WatchAd)
          if (auto* scene = GameScene::Instance.get()) scene->UIBoom();
        p->gameObject()->SetActive(false);
      },
      "delaydo");
}
