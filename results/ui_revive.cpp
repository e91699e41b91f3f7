/*
 * Offers a rewarded video that revives a lost level, or a close button that gives it up. UIAppear
 * starts a new showing, and half a second later BreathEffect starts the pulse and the ring that
 * OnFrame fills. The counter showing_ ties delayed callbacks to the showing that started them,
 * because the same popup object is reused. A successful video hides the popup and then revives the
 * level; closing hides it and then opens the pre-level popup.
 */
#include "results/ui_revive.h"

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "framework/platform/ab_test_manager.h"
#include "host/log.h"
#include "host/time.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"
#include "results/pre_level_popup.h"

using namespace popup_parts;

UIRevive* UIRevive::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = PuzzlePopLayerFor("UIRevive");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UIRevive::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  Bind(ccButtonClose_Button(), this, &UIRevive::OnClickClose);
  Bind(ccButtonAd_Button(), this, &UIRevive::OnClickAd);
}

void UIRevive::SetButtons(bool on) {
  SetButtonOn(ccButtonAd_Button(), on);
  SetButtonOn(ccButtonClose_Button(), on);
}

void UIRevive::UIAppear() {
  UIPanel::UIAppear();
  ++showing_;
  ResetStatus();
  SetButtons(true);
  host::Handle<UIRevive> self(this);
  // The lambda keeps its own copy of the number: if the popup closes and reopens within the 0.5 s,
  // showing_ has moved on and the old callback does nothing.
  const int showing = showing_;
  GameManager::Instance().DelayDoAction(
      0.5f, this,
      [self, showing] {
        auto* popup = self.get();
        if (popup && popup->showing_ == showing && popup->gameObject()->activeSelf())
          popup->BreathEffect();
      },
      "delaydo");
}

// Returns the ad button to normal size and ends its endless pulse. BreathEffect calls it first, so
// two pulses never run on the button at once.
void UIRevive::ResetStatus() {
  auto* ad = ccButtonAdTransform();
  if (!ad) return;
  ad->SetLocalScale(host::Vec3::One());
  host::tween::KillTarget(*ad);
}

void UIRevive::BreathEffect() {
  ResetStatus();
  if (auto* ad = ccButtonAdTransform()) {
    host::tween::Scale(*ad, 1.1f, 0.3f)
        .SetEase(host::tween::Ease::OutQuad)
        .SetLoops(-1, host::tween::LoopType::Restart);
  }
  // The flag lets OnFrame run the ring; before this point, and after DisAppear, OnFrame returns at
  // once.
  StartFillAmount = true;
  if (auto* ring = ccButtonMask_Image()) ring->SetFillAmount(0);
  FillTime = 5;
}

// FillTime counts down from 5 s while the ring fills up: with 2 s left the amount is (5 - 2) / 5 =
// 0.6. At zero the ring only starts over; running out neither closes the popup nor gives up the
// level.
void UIRevive::OnFrame() {
  if (!StartFillAmount) return;
  FillTime -= host::Time::deltaTime();
  auto* ring = ccButtonMask_Image();
  if (FillTime <= 0) {
    FillTime = 5;
    if (ring) ring->SetFillAmount(0);
  } else if (ring) {
    ring->SetFillAmount((5 - FillTime) / 5);
  }
}

void UIRevive::DisAppear() {
  ++showing_;  // a pulse still due from this showing no longer starts
  StartFillAmount = false;
  ResetStatus();
  HideAfterStop();
}

void UIRevive::OnClickAd() {
  // Close is locked too: a late reward must not revive a level that was given up.
  SetButtons(false);
  host::Handle<UIRevive> self(this);
  const int showing = showing_;
  GameManager::Instance().WatchAds(
      [self, showing](AdResult result) {
        auto* popup = self.get();
        // A result that arrives after the popup is gone, or after DisAppear has raised showing_,
        // is dropped.
        if (popup && popup->showing_ == showing) popup->OnVideoResult(result);
      },
      EnumAdPosition::Revive);
}

void UIRevive::OnVideoResult(AdResult result) {
  if (result != AdResult::Success) {
    SetButtons(true);
    host::Log::Info(std::string(AdResultName(result)));
    return;
  }
  // Hiding comes before the revive and raises showing_, so another result from the same video no
  // longer passes the check in OnClickAd.
  DisAppear();
  auto* puzzle = SceneLinks::Puzzle();
  if (puzzle) puzzle->ReviveLevel();
  SetButtonOn(ccButtonAd_Button(), true);
  auto& data = PlayerData::Instance();
  GameManager::Instance().TrackEndLevel({.playLevel = data.GetShowLevel(),
                                         .result = "fail",
                                         .duration = puzzle ? puzzle->GameTimeDuration() : 0.0f,
                                         .behavior = "revive",
                                         .failTimes = data.GetLevelFailTimes()});
}

void UIRevive::OnClickClose() {
  // Both buttons go off first, so no video can be started while the popup is closing.
  SetButtons(false);
  GameManager::PlayInterstitialAd(GameManager::eAdsTag::inter_close_continue);
  // The popup closes as any other (mark cleared, pulse stopped), then the
  // level's pre-level popup takes over.
  DisAppear();
  host::Handle<UIRevive> self(this);
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self] {
        // Only the popup's survival is checked here, not showing_, as DisAppear has already raised
        // that number.
        if (self) pre_level_popup::Show(PuzzlePopLayer(), true, "gameLose");
      },
      "delaydo");
}
