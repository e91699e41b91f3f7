/*
 * Shows the player's lives and offers ways to gain more or to move on. UIAppear starts a new
 * showing, hooks the popup to the scene's resource bar and fills it; RefreshView picks one of
 * three views from PlayerData, and OnFrame keeps the timer texts current. The video and the refill
 * change PlayerData first and leave flights and delayed refreshes for afterwards. Delayed
 * callbacks reach the popup through a handle, in some cases together with the showing number, and
 * closing_ makes the button handlers ignore presses once a close is due.
 */
#include "results/ui_life.h"

#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_openers.h"
#include "core/ui/popup_parts.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/scenes/loading_scene.h"
#include "host/log.h"
#include "host/time.h"
#include "results/pre_level_popup.h"

using namespace popup_parts;

namespace {

// Null when the main template or its OrchidPara is missing, so callers test the result before
// reading it. The pointer is borrowed and is fetched anew at each use.
const OrchidTemplate* Parameters() {
  auto main = GameManager::Instance().GetMainTemplate();
  return main && main->OrchidPara ? main->OrchidPara.get() : nullptr;
}

// The scene's heart timer label; a scene without one gets the same text
// formatted here (the time to the next life, or the unlimited time left).
std::string HeartTimeText() {
  auto* bar = SceneLinks::ResBar();
  if (bar && bar->HeartTimeLabel()) return bar->HeartTimeLabel()->text();
  auto& data = PlayerData::Instance();
  const int unlimited = data.GetUnLimitTimeSpan();
  if (unlimited > 0) return GameManager::Instance().GetShowTime(unlimited, true);
  return GameManager::Instance().GetShowTime(data.GetLifeTimeSharp(), false);
}

}  // namespace

UILife* UILife::Create(host::Transform* trans) {
  // A living popup is looked up before trans is tested, so a null layer matters only when a popup
  // has to be made.
  if (auto* alive = Instance.get()) return alive;
  if (!trans) {
    host::Log::Warning("UILife: no popup layer; not shown");
    return nullptr;
  }
  return CreatePopup(Instance, trans);
}

void UILife::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  // Both checks come before the bindings: a popup without its nodes or parameters gets no button
  // handlers.
  if (!Parameters()) return FailInit("no global parameters (MaxLifeValue, FullLifeCost)");
  Bind(ccButtonClose_Button(), this, &UILife::OnClickClose);
  Bind(ccButtonPlay_Button(), this, &UILife::OnClickPlay);
  Bind(ccButtonAd_Button(), this, &UILife::OnClickAd);
  Bind(ccButtonBuy_Button(), this, &UILife::OnClickBuy);
  // The name has to match the one UIAppear passes to Invoke and CancelInvoke.
  RegisterMethod("RefreshView", [this](const std::string&) { RefreshView(); });
}

// Compares the scene name stored by UIAppear, so the answer stays the same for a whole showing.
bool UILife::InHomeScene() const {
  return scene_ == SceneLinks::kHomeScene;
}

void UILife::UIAppear() {
  UIPanel::UIAppear();
  // The popup is reused, so a new number cuts off timers of the earlier showing and clearing
  // closing_ lets the handlers work again.
  ++showing_;
  closing_ = false;
  GameManager::PlayInterstitialAd(GameManager::eAdsTag::inter_enter_life_page);
  SetButtonOn(ccButtonClose_Button(), true);
  SetButtonOn(ccButtonAd_Button(), true);
  SetButtonOn(ccButtonBuy_Button(), true);
  Show(ccshine(), true);
  // Has to be stored before the InHomeScene call below, which reads it.
  scene_ = SceneLinks::ActiveSceneName();
  auto* bar = SceneLinks::ResBar();
  if (bar) {
    bar->UI_InResPoint();
    if (!InHomeScene()) bar->RefreshTime();
    // The bar can hold the hook longer than the popup lives; with the handle empty, the hook does
    // nothing.
    host::Handle<UILife> self(this);
    bar->SetActionRefresh([self] {
      if (auto* popup = self.get()) popup->FlollowRefreshView();
    });
  }
  RefreshView();
  SetText(ccTextTimeA_Text(), HeartTimeText());
  SetText(ccTextTimeB_Text(), HeartTimeText());
  if (auto* p = Parameters()) SetText(ccCrystalNumber_Text(), std::to_string(p->FullLifeCost));
  // A call left from an earlier showing is dropped before a new one is set for the end of the
  // unlimited time: with 600 s left, the view is chosen again after 600 s.
  CancelInvoke("RefreshView");
  const int unlimited = PlayerData::Instance().GetUnLimitTimeSpan();
  if (unlimited >= 1) Invoke("RefreshView", static_cast<float>(unlimited));
}

void UILife::DisAppear() {
  Show(ccshine(), false);
  HideAfterStop();
}

void UILife::RefreshView() {
  auto& data = PlayerData::Instance();
  UnLimitTime = static_cast<float>(data.GetUnLimitTimeSpan());
  Show(ccPointFul(), false);
  Show(ccPointTime(), false);
  Show(ccButtonPlay(), false);
  Show(ccButtonPoint(), false);
  // Unlimited time is tested first, so it wins over a full life count. The full view then writes
  // the configured maximum, the countdown view the actual count.
  if (UnLimitTime > 0) {
    view_ = View::Unlimited;
    Show(ccPointTime(), true);
    Show(ccButtonPlay(), true);
  } else if (data.IsMaxLifeCount()) {
    view_ = View::Full;
    Show(ccPointFul(), true);
    Show(ccButtonPlay(), true);
    Show(ccImageTimeA(), false);
    if (auto* p = Parameters()) SetText(ccLifeValue_Text(), std::to_string(p->MaxLifeValue));
  } else {
    view_ = View::Countdown;
    Show(ccPointFul(), true);
    Show(ccImageTimeA(), true);
    Show(ccButtonPoint(), true);
    SetText(ccLifeValue_Text(), std::to_string(data.GetLifeCount()));
  }
}

// RefreshView runs second and writes the life text itself in the full and countdown views, so the
// text copied from the bar remains only in the unlimited view.
void UILife::FlollowRefreshView() {
  auto* bar = SceneLinks::ResBar();
  if (bar && bar->HeartNumberLabel()) SetText(ccLifeValue_Text(), bar->HeartNumberLabel()->text());
  RefreshView();
}

// RefreshTime runs down by the frame time. From 0.5 with frames of 0.3 s it goes to 0.2, then to
// -0.1, which copies the timer text and starts again at 0.5.
void UILife::OnFrame() {
  RefreshTime -= host::Time::deltaTime();
  if (RefreshTime >= 0) return;
  RefreshTime = 0.5f;
  const std::string time = HeartTimeText();
  SetText(ccTextTimeA_Text(), time);
  SetText(ccTextTimeB_Text(), time);
}

void UILife::Track(const std::string& behavior) {
  GameManager::Instance().Track("zq_life_open", {{"ABT", ABTestManager::abtValue()},
                                                 {"getin_type", static_cast<std::int32_t>(Intype)},
                                                 {"behavior", behavior}});
}

// A timer set in showing 1 finds showing_ at 2 after a reopening and drops out, although the
// handle still leads to the same popup.
void UILife::AfterThisShowing(float seconds, void (UILife::*fn)()) {
  host::Handle<UILife> self(this);
  const int showing = showing_;
  GameManager::Instance().DelayDoAction(
      seconds, this,
      [self, showing, fn] {
        auto* popup = self.get();
        if (popup && popup->showing_ == showing) (popup->*fn)();
      },
      "delaydo");
}

void UILife::OnClickClose() {
  if (closing_) return;
  SelfClose();
  Track("close");
}

void UILife::SelfClose() {
  // CloseLater sets closing_ ahead of its delayed call, so the flag alone must not stop this
  // method; it also takes a popup that is already hidden.
  if (closing_ && !gameObject()->activeSelf()) return;
  closing_ = true;
  SetButtonOn(ccButtonClose_Button(), false);
  SetButtonOn(ccButtonAd_Button(), false);
  if (InHomeScene()) return DisAppear();
  // Over a level, no life left means going to the home scene. With at least one, the bar moves out
  // and the level's pre-level popup follows.
  if (PlayerData::Instance().GetLifeCount() < 1) {
    LoadingScene::GotoScene(SceneLinks::kHomeScene, "LoadingScene");
    return;
  }
  if (auto* bar = SceneLinks::ResBar()) bar->UI_OutResPoint();
  DisAppear();
  pre_level_popup::Show(PuzzlePopLayer(), true, "gameLose");
}

// closing_ is set now although SelfClose comes 1.5 s later, so presses in between are ignored.
void UILife::CloseLater() {
  closing_ = true;
  SetButtonOn(ccButtonClose_Button(), false);
  SetButtonOn(ccButtonAd_Button(), false);
  AfterThisShowing(1.5f, &UILife::SelfClose);
}

void UILife::OnClickPlay() {
  if (closing_) return;
  // Over a level the way on is the level's own pre-level popup.
  if (!InHomeScene()) return SelfClose();
  // SelfClose is not used at home, so the flag is set here; a second press then opens no second
  // popup.
  closing_ = true;
  DisAppear();
  pre_level_popup::Show(HomePopLayer(), false, "home");
}

// Ad and close stay off while the video runs, and OnVideoResult switches them on again unless a
// close is due by then.
void UILife::OnClickAd() {
  if (closing_) return;
  SetButtonOn(ccButtonAd_Button(), false);
  SetButtonOn(ccButtonClose_Button(), false);
  host::Handle<UILife> self(this);
  const int showing = showing_;
  GameManager::Instance().WatchAds(
      [self, showing](AdResult result) {
        auto* popup = self.get();
        if (!popup || popup->showing_ != showing) {
          // The life is the player's even when the popup moved on or went
          // with its scene.
          if (result == AdResult::Success) PlayerData::Instance().AddLife();
          return;
        }
        popup->OnVideoResult(result);
      },
      EnumAdPosition::AddLife);
}

void UILife::OnVideoResult(AdResult result) {
  if (result == AdResult::Success) {
    // The life is added before the bar refreshes, so that the bar and this popup's hook read the
    // new count.
    PlayerData::Instance().AddLife();
    if (InHomeScene()) {
      if (auto* bar = SceneLinks::ResBar()) bar->RefreshTime();
    } else {
      CloseLater();
    }
    FlyHeart(false);
    // In a level CloseLater has just set closing_, so the buttons stay off; at home they return
    // for another video.
    if (!closing_) {
      SetButtonOn(ccButtonClose_Button(), true);
      SetButtonOn(ccButtonAd_Button(), true);
    }
    Track("rvLife");
    return;
  }
  if (!closing_) {
    SetButtonOn(ccButtonAd_Button(), true);
    SetButtonOn(ccButtonClose_Button(), true);
  }
  host::Log::Info(std::string(AdResultName(result)));
}

void UILife::OnClickBuy() {
  if (closing_) return;
  auto& data = PlayerData::Instance();
  const auto* p = Parameters();
  if (!p) return;
  // Tested before the price, so a player who has no use for a refill is neither charged nor sent
  // to UIGetRes.
  if (data.GetUnLimitTimeSpan() > 0 || data.GetLifeCount() >= p->MaxLifeValue) {
    host::Log::Info("UILife: lives are full or unlimited; no refill bought");
    return;
  }
  const int cost = p->FullLifeCost;
  if (!data.IsCrystalEnough(cost)) {
    DisAppear();
    PopupOpeners::Open(PopupId::UIGetRes, "Life");
    return;
  }
  // Buy stays off until the next UIAppear, which rules out a second charge in this showing. Close
  // is left on.
  SetButtonOn(ccButtonBuy_Button(), false);
  SetButtonOn(ccButtonAd_Button(), false);
  FlyCrystal();
  // The refill is stored with the charge, so neither is lost without the other.
  data.CostCrystal(cost, "getlife");
  data.RefillLives();
  Track("drillLife");
  host::Handle<UILife> self(this);
  GameManager::Instance().DelayDoAction(
      2, this,
      [self] {
        auto* popup = self.get();
        if (!popup) return;
        popup->RefreshView();
        if (popup->InHomeScene()) {
          GameManager::Instance().DelayDoAction(
              1, popup,
              [] {
                if (auto* bar = SceneLinks::ResBar()) bar->RefreshTime();
              },
              "delaydo");
        } else {
          if (auto* bar = SceneLinks::ResBar()) bar->RefreshTime();
          popup->CloseLater();
        }
        popup->FlyHeart(true);
      },
      "delaydo");
}

// Without a bar or a start point there is no flight, and the purchase in OnClickBuy goes on
// regardless.
void UILife::FlyCrystal() {
  auto* bar = SceneLinks::ResBar();
  auto* source = bar ? bar->CrystalFlyStartTransform() : nullptr;
  if (!source) return;
  IconBurst::Launch({"UI/Prefabs/DrillIconFly", source->parent(), source->localPosition(),
                     ccResImageTransform(), 20, false});
}

// isFull picks the start node. Its position is local, so its parent is passed along with it.
void UILife::FlyHeart(bool isFull) {
  auto* from = isFull ? ccImgFullTransform() : ccImgOneTransform();
  auto* bar = SceneLinks::ResBar();
  if (!from || !bar) return;
  IconBurst::Launch({"UI/Prefabs/HeartFly", from->parent(), from->localPosition(),
                     bar->HeartIconTransform(), isFull ? 10 : 5, true});
}
