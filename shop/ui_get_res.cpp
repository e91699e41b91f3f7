/*
 * Trades a rewarded video for crystals and then returns the player to the popup that sent them
 * here. UIAppear numbers each showing; OnClickAd remembers that number, so the answer can tell
 * whether its own showing is still current. A success grants the crystals and starts FlyRes, whose
 * sequences launch the icons, run the counter and close the popup. BeforeUI has to be set before
 * the close, because ShowOpener reads it then.
 */
#include "shop/ui_get_res.h"

#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "core/services/enum_ad_position.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_openers.h"
#include "core/ui/popup_parts.h"
#include "host/log.h"
#include "host/tween/value_tweens.h"
#include "results/ui_life.h"

using namespace popup_parts;

// Read afresh on each call: the label keeps the amount of the popup's creation, while a grant uses
// the amount at the time of the answer.
int UIGetRes::Amount() {
  auto main = GameManager::Instance().GetMainTemplate();
  return main && main->OrchidPara ? main->OrchidPara->OriginWatchAdGetCrystal : 0;
}

UIGetRes* UIGetRes::Create(host::Transform* parent) {
  if (auto* alive = Instance.get()) return alive;
  if (!parent) {
    host::Log::Warning("UIGetRes: no popup layer; not shown");
    return nullptr;
  }
  return CreatePopup(Instance, parent);
}

void UIGetRes::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  if (!ccButtonAd_Button() || !ccButtonClose_Button())
    return FailInit("\"ButtonAd\" and \"ButtonClose\" need a Button");
  // WaitFly launches the icons in the space of this parent, so it has to exist.
  if (!ccImgCrystal()->parent()) return FailInit("\"ImgCrystal\" needs a parent");
  Bind(ccButtonClose_Button(), this, &UIGetRes::OnClickClose);
  Bind(ccButtonAd_Button(), this, &UIGetRes::OnClickAd);
  // Written once: the amount as it is when the popup is made in this scene.
  SetText(ccAddNumber_Text(), "+" + std::to_string(Amount()));
}

void UIGetRes::UIAppear() {
  UIPanel::UIAppear();
  ++showing_;
  closing_ = false;
  SetButtonOn(ccButtonAd_Button(), true);
  if (auto* bar = SceneLinks::ResBar()) bar->UI_InResPoint();
  GameManager::PlaySoundEffect("1004");
  Show(ccshine(), true);
}

void UIGetRes::DisAppear() {
  // One close per showing: a tap on close and the automatic close of the
  // same showing return to the opener once.
  if (closing_) return;
  closing_ = true;
  // A manual close during the reward cancels the pending automatic one, which would otherwise run
  // on into a later showing.
  if (autoClose_) {
    StopSequence(autoClose_);
    autoClose_ = 0;
  }
  ShowOpener();
  Show(ccshine(), false);
  HideAfterStop();
}

void UIGetRes::ShowOpener() {
  if (BeforeUI == "Decorate") {
    PopupOpeners::Open(PopupId::UIDecorateUnlock);
  } else if (BeforeUI == "DressUp") {
    PopupOpeners::Open(PopupId::UIDressUpUnlock);
  } else if (auto* life = UILife::Instance.get()) {
    life->UIAppear();
  } else {
    host::Log::Warning("UIGetRes: no lives popup to return to");
  }
}

void UIGetRes::OnClickClose() {
  DisAppear();
}

void UIGetRes::OnClickAd() {
  if (closing_) return;
  // Both buttons wait for the video's answer, so the popup cannot be closed by a tap or ask for a
  // second video meanwhile.
  SetButtonOn(ccButtonClose_Button(), false);
  SetButtonOn(ccButtonAd_Button(), false);
  host::Handle<UIGetRes> self(this);
  const int showing = showing_;
  GameManager::Instance().WatchAds(
      [self, showing](AdResult result) {
        auto* popup = self.get();
        // An answer from showing 1 that arrives in showing 2 must not touch the new showing's
        // buttons or start its flight. A success still adds the crystals below, without the
        // animation.
        if (popup && popup->showing_ == showing) return popup->OnVideoResult(result);
        // The crystals are the player's even when the popup went with its
        // scene.
        if (result == AdResult::Success) PlayerData::Instance().AddCrystal(Amount(), "ads", true);
      },
      EnumAdPosition::NoEnoughDrill);
}

void UIGetRes::OnVideoResult(AdResult result) {
  if (result != AdResult::Success) {
    SetButtonOn(ccButtonAd_Button(), true);
    SetButtonOn(ccButtonClose_Button(), true);
    host::Log::Info(std::string(AdResultName(result)));
    return;
  }
  // Only closing is offered again. The video button stays off until the next UIAppear, so one
  // showing gives one reward.
  SetButtonOn(ccButtonClose_Button(), true);
  PlayerData::Instance().AddCrystal(Amount(), "ads", true);
  FlyRes();
}

// The counter ends at kCountDelay + kCountTime = 0.7 + 1.5 = 2.2 s, before the automatic close at
// 2.5 s. Keep that order when changing the times.
void UIGetRes::FlyRes() {
  StartSequence(WaitFly(ccImgCrystal()));
  autoClose_ = StartSequence(WaitShowRes());
}

host::Sequence UIGetRes::WaitFly(host::GameObject* objFly) {
  StartSequence(UpdateRes(kCountDelay, kCountTime));
  auto* bar = SceneLinks::ResBar();
  if (!objFly || !bar) co_return;
  IconBurst::Launch({"UI/Prefabs/DrillIconFly", objFly->transform().parent(),
                     objFly->transform().localPosition(), bar->CrystalIconTransform(),
                     kFlyingCrystals, true});
}

host::Sequence UIGetRes::UpdateRes(float delay, float changeTime) {
  co_await host::WaitSeconds(delay);
  auto* bar = SceneLinks::ResBar();
  auto* counter = bar ? bar->CrystalNumberLabel() : nullptr;
  if (!counter) co_return;
  host::Handle<host::ui::Text> label(counter);
  // Counts from the number on the label to the saved total: a label at 100 with 130 saved runs
  // from 100 to 130. The crystals must therefore be added before this point, as OnVideoResult
  // does.
  host::tween::Counter(ShownNumber(counter), PlayerData::Instance().GetCrystalNumber(), changeTime,
                       [label](int value) {
                         if (auto* t = label.get()) t->SetText(std::to_string(value));
                       })
      .SetTarget(counter);
}

host::Sequence UIGetRes::WaitShowRes() {
  co_await host::WaitSeconds(kAutoCloseAt);
  if (auto* bar = SceneLinks::ResBar()) bar->UI_OutResPoint();
  autoClose_ = 0;  // this sequence is the close now; it is not stopped by it
  DisAppear();
  co_await host::WaitSeconds(0.1f);
}
