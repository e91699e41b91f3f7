// StoreScene: the home side of a task picked on the task board. Each action
// plays on timers counted from its start (GameManager::DelayDoAction) or as
// a step sequence of the scene, stores what it changed (at once, or through
// the pending flags that the task story's end stores), then starts the
// task's story or ends without one, which brings the HUD back and records
// the task.
#include <charconv>
#include <string_view>
#include <vector>

#include "core/config/enum_decorate_type.h"
#include "core/config/enum_task_type.h"
#include "core/config/story_template.h"
#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "framework/ui/auto_destory.h"
#include "home/room_controller.h"
#include "home/store_scene.h"
#include "home/talk_action_system.h"
#include "host/anim/animator.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/ui_tweens.h"
#include "makeover/character.h"

namespace {

// The close-up of the doll: twice the resting scale, local y lowered by 700, reached in half a
// second.
constexpr float kZoomScale = 2;
constexpr float kZoomY = -700;
constexpr float kZoomTime = 0.5f;

// The numbers of a comma list ("0.2,0.8,1.2"); a part that is no number reads 0.
std::vector<float> Numbers(std::string_view text) {
  // An empty part keeps its place in the list: "1,,2" gives 1, 0, 2. A trailing comma adds
  // nothing, so "1," gives a single number.
  std::vector<float> out;
  while (!text.empty()) {
    auto comma = text.find(',');
    auto part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    // from_chars leaves the value untouched when it finds no number, so this 0 is what such a part
    // yields. It does not skip blanks either, which is why leading spaces are removed first.
    float value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    out.push_back(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

// The row's numbers, at least count of them (missing ones are 0, logged).
std::vector<float> RowNumbers(const TaskTemplate& tt, const std::string& column,
                              const std::string& text, std::size_t count) {
  auto values = Numbers(text);
  // Callers index the result without a check, so it is padded up to count; extra numbers are kept.
  if (values.size() < count) {
    host::Log::Error("task \"" + tt.key + "\": " + column + " \"" + text + "\" holds fewer than " +
                     std::to_string(count) + " numbers; the missing ones are 0");
    values.resize(count, 0);
  }
  return values;
}

// Without a running engine there is no random source, and the lower bound is returned.
float RandomFloat(float a, float b) {
  auto* engine = host::Engine::Instance();
  return engine ? engine->random().Range(a, b) : a;
}

// An effect made from its path under holder (gone after lifeTime seconds).
host::GameObject* MakeEffect(const std::string& path, host::Transform* holder, float lifeTime) {
  // A row may have no effect, so an empty path or a missing holder gives null without a log line;
  // a path that fails to load is logged. Callers must accept null.
  if (path.empty() || !holder) return nullptr;
  auto* effect = NuboUtils::Instantiate(path, holder);
  if (!effect) {
    host::Log::Error("task effect \"" + path + "\" cannot be loaded");
    return nullptr;
  }
  AutoDestory::DestroyAfter(effect, lifeTime);
  return effect;
}

}  // namespace

// A type that is not listed does nothing at all: the HUD stays and no task is recorded.
void StoreScene::DoTaskAction(EnumTaskType type, const TaskTemplate& tt) {
  switch (type) {
    case EnumTaskType::ChangePlayer:
      return ChangePlayer(tt);
    case EnumTaskType::CleanBody:
      return CleanBody(tt);
    case EnumTaskType::CleanFace:
      return CleanFace(tt);
    case EnumTaskType::CleanRoom:
      return CleanRoom(tt);
    case EnumTaskType::CleanWall:
      return CleanWall(tt);
    case EnumTaskType::DecorateFinish:
      return DecorateFinish(tt);
    case EnumTaskType::DressFinish:
      return DressFinish(tt);
    case EnumTaskType::FixRoom:
      return FixRoom(tt);
    case EnumTaskType::WashFace:
      return WashFace(tt);
    case EnumTaskType::Decorate:
      return Decorate(tt, false);
    case EnumTaskType::DressUp:
      return DressUp(tt, false);
    case EnumTaskType::MakeUp:
      return MakeUp(tt, false);
    default:
      return;
  }
}

// --- Zoom and recording -------------------------------------------------------------

void StoreScene::Zoom(float scale, float y) {
  const std::array<host::GameObject*, 2> objects = {ccBGPoint(), ccCharacterBornPoint()};
  // The resting scale and height are taken once, at the first zoom, and kept. Reading them again
  // on a later call could catch an object in mid-tween and make that its new rest.
  if (!zoomRest_) {
    zoomRest_.emplace();
    for (std::size_t i = 0; i < objects.size(); ++i)
      (*zoomRest_)[i] = {objects[i]->transform().localScale(),
                         objects[i]->transform().localPosition().y};
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    auto& t = objects[i]->transform();
    const Placing& rest = (*zoomRest_)[i];
    // Targets are computed from the rest and not from the current placing, so repeated calls do
    // not add up. An object resting at scale 0.5 goes to 1.0 for the close-up and back to 0.5 with
    // scale 1 and offset 0.
    host::tween::Scale(t, rest.scale * scale, kZoomTime).SetTarget(objects[i]);
    host::tween::MoveLocalY(t, rest.y + y, kZoomTime).SetTarget(objects[i]);
  }
}

void StoreScene::PlayerBig() {
  Zoom(kZoomScale, kZoomY);
}

void StoreScene::PlayerNormal() {
  Zoom(1, 0);
}

// Records CurrentTaskId under the player's current story. An empty id means no task is running and
// is ignored. The id is not cleared here, so a second call records the same task again and relies
// on SetFinishTask to cope with the repeat.
void StoreScene::SaveTaskId(const std::string& cid) {
  if (CurrentTaskId.empty()) return;
  auto& data = PlayerData::Instance();
  auto story = data.GetStoryTemplate();
  if (!story) {
    host::Log::Error("StoreScene: no current story to record the task \"" + CurrentTaskId + "\"");
    return;
  }
  data.SetFinishTask(story->key, CurrentTaskId, cid);
}

// --- The effect sequence ------------------------------------------------------------

void StoreScene::ChangePlayer(const TaskTemplate& tt) {
  HideOrShowMainInfo(false);
  EsfEffect(tt, true);
}

// The close-up started here is undone by the effect sequence one second after its second time,
// just before the story or the end.
void StoreScene::WashFace(const TaskTemplate& tt) {
  HideOrShowMainInfo(false);
  PlayerBig();
  EsfEffect(tt, false);
}

void StoreScene::CleanBody(const TaskTemplate& tt) {
  HideOrShowMainInfo(false);
  EsfEffectRemove(tt);
}

void StoreScene::CleanFace(const TaskTemplate& tt) {
  HideOrShowMainInfo(false);
  PlayerBig();
  EsfEffectRemove(tt);
}

// The doll is hidden for the whole wall task; EndWithoutStory shows it again when the task has no
// story.
void StoreScene::CleanWall(const TaskTemplate& tt) {
  if (mCharacter_Player) mCharacter_Player->HideCharacter(false);
  HideOrShowMainInfo(false);
  EsfRoomEffectRemove(tt);
}

void StoreScene::EsfEffect(const TaskTemplate& tt, bool changePlayer) {
  // The row is copied into shared ownership because the timers fire long after this call has
  // returned, when the caller's row may be gone.
  RunEffectSequence(std::make_shared<const TaskTemplate>(tt),
                    changePlayer ? EsfKind::ChangePlayer : EsfKind::Wear);
}

void StoreScene::EsfEffectRemove(const TaskTemplate& tt) {
  RunEffectSequence(std::make_shared<const TaskTemplate>(tt), EsfKind::Remove);
}

void StoreScene::EsfRoomEffectRemove(const TaskTemplate& tt) {
  RunEffectSequence(std::make_shared<const TaskTemplate>(tt), EsfKind::Room);
}

// Sets four timers, all counted from this call and not from each other. With "0.2,0.8,1.2" the
// effect appears at 0.2 s, the second sound plays at 0.8 s, the doll or room changes at 1.2 s and
// the task goes on at 1.8 s, which is 0.8 + 1. The third number must stay below the second plus
// one, or the task would be stored before its change is made.
void StoreScene::RunEffectSequence(TaskRow tt, EsfKind kind) {
  const auto t = RowNumbers(*tt, "ESFDelay", tt->ESFDelay, 3);
  auto& gm = GameManager::Instance();
  host::Handle<StoreScene> self(this);
  gm.DelayDoAction(
      t[0], this,
      [self, tt, kind] {
        auto* s = self.get();
        if (tt->Sound) GameManager::PlaySoundEffect(tt->Sound->key);
        host::Transform* holder = nullptr;
        // A room effect lies on the top UI layer, the others in front of the doll. Without a doll
        // the holder stays null and no effect is made, while the remaining timers run as usual.
        if (kind == EsfKind::Room)
          holder = s->ccUITopLayerTransform();
        else if (s->mCharacter_Player)
          holder = s->mCharacter_Player->Trans_EffectFront;
        if (auto* effect = MakeEffect(tt->EffectName, holder, 10)) {
          // The position is parsed once an effect exists, so a row without an effect logs no error
          // about missing numbers.
          const auto pos = RowNumbers(*tt, "EffectPos", tt->EffectPos, 2);
          effect->transform().SetLocalPosition({pos[0], pos[1], 0});
          effect->transform().SetLocalScale(host::Vec3::One());
        }
      },
      "delaydo");
  gm.DelayDoAction(
      t[1], this, [] { GameManager::PlaySoundEffect("1005"); }, "delaydo");
  gm.DelayDoAction(
      t[2], this,
      [self, tt, kind] {
        if (auto* s = self.get()) s->EsfChange(*tt, kind);
      },
      "delaydo");
  gm.DelayDoAction(
      t[1] + 1, this,
      [self, tt, kind] {
        auto* s = self.get();
        // The wall task never zoomed in. For the other kinds the zoom goes back to rest, which
        // also suits those that did not zoom, as their target is the resting placing.
        if (kind != EsfKind::Room) s->PlayerNormal();
        s->StoryOrEnd(*tt);
      },
      "delaydo");
}

// Makes the change on the doll or room in the scene and raises a pending flag. Storing it is left
// to EndWithoutStory or to the task story's end, so the sequence must reach one of them.
void StoreScene::EsfChange(const TaskTemplate& tt, EsfKind kind) {
  auto* doll = mCharacter_Player;
  switch (kind) {
    case EsfKind::ChangePlayer:
      if (doll && tt.Player) {
        // The key is changed along with the clothes because EndWithoutStory later stores
        // doll->NPCKey as the current character. The old list is emptied first so nothing from the
        // previous character is carried over.
        doll->NPCKey = tt.Player->key;
        doll->FinalWearClothesList.clear();
        doll->AppointWear(*tt.Player);
      } else if (!tt.Player) {
        host::Log::Error("task \"" + tt.key + "\": no character to change into");
      }
      // The flag is raised even when the doll or the target character was missing.
      NeedSavePlayer = true;
      return;
    case EsfKind::Wear:
      for (const auto& item : tt.DressUpList)
        if (doll && item) doll->WearDressUpFunc(*item);
      NeedSavePlayer = true;
      return;
    case EsfKind::Remove:
      for (const auto& item : tt.DressUpList)
        if (doll && item) doll->RemoveWear(*item);
      NeedSavePlayer = true;
      return;
    case EsfKind::Room:
      for (const auto& item : tt.DecorateList)
        if (mRoom_Player && item) mRoom_Player->RemoveShowDecorate(*item);
      NeedSaveRoom = true;
      return;
  }
}

// --- The room and the doll ------------------------------------------------------------

void StoreScene::CleanRoom(const TaskTemplate& tt) {
  if (mCharacter_Player) mCharacter_Player->HideCharacter(false);
  HideOrShowMainInfo(false);
  StartSequence(CleanR(std::make_shared<const TaskTemplate>(tt)));
}

// The row comes in as a shared pointer because the coroutine's frame outlives the call that
// started it; a reference parameter could dangle after the first wait.
host::Sequence StoreScene::CleanR(TaskRow tt) {
  auto* room = mRoom_Player;
  // A row without an effect lifts its items away one image after another and then shows the floor
  // effect. A row with one hides the items at once behind its own effect.
  if (tt->EffectName.empty()) {
    for (const auto& item : tt->DecorateList) {
      if (!item || !room) continue;
      const auto found = room->RoomDecorateTypeDic.find(item->DecorateType);
      // The images are copied into handles because the waits below let other code run between
      // them. An image destroyed meanwhile gives null and is skipped, and a change to the room's
      // own list cannot disturb this loop.
      std::vector<host::Handle<host::ui::Image>> images;
      if (found != room->RoomDecorateTypeDic.end())
        images.assign(found->second.begin(), found->second.end());
      for (auto& handle : images) {
        if (auto* image = handle.get()) {
          auto& t = image->transform();
          host::tween::MoveLocalY(t, t.localPosition().y + 100, 1).SetTarget(image);
          host::tween::Fade(*image, 0, 1).SetTarget(image);
        }
        // Each image starts up to 0.3 s after the one before, so three images take at most 0.9 s
        // to get going. The tweens themselves are not awaited.
        co_await host::WaitSeconds(RandomFloat(0, 0.3f));
      }
      // Reached after the item's last pause, when its one-second tweens may still be running.
      room->RemoveDecorate(*item, true);
    }
    // Two seconds leave the last one-second tweens time to finish before the floor effect appears.
    co_await host::WaitSeconds(2);
    MakeEffect("Effect/floor", ccUITopLayerTransform(), 1.5f);
    GameManager::PlaySoundEffect("1005");
    // As long as the floor effect lives, so the story or the end starts when it is gone.
    co_await host::WaitSeconds(1.5f);
  } else {
    for (const auto& item : tt->DecorateList) {
      if (!item || !room) continue;
      const auto found = room->RoomDecorateTypeDic.find(item->DecorateType);
      if (found != room->RoomDecorateTypeDic.end())
        for (auto* image : found->second) image->gameObject()->SetActive(false);
      // This branch has no wait before the one at its end, so the room is already cleared when
      // StartSequence returns to CleanRoom.
      room->RemoveDecorate(*item, false);
    }
    NeedSaveRoom = true;
    // The effect lives 6 s but the task goes on after 1.5 s, so it can still be on screen when the
    // story starts.
    if (auto* effect = MakeEffect(tt->EffectName, ccUITopLayerTransform(), 6)) {
      const auto pos = RowNumbers(*tt, "EffectPos", tt->EffectPos, 3);
      effect->transform().SetLocalPosition({pos[0], pos[1], pos[2]});
    }
    GameManager::PlaySoundEffect("1018");
    co_await host::WaitSeconds(1.5f);
  }
  StoryOrEnd(*tt);
}

void StoreScene::DecorateFinish(const TaskTemplate& tt) {
  if (mCharacter_Player) mCharacter_Player->HideCharacter(false);
  StartSequence(WaitDoDecorateFinish(std::make_shared<const TaskTemplate>(tt)));
}

// Shows the room in its original state, then plays the change to the current one. The total time
// is 0.5 s, the length of the room's animation and 3 s more.
host::Sequence StoreScene::WaitDoDecorateFinish(TaskRow tt) {
  HideOrShowMainInfo(false);
  ccRoomFinish_txt()->SetActive(true);
  ccBefore3006()->SetActive(true);
  ccAfter3007()->SetActive(false);
  GameManager::PlaySoundEffect("1006");
  if (mRoom_Player) mRoom_Player->SetOriginRoom();
  co_await host::WaitSeconds(0.5f);
  // Awaiting the room's animation keeps the "before" caption up until the last step; without it
  // the captions would swap at once.
  if (mRoom_Player) co_await mRoom_Player->SetCurrentRoomWithAnim();
  MakeEffect("Effect/finish", ccUITopLayerTransform(), 10);
  GameManager::PlaySoundEffect("2001");
  ccBefore3006()->SetActive(false);
  ccAfter3007()->SetActive(true);
  co_await host::WaitSeconds(3);
  StoryOrEnd(*tt);
}

void StoreScene::DressFinish(const TaskTemplate& tt) {
  ccCharacterPointBgMask()->SetActive(true);
  StartSequence(WaitDoDressFinish(std::make_shared<const TaskTemplate>(tt)));
}

// Shows the doll in the character's own outfit, then in the player's. Counted from the start, the
// player's outfit comes back at 0.8 s, the caption goes at 2.6 s, the mask at 3.0 s and the task
// goes on at 3.8 s.
host::Sequence StoreScene::WaitDoDressFinish(TaskRow tt) {
  HideOrShowMainInfo(false);
  if (mCharacter_Player) mCharacter_Player->SetCurrentNpcWear();
  ccFinish_txt()->SetActive(true);
  // A missing animator or state skips the animation but not the waits, so the task ends at the
  // same time.
  if (auto* animator = ccCharacterPoint()->GetComponent<host::anim::Animator>())
    if (animator->HasState("characterfinsh_in")) animator->Play("characterfinsh_in", -1, 0);
  GameManager::PlaySoundEffect("1006");
  co_await host::WaitSeconds(0.8f);
  if (mCharacter_Player) mCharacter_Player->SetCurrentWear();
  co_await host::WaitSeconds(1.8f);
  ccFinish_txt()->SetActive(false);
  co_await host::WaitSeconds(0.4f);
  ccCharacterPointBgMask()->SetActive(false);
  co_await host::WaitSeconds(0.8f);
  StoryOrEnd(*tt);
}

void StoreScene::FixRoom(const TaskTemplate& tt) {
  HideOrShowMainInfo(false);
  if (mCharacter_Player) mCharacter_Player->HideCharacter(false);
  auto row = std::make_shared<const TaskTemplate>(tt);
  auto& gm = GameManager::Instance();
  host::Handle<StoreScene> self(this);
  gm.DelayDoAction(
      0.5f, this,
      [self, row] {
        auto* s = self.get();
        // Light is the one type with an animation here. Other types leave without a log line and
        // still finish through the second timer.
        if (row->DecorateType != EnumDecorateType::Light || !s->mRoom_Player) return;
        auto* light = s->mRoom_Player->Obj_LightAnimator.get();
        auto* animator =
            light ? light->GetComponentInChildren<host::anim::Animator>(true) : nullptr;
        if (animator && animator->HasState("Light_out"))
          animator->Play("Light_out", -1, 0);
        else
          host::Log::Warning("task \"" + row->key + "\": the room has no light animation to play");
      },
      "delaydo");
  // Counted from the start of the task, so the light has 1.5 s for its animation.
  gm.DelayDoAction(
      2, this,
      [self, row] {
        if (auto* s = self.get()) s->StoryOrEnd(*row);
      },
      "delaydo");
}

// --- The end: the task story, or the task recorded at once ------------------------------

void StoreScene::StoryOrEnd(const TaskTemplate& tt) {
  if (!tt.TaskStory.empty())
    StartTaskStory(tt);
  else
    EndWithoutStory(tt);
}

// The queue must be filled before PopAction, which reads the head at once. PopAction also outdates
// any wait left from the queue that was replaced.
void StoreScene::StartTaskStory(const TaskTemplate& tt) {
  auto& queue = TalkActionSystem::Instance();
  queue.InitTaskTalkActionList(tt);
  queue.PopAction();
}

// Does for a task without a story what the story's end would do: stores the change, lowers the
// pending flag, brings back HUD and doll, and records the task.
void StoreScene::EndWithoutStory(const TaskTemplate& tt) {
  auto* doll = mCharacter_Player;
  switch (tt.TaskType) {
    case EnumTaskType::ChangePlayer:
    case EnumTaskType::WashFace:
    case EnumTaskType::CleanBody:
    case EnumTaskType::CleanFace:
      if (doll) {
        // Clothes and character key are stored together, since ChangePlayer may have altered both.
        doll->SaveWear();
        PlayerData::Instance().SetCurrentNpcKey(doll->NPCKey);
      }
      NeedSavePlayer = false;
      HideOrShowMainInfo(true);
      SaveTaskId("");
      return;
    case EnumTaskType::CleanWall:
      HideOrShowMainInfo(true);
      if (doll) doll->ShowCharacter(false);
      // SaveDecorate comes before the flag is lowered, so the flag does not say "stored" too
      // early.
      if (mRoom_Player) mRoom_Player->SaveDecorate();
      NeedSaveRoom = false;
      SaveTaskId("");
      return;
    case EnumTaskType::CleanRoom:
      if (doll) doll->ShowCharacter(false);
      HideOrShowMainInfo(true);
      SaveTaskId("");
      if (mRoom_Player) mRoom_Player->SaveDecorate();
      NeedSaveRoom = false;
      return;
    case EnumTaskType::DressFinish:
      HideOrShowMainInfo(true);
      SaveTaskId("");
      return;
    case EnumTaskType::FixRoom:
      SaveTaskId("");
      // Called with the point's name alone, this marks the point's animation as played; a stored
      // "UI/Prefabs/Light" entry then ends in ",1".
      PlayerData::Instance().SaveRoomSpecialPoint(std::string(EnumName(tt.DecorateType)));
      HideOrShowMainInfo(true);
      if (doll) doll->ShowCharacter(false);
      return;
    case EnumTaskType::DecorateFinish:
      // Without a story nothing else would bring the home back: the
      // captions go, the doll and the HUD come back and the task is recorded.
      ccRoomFinish_txt()->SetActive(false);
      if (doll) doll->ShowCharacter(false);
      HideOrShowMainInfo(true);
      SaveTaskId("");
      return;
    // Decorate, DressUp and MakeUp land here, so nothing is stored or recorded for them by this
    // function.
    default:
      return;
  }
}
