// GameScene: the resource bar and lives countdown, the pause, the tap
// effect, the extra tray slot and the tool-gained effect.
#include "core/app/game_application.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/scenes/loading_scene.h"
#include "framework/ui/auto_destory.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/time.h"
#include "host/tween/transform_tweens.h"
#include "host/ui/coordinates.h"
#include "host/ui/input.h"
#include "host/weak_call.h"
#include "puzzle/game_scene.h"
#include "results/ui_lose_life.h"

namespace {

// Null when the main template or its OrchidPara is missing; the caller has to bring its own
// default.
ConfigRef<OrchidTemplate> Orchid() {
  auto main = GameManager::Instance().GetMainTemplate();
  return main ? main->OrchidPara : nullptr;
}

void SetLabel(host::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// Sets the starting values that StepLivesLabels counts down. The refill time is written first and
// then replaced if at least a second of unlimited lives is left, since both share one label.
void GameScene::InitResBar() {
  auto& data = PlayerData::Instance();
  auto& gm = GameManager::Instance();
  SetLabel(ccMoneyNumber_Text(), std::to_string(data.GetGoldNumber()));
  SetLabel(ccDrillNumber_Text(), std::to_string(data.GetCrystalNumber()));
  SetLabel(ccHeartNumber_Text(), std::to_string(data.GetLifeCount()));
  TimeLeft = static_cast<float>(data.GetLifeTimeSharp());
  SetLabel(ccHeartTime_Text(), gm.GetShowTime(static_cast<int>(TimeLeft), false));
  TimeLimitLeft = static_cast<float>(data.GetUnLimitTimeSpan());
  if (auto* mark = ccHeartUnLimitIcon()) mark->SetActive(TimeLimitLeft >= 1);
  if (TimeLimitLeft >= 1)
    SetLabel(ccHeartTime_Text(), gm.GetShowTime(static_cast<int>(TimeLimitLeft), true));
}

// All three timers run down on each call, but the labels and the saved data are looked at only
// when timeSharpRefresh drops below zero.
void GameScene::StepLivesLabels(float dt) {
  timeSharpRefresh -= dt;
  TimeLeft -= dt;
  TimeLimitLeft -= dt;
  if (timeSharpRefresh >= 0) return;
  // Twice a second, full or not: the labels show whole seconds.
  timeSharpRefresh = 0.5f;
  auto& gm = GameManager::Instance();
  // Unlimited time goes before the refill: while it lasts, the count and the refill below are not
  // handled. TimeLeft keeps falling meanwhile, which does no harm because it is read from the save
  // again afterwards while lives are not full.
  if (TimeLimitLeft >= 0) {
    SetLabel(ccHeartTime_Text(), gm.GetShowTime(static_cast<int>(TimeLimitLeft), true));
    if (auto* mark = ccHeartUnLimitIcon()) mark->SetActive(TimeLimitLeft > 1);
    return;
  }
  if (auto* mark = ccHeartUnLimitIcon()) mark->SetActive(false);
  auto& data = PlayerData::Instance();
  // The saved refill time is the truth, as at home: lives given back
  // elsewhere, time spent away and slow motion move it, and the countdown
  // and the count follow.
  if (!data.IsMaxLifeCount()) TimeLeft = static_cast<float>(data.GetLifeTimeSharp());
  // The label itself serves as the last known count, so RefreshTime and its Action_Refresh run
  // only when the saved count differs from the one shown.
  if (popup_parts::ShownNumber(ccHeartNumber_Text()) != data.GetLifeCount()) RefreshTime();
  SetLabel(ccHeartTime_Text(), gm.GetShowTime(std::max(0, static_cast<int>(TimeLeft)), false));
  if (data.IsMaxLifeCount()) return;
  if (TimeLeft > 0) return;
  auto orchid = Orchid();
  // Restarts the countdown at once; the next pass takes the saved time again while lives are not
  // full.
  TimeLeft = static_cast<float>(orchid ? orchid->LifeRecoverTime : 0);
  RefreshTime();
  // Two more reads, after half a second and a second, pick up a life that the save grants slightly
  // after the local countdown ends.
  for (float delay : {0.5f, 1.0f})
    gm.DelayDoAction(delay, this, host::WeakCall(this, &GameScene::RefreshTime), "delaydo");
}

void GameScene::RefreshTime() {
  if (!Instance.get()) return;
  auto& data = PlayerData::Instance();
  data.GetLifeTimeSharp();
  SetLabel(ccHeartNumber_Text(), std::to_string(data.GetLifeCount()));
  if (Action_Refresh) Action_Refresh();
}

// The target is a fixed position, not a distance, so repeated or interrupted calls do not let the
// bar drift. UI_OutResPoint takes it 353 units up over the same time.
void GameScene::UI_InResPoint() {
  if (auto* bar = ccPlayerResTransform())
    host::tween::MoveLocalY(*bar, -21.5f, UiMoveTime).SetEase(host::tween::Ease::OutQuad);
}

void GameScene::UI_OutResPoint() {
  if (auto* bar = ccPlayerResTransform())
    host::tween::MoveLocalY(*bar, 331.5f, UiMoveTime).SetEase(host::tween::Ease::OutQuad);
}

void GameScene::OnClickPause() {
  if (IsGameOver) return;
  if (auto* pause = UILoseLife::Create()) pause->UIAppear();
}

// The tap position comes from the input, not from the event, and is turned into canvas coordinates
// before the effect is placed.
void GameScene::OnClickScreen(TesselEvent::PointerEventData&) {
  auto* canvas = ccCanvas();
  if (!canvas) return;
  auto local = host::ui::ScreenToLocal(canvas->transform(), host::ui::Input::mousePosition());
  GameManager::Instance().ClickEffect(host::Vec3(local.x, local.y, 0), ccTopPointTransform());
}

void GameScene::OnClickAd() {
  if (IsGameOver) return;
  // The slot is bought once: the button waits for the video's answer.
  slotVideoPending_ = true;
  WatchAdFor(&GameScene::ccAddButton_Button, EnumAdPosition::UnLockTile,
             [](GameScene& s, bool watched) {
               s.slotVideoPending_ = false;
               if (!watched) return;
               auto* button = s.ccAddButton();
               if (!button) return;
               button->SetActive(false);
               if (auto* effect = NuboUtils::Instantiate("Effect/small", &button->transform())) {
                 // The effect is first centred on the button, then moved to the button's parent
                 // with its world position kept. Left under the button it would be hidden with it.
                 effect->transform().SetLocalPosition(host::Vec3(0, 0, 0));
                 effect->transform().SetParent(button->transform().parent(), true);
                 effect->SetActive(true);
                 AutoDestory::DestroyAfter(effect, 1);
               }
               GameManager::PlaySoundEffect("1008");
               s.AddTileNumber = 1;
             });
}

// The button comes as a getter so that it is looked up again when the answer arrives. It is
// disabled while waiting and enabled again unless the video succeeded; after a success the
// callback decides what becomes of it. If the scene is gone by then, the callback does not run.
void GameScene::WatchAdFor(host::ui::Button* (GameScene::*button)(), EnumAdPosition position,
                           std::function<void(GameScene&, bool watched)> answered) {
  if (auto* b = (this->*button)()) b->SetInteractable(false);
  host::Handle<GameScene> self(this);
  GameManager::Instance().WatchAds(
      [self, button, answered = std::move(answered)](AdResult result) {
        auto* s = self.get();
        if (!s) return;
        // Anything but Success counts as not watched.
        const bool watched = result == AdResult::Success;
        if (!watched)
          if (auto* b = (s->*button)()) b->SetInteractable(true);
        answered(*s, watched);
      },
      position);
}

// A tool won from its button or from a balloon lights up the same node; any other position centres
// the effect on the scene itself. The sound does not depend on the effect being made.
void GameScene::PlayEffectWithSound(EnumAdPosition adpos) {
  host::Transform* parent = nullptr;
  switch (adpos) {
    case EnumAdPosition::TipsToolGet:
    case EnumAdPosition::BalloonTipsToolGet:
      parent = ccTipsTransform();
      break;
    case EnumAdPosition::UndoToolGet:
    case EnumAdPosition::BalloonUndoToolGet:
      parent = ccUndoTransform();
      break;
    case EnumAdPosition::ReMapToolGet:
    case EnumAdPosition::BalloonReMapToolGet:
      parent = ccRemapTripleTownTransform();
      break;
    default:
      parent = &gameObject()->transform();
      break;
  }
  if (auto* effect = NuboUtils::Instantiate("Effect/small", parent)) {
    effect->SetActive(true);
    effect->transform().SetLocalPosition(host::Vec3(0, 0, 0));
    AutoDestory::DestroyAfter(effect, 2);
  }
  GameManager::PlaySoundEffect("1008");
}
