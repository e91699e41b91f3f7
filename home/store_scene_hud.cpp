// StoreScene: the heads-up display: the lives countdown and the back key,
// the slides of the side buttons and the resource bar, the discount caption
// and the gold and crystal counters.
#include <cmath>

#include "core/app/game_application.h"
#include "core/config/difference_template.h"
#include "core/config/discount_shop_template.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/config/string_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "framework/scenes/loading_scene.h"
#include "home/store_scene.h"
#include "host/time.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/value_tweens.h"
#include "host/ui/input.h"
#include "host/weak_call.h"
#include "makeover/decorate_dress_up_ctrl.h"

namespace {
// Falls back to 0 when the main template or its parameter row is missing.
int LifeRecoverTime() {
  auto main = GameManager::Instance().GetMainTemplate();
  return main && main->OrchidPara ? main->OrchidPara->LifeRecoverTime : 0;
}
}  // namespace

// Counts three timers down on each frame but touches the labels only when timeSharpRefresh runs
// out. A running TimeLimitLeft takes over the label; otherwise it shows the time to the next life.
void StoreScene::OnFrame() {
  // The steps below use the scene's nodes, which are there only once it is built.
  if (!built_) return;
  // Reacts to the release of the key, and not while a loading screen is up.
  if (!LoadingScene::Loading && host::ui::Input::GetKeyUp(host::ui::Key::Escape))
    if (auto* app = GameApplication::Instance()) app->QuitApp();
  SceneBase::OnFrame();
  float dt = host::Time::deltaTime();
  timeSharpRefresh -= dt;
  TimeLeft -= dt;
  TimeLimitLeft -= dt;
  if (timeSharpRefresh >= 0) return;
  // Twice a second, full or not: the labels show whole seconds.
  timeSharpRefresh = 0.5f;
  auto& gm = GameManager::Instance();
  // The unlimited period hides the normal countdown altogether. In its last second the icon is
  // already off while the label still shows the rest: at 0.8 the text is made from 0 and the icon
  // is hidden.
  if (TimeLimitLeft >= 0) {
    ccHeartTime_Text()->SetText(gm.GetShowTime(static_cast<int>(TimeLimitLeft), true));
    ccHeartUnLimitIcon()->SetActive(TimeLimitLeft > 1);
    return;
  }
  ccHeartUnLimitIcon()->SetActive(false);
  auto& data = PlayerData::Instance();
  // The saved refill time is the truth: lives given back or time spent away
  // move it, and the countdown and the count follow.
  if (!data.IsMaxLifeCount()) TimeLeft = static_cast<float>(data.GetLifeTimeSharp());
  // Catches a count that changed elsewhere, without rewriting the number on every pass.
  if (shownLives_ != data.GetLifeCount()) RefreshTime();
  // With full lives TimeLeft is no longer reset from the save and keeps falling below zero, hence
  // the clamp.
  ccHeartTime_Text()->SetText(gm.GetShowTime(std::max(0, static_cast<int>(TimeLeft)), false));
  if (data.IsMaxLifeCount()) return;
  // Starts the next interval at once so the label does not rest at zero, then reads the count
  // again after 0.5 and 1 s to show a life credited slightly later.
  if (TimeLeft <= 0) {
    TimeLeft = static_cast<float>(LifeRecoverTime());
    RefreshTime();
    for (float delay : {0.5f, 1.0f})
      gm.DelayDoAction(delay, this, host::WeakCall(this, &StoreScene::RefreshTime), "delaydo");
  }
}

// Stores the count it shows in shownLives_, which OnFrame compares with the save to decide whether
// to call this again.
void StoreScene::RefreshTime() {
  auto& data = PlayerData::Instance();
  data.GetLifeTimeSharp();
  shownLives_ = data.GetLifeCount();
  ccHeartNumber_Text()->SetText(std::to_string(shownLives_));
  if (Action_Refresh) Action_Refresh();
}

// Takes the share of the price that is still paid and shows the part taken off: 0.75 gives (1 -
// 0.75) * 100 = 25. Without the text row the caption is the bare number; a text without "{0}"
// stays as it is.
std::string StoreScene::DiscountCaption(float dicount) {
  auto number = popup_parts::GeneralNumber((1.0f - dicount) * 100.0f);
  auto row = StringTemplate::Tem("@3025");
  std::string text = row ? row->text : "{0}";
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, number);
  return text;
}

void StoreScene::HideOrShowMainInfo(bool isShow) {
  if (isShow) {
    // Runs before the slide, so only buttons with something behind them are active when they come
    // in.
    CheckDecorateDressUpButtonStatus();
    UI_InButtons();
    UI_InResPoint();
  } else {
    UI_OutButtons();
    UI_OutResPoint();
  }
  auto& gm = GameManager::Instance();
  // Without in-app purchases the discount node is left as it was; only the slides above apply.
  if (!(gm.difference && gm.difference->CanIap)) return;
  auto row = DiscountShopTemplate::Tem("SaleStore");
  if (!row) return;
  ccDiscountDes_Text()->SetText(DiscountCaption(row->Dicount));
  // Once the goods are owned the offer stays hidden, even when the rest of the display is shown.
  if (PlayerData::Instance().HaveDiscountGoods(row->key))
    ccDiscountShopPoint()->SetActive(false);
  else
    ccDiscountShopPoint()->SetActive(isShow);
}

// Both buttons go off first, so they stay off when there is no panel to ask. The dress-up button
// stands for two lists, make-up and clothes, and one filled list is enough.
void StoreScene::CheckDecorateDressUpButtonStatus() {
  ccDecorateButton()->SetActive(false);
  ccDressUpButton()->SetActive(false);
  auto* panel = DecorateDressUpCtrl::Instance.get();
  if (!panel) return;
  ccDecorateButton()->SetActive(!panel->DecorateItemList.empty());
  ccDressUpButton()->SetActive(!panel->MakeUpItemList.empty() || !panel->ClothesItemList.empty());
}

// The target is a fixed local position, not an offset, so asking twice for the same side ends in
// the same place.
void StoreScene::Slide(host::GameObject* object, bool xAxis, float to) {
  auto& t = object->transform();
  auto tween = xAxis ? host::tween::MoveLocalX(t, to, UiMoveTime)
                     : host::tween::MoveLocalY(t, to, UiMoveTime);
  tween.SetEase(UIEase);
}

void StoreScene::UI_InButtons() {
  Slide(ccTaskButton(), true, 90);
  Slide(ccGameButton(), true, -90);
  Slide(ccSettingButton(), true, -50);
  Slide(ccDecorateButton(), true, -80);
  Slide(ccDressUpButton(), true, -80);
  Slide(ccMoreGameMovePoint(), true, -150);
  Slide(ccButtonGroup(), true, 0);
}

// The counterpart of UI_InButtons, node for node; a button added to one needs its place in the
// other. The task button and the button group leave to the left, the others to the right.
void StoreScene::UI_OutButtons() {
  Slide(ccTaskButton(), true, -150);
  Slide(ccGameButton(), true, 150);
  Slide(ccSettingButton(), true, 150);
  Slide(ccDecorateButton(), true, 150);
  Slide(ccDressUpButton(), true, 150);
  Slide(ccMoreGameMovePoint(), true, 150);
  Slide(ccButtonGroup(), true, -200);
}

void StoreScene::UI_InResPoint() {
  Slide(ccPlayerRes(), false, 31.5f);
}

// Lifts the bar 300 units above its shown height, from 31.5 to 331.5.
void StoreScene::UI_OutResPoint() {
  Slide(ccPlayerRes(), false, 331.5f);
}

void StoreScene::UI_InAll() {
  UI_InButtons();
  UI_InResPoint();
}

void StoreScene::UI_OutAll() {
  UI_OutButtons();
  UI_OutResPoint();
}

void StoreScene::UpdateRes(float changeTime) {
  UpdateRes_Gold(changeTime);
  UpdateRes_Crystal(changeTime);
}

// A count still running is stopped first, so only the newest one writes the
// text; the count holds the scene and the text weakly.
void StoreScene::CountTo(StoreScene* scene, host::tween::Tween& running, int StoreScene::*shown,
                         int saved, float changeTime, host::ui::Text* text) {
  running.Kill();
  // A time of zero or less writes the saved number at once, without a tween.
  if (changeTime <= 0) {
    scene->*shown = saved;
    text->SetText(std::to_string(saved));
    return;
  }
  host::Handle<StoreScene> self(scene);
  host::Handle<host::ui::Text> target(text);
  // Starts from the number on screen, not from the last saved one. If a count from 40 to 100 is
  // stopped at 70 and the new total is 90, it goes on from 70 to 90 without a jump.
  running =
      host::tween::Counter(scene->*shown, saved, changeTime, [self, target, shown](int value) {
        auto* s = self.get();
        auto* t = target.get();
        if (!s || !t) return;
        s->*shown = value;
        t->SetText(std::to_string(value));
      }).SetTarget(text);
}

// Gold and crystals each have their own tween and shown number, so an update of one leaves a
// running count of the other alone.
void StoreScene::UpdateRes_Gold(float changeTime) {
  CountTo(this, goldTween_, &StoreScene::shownGold_, PlayerData::Instance().GetGoldNumber(),
          changeTime, ccMoneyNumber_Text());
}

void StoreScene::UpdateRes_Crystal(float changeTime) {
  CountTo(this, crystalTween_, &StoreScene::shownCrystal_,
          PlayerData::Instance().GetCrystalNumber(), changeTime, ccDrillNumber_Text());
}
