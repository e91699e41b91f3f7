// GameScene: special levels. The NPC above the board is hit by each goal
// triple (the last of a kind in slow motion), talks by the goal progress on
// a repeating timer, and takes a bomb for a rewarded video, which shakes the
// screen and pulls up to three tiles of one kind into the tray.
#include "core/config/string_template.h"
#include "core/save/player_data.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "host/anim/animator.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/time.h"
#include "host/tween/shake_tweens.h"
#include "host/tween/tween_manager.h"
#include "host/tween/value_tweens.h"
#include "host/ui/text.h"
#include "puzzle/game_scene.h"
#include "puzzle/task_icon_model.h"
#include "puzzle/ui_get_boom.h"

namespace {

// SetTimeScale tags its tween with this id and KillTimeScale finds it by the same one.
constexpr const char* kTimeScaleTween = "SetTimeScale";

// The whole text must be a number: "12" gives 12, but "12abc" gives the fallback, as do text
// without a number and values out of range, for which stof throws.
float ParseFloatOr(const std::string& text, float fallback) {
  try {
    std::size_t used = 0;
    float v = std::stof(text, &used);
    return used == text.size() ? v : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

void Effect(const std::string& path, host::Transform* parent, float life) {
  if (path.empty() || !parent) return;
  if (auto* effect = NuboUtils::Instantiate(path, parent)) {
    effect->SetActive(true);
    AutoDestory::DestroyAfter(effect, life);
  }
}

}  // namespace

// Entries are split by '|' and their fields by ','. The first field is a percentage, so 50 is
// stored as 0.5. An entry with fewer than four fields is dropped, and the rest keep their order,
// which GetIdleInfo needs to be rising.
std::vector<GameScene::IdleInfo> GameScene::ParseIdleInfo(const std::string& text) {
  std::vector<IdleInfo> list;
  for (const auto& entry : SplitText(text, '|')) {
    auto fields = SplitText(entry, ',');
    if (fields.size() < 4) continue;
    list.push_back(
        {ParseFloatOr(fields[0], 0) / 100.0f, fields[1], fields[2], ParseFloatOr(fields[3], 0)});
  }
  return list;
}

void GameScene::SetSpecialLvUI() {
  auto* group = ccSpecialLvPoint();
  if (!levelRow_ || !levelRow_->IsSpecialLevel) {
    if (group) group->SetActive(false);
    return;
  }
  if (group) group->SetActive(true);
  // The delayed call may come after the scene is gone, so it goes through a handle and checks it
  // first.
  host::Handle<GameScene> self(this);
  GameManager::Instance().DelayDoAction(
      levelRow_->UIBoomAppearTime, this,
      [self] {
        auto* s = self.get();
        // No offer once the level is over or the bomb has already struck.
        if (!s || s->IsGameOver || s->IsUseBoom) return;
        if (auto* offer = UIGetBoom::Create()) offer->UIAppear();
      },
      "delaydo");
  // Must be filled before ShowText below, which picks its line from this list.
  IdleInfoList = ParseIdleInfo(levelRow_->SpecialLvHitEffectInfo);
  // The NPC is made once; a later call keeps the one that is there.
  if (!Obj_Spine.get()) {
    auto* npc = NuboUtils::Instantiate(levelRow_->SpinePath, ccSpecialEffectMovePointTransform());
    if (npc) {
      npc->transform().SetLocalPosition({0, -130, 0});
      Obj_Spine = npc;
    } else {
      host::Log::Error("GameScene: no NPC \"" + levelRow_->SpinePath + "\" for level " + levelId_);
    }
  }
  ShowText(0.0f);
}

// Each kind is capped at its target, so a surplus of one cannot stand in for another. With 9 of 6
// and 3 of 6 the result is 9/12, or 0.75.
std::optional<float> GameScene::GetCurrentPercent() const {
  int done = 0, target = 0;
  for (const auto& [kind, icon] : TaskIconDic) {
    if (!icon) continue;
    done += std::min(icon->CurrentCount, icon->TargetNumber);
    target += icon->TargetNumber;
  }
  // A count goal has no icons: no fraction, and no line for the NPC.
  if (target <= 0) return std::nullopt;
  return static_cast<float>(done) / static_cast<float>(target);
}

// Zero picks the first entry; otherwise the entry whose range, open below and closed above, holds
// the fraction. With entries at 0, 0.5 and 1, both 0.3 and 0.5 pick the second and 0.6 the third.
// A fraction above the last entry, or above zero but not above the first, finds none.
std::optional<GameScene::IdleInfo> GameScene::GetIdleInfo(std::optional<float> percent) const {
  if (!percent || IdleInfoList.empty()) return std::nullopt;
  if (*percent == 0) return IdleInfoList.front();
  for (std::size_t i = 0; i + 1 < IdleInfoList.size(); ++i)
    if (IdleInfoList[i].Progress < *percent && IdleInfoList[i + 1].Progress >= *percent)
      return IdleInfoList[i + 1];
  return std::nullopt;
}

void GameScene::ShowText(std::optional<float> percent) {
  auto info = GetIdleInfo(percent);
  // Counted up even when no line fits, so a timer left from an earlier call sees another round and
  // stops.
  const int round = ++talkRound_;
  if (!info) return;
  RepeatShowText();
  const float every = info->TextAppearDelay;
  // Without a positive delay the line is shown once and no timer starts.
  if (every <= 0) return;
  host::Handle<GameScene> self(this);
  // A repeating timer: each round schedules the next until ShowText starts anew.
  auto repeat = std::make_shared<std::function<void()>>();
  *repeat = [self, round, every, weak = std::weak_ptr<std::function<void()>>(repeat)] {
    auto* s = self.get();
    if (!s || s->talkRound_ != round) return;
    s->RepeatShowText();
    if (auto next = weak.lock()) GameManager::Instance().DelayDoAction(every, s, *next, "talk");
  };
  GameManager::Instance().DelayDoAction(
      every, this, [repeat] { (*repeat)(); }, "talk");
}

// Chooses the line by the progress at this moment, not by the fraction given to ShowText, so a
// timed call can bring a newer line.
void GameScene::RepeatShowText() {
  auto info = GetIdleInfo(GetCurrentPercent());
  if (!info) return;
  if (!Obj_Talk.get()) {
    auto* bubble =
        NuboUtils::Instantiate("UI/Prefabs/ToolTilesIdea", ccSpecialEffectMovePointTransform());
    if (!bubble) return;
    Obj_Talk = bubble;
  }
  auto* bubble = Obj_Talk.get();
  auto* holder = NuboUtils::FindGameObjectByNameInAllChildren(bubble, "bubble");
  auto* text = holder ? NuboUtils::FindComponent<host::ui::Text>(holder, "Text") : nullptr;
  auto row = StringTemplate::Tem(info->TextKey);
  // A key without a row in the string table is shown as it stands.
  if (text) text->SetText(row ? row->text : info->TextKey);
  // Switching the bubble off and on makes one that is already visible appear anew.
  bubble->SetActive(false);
  bubble->SetActive(true);
}

// The animator may sit on the NPC object or below it; the object itself is tried first. A missing
// NPC, animator or trigger name is passed over.
void GameScene::SetSpineTrigger(const std::string& trigger, bool reset) {
  auto* npc = Obj_Spine.get();
  if (!npc || trigger.empty()) return;
  auto* animator = npc->GetComponent<host::anim::Animator>();
  if (!animator) animator = npc->GetComponentInChildren<host::anim::Animator>();
  if (!animator) return;
  if (reset)
    animator->ResetTrigger(trigger);
  else
    animator->SetTrigger(trigger);
}

// The last hit plays its own sound instead of the row's and slows the game down. A second later
// the NPC's pose and line are chosen again, by the progress reached by then.
void GameScene::ShowNormalHitEffect(bool isFinalHit) {
  SetSpineTrigger("bitch_hit");
  if (levelRow_) Effect(levelRow_->NormalHItPath, ccSpecialEffectMovePointTransform(), 5);
  host::Log::Info(std::string("GameScene: the NPC is hit") + (isFinalHit ? " (final hit)" : ""));
  if (isFinalHit) {
    if (auto* line = ccline()) line->SetActive(true);
    SlowTime(0.3f, 1.5f);
    GameManager::PlaySoundEffect("2013");
  } else if (levelRow_ && levelRow_->NormalHItSound) {
    GameManager::PlaySoundEffect(levelRow_->NormalHItSound->key);
  }
  host::Handle<GameScene> self(this);
  GameManager::Instance().DelayDoAction(
      1, this,
      [self] {
        auto* s = self.get();
        if (!s) return;
        auto f = s->GetCurrentPercent();
        if (auto info = s->GetIdleInfo(f)) s->SetSpineTrigger(info->TriggerName);
        s->ShowText(f);
      },
      "delaydo");
}

// The slow rate applies at once, then a tween leads back to 1 after a delay. ShowNormalHitEffect's
// 0.3 and 1.5 mean speed 0.3, a delay of 0.5 and a ramp of 1.5.
void GameScene::SlowTime(float rate, float duration) {
  host::Time::SetTimeScale(rate);
  host::Log::Info("GameScene: time scale " + std::to_string(rate));
  SetTimeScale(1, duration, 0.5f);
}

void GameScene::SetTimeScale(float timeScale, float duration, float delay) {
  // An earlier tween has to go first, or two would write the time scale at once.
  KillTimeScale();
  host::tween::TimeScale(timeScale, duration)
      .SetDelay(delay)
      .SetEase(host::tween::Ease::Linear)
      .SetId(kTimeScaleTween)
      .OnComplete([] {
        host::Log::Info("GameScene: time scale back to " + std::to_string(host::Time::timeScale()));
        // The scene is looked up when the tween ends, not captured, since it may be gone by then.
        // The line hidden here is the one the final hit switched on.
        if (auto* s = Instance.get())
          if (auto* line = s->ccline()) line->SetActive(false);
      });
}

void GameScene::KillTimeScale() {
  if (auto* tweens = host::tween::TweenManager::Current(false))
    tweens->KillById(kTimeScaleTween, false);
}

// The mask goes up before the video. If it was not watched, the mask comes down here; otherwise it
// stays until the last step of ShowBoomHitEffect.
void GameScene::OnClickBoom() {
  if (IsGameOver || UseBoom) return;
  if (auto* mask = ccGameMaskPoint()) mask->SetActive(true);
  WatchAdFor(&GameScene::ccButtonBoom_Button, EnumAdPosition::ToolTilesSpineBoom,
             [](GameScene& s, bool watched) {
               if (watched) return s.UIBoom();
               if (auto* mask = s.ccGameMaskPoint()) mask->SetActive(false);
             });
}

// UseBoom is set here and cleared about 2.2 seconds later, at the end of ShowBoomHitEffect. Until
// then it turns away further taps in OnClickBoom, even though the button is enabled again after
// 0.2 seconds.
void GameScene::UIBoom() {
  if (auto* b = ccButtonBoom_Button()) b->SetInteractable(false);
  if (auto* mask = ccGameMaskPoint()) mask->SetActive(true);
  UseBoom = true;
  GameManager::Instance().TileEffectFly("Effect/toolboom");
  host::Handle<GameScene> self(this);
  GameManager::Instance().DelayDoAction(
      0.2f, this,
      [self] {
        auto* s = self.get();
        if (!s) return;
        if (auto* b = s->ccButtonBoom_Button()) b->SetInteractable(true);
        s->ShowBoomHitEffect();
      },
      "delaydo");
}

// The sound and the hit effect start at once, the shake and the NPC's reaction after 0.3 seconds,
// and after 2 seconds play is released. IsUseBoom stays set after that, which keeps the delayed
// offer of SetSpecialLvUI away, while UseBoom covers only the time of the strike.
void GameScene::ShowBoomHitEffect() {
  IsUseBoom = true;
  if (levelRow_ && levelRow_->SpecialLvHitSound)
    GameManager::PlaySoundEffect(levelRow_->SpecialLvHitSound->key);
  if (levelRow_) Effect(levelRow_->SpecialLvHitPath, ccSpecialEffectMovePointTransform(), 5);
  host::Handle<GameScene> self(this);
  auto& gm = GameManager::Instance();
  gm.DelayDoAction(
      0.3f, this,
      [self] {
        auto* s = self.get();
        if (!s) return;
        std::vector<host::GameObject*> shaken{s->ccUIMain()};
        shaken.insert(shaken.end(), s->ShakeObjList.begin(), s->ShakeObjList.end());
        for (auto* o : shaken)
          if (o) host::tween::ShakePosition(o->transform(), 0.5f, 10, 10, 90, false, true);
        s->SetSpineTrigger("bitch_tool01");
      },
      "delaydo");
  BoomPullWhenFree(20);
  gm.DelayDoAction(
      2, this,
      [self] {
        auto* s = self.get();
        if (!s) return;
        if (auto info = s->GetIdleInfo(s->GetCurrentPercent())) {
          // Both triggers are cleared before the idle one is set, so a bomb trigger still pending
          // cannot play over the idle pose.
          s->SetSpineTrigger("bitch_tool01", true);
          s->SetSpineTrigger(info->TriggerName, true);
          s->SetSpineTrigger(info->TriggerName);
        }
        // The mask and UseBoom are released even when no idle entry fits; otherwise the board
        // would stay blocked.
        if (auto* mask = s->ccGameMaskPoint()) mask->SetActive(false);
        s->UseBoom = false;
      },
      "delaydo");
}

// Checks at once and then every 0.1 seconds while tries last. Starting from 20 this makes up to 21
// checks over about 2 seconds, after which it gives up; the end of the level stops it sooner.
void GameScene::BoomPullWhenFree(int tries) {
  if (IsGameOver) return;
  if (CanTipsAction) return BoomUseTips();
  // A hint still holds the tray: the paid-for pull comes once it lets go.
  if (tries <= 0) return;
  host::Handle<GameScene> self(this);
  GameManager::Instance().DelayDoAction(
      0.1f, this,
      [self, tries] {
        if (auto* s = self.get()) s->BoomPullWhenFree(tries - 1);
      },
      "delaydo");
}
