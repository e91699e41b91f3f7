// StoreScene: the story actions, the handlers the story queue dispatches
// (one per kind of talk-action row), the next story and the clip length of
// a story picture.
#include <sstream>

#include "core/config/difference_template.h"
#include "core/config/story_template.h"
#include "core/config/string_template.h"
#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/ui_panel.h"
#include "framework/nubo_utils.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/debug_tool.h"
#include "home/bubble.h"
#include "home/bubble_telephone.h"
#include "home/room_controller.h"
#include "home/store_scene.h"
#include "home/talk_action_system.h"
#include "home/telephone_appear.h"
#include "home/ui_npc_help.h"
#include "host/anim/animator.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"
#include "makeover/character.h"
#include "makeover/decorate_dress_up_ctrl.h"
#include "makeover/ui_task_board.h"
#include "shop/ui_rate.h"

namespace {

// Moves the queue to the next row. A handler calls it as its last step, at once or from a timer,
// when the row needs nothing more; TalkAppear and NpcHeadIn do not call it themselves.
void Advance() {
  TalkActionSystem::Instance().NextAction();
}

// The saved story is a key and a state joined by a comma: "1001,0" gives "1001". Without a comma
// the whole text is the key.
std::string StoryKey() {
  auto story = PlayerData::Instance().GetStory();
  return story.substr(0, story.find(','));
}

// Only the state "0" counts as unfinished: "1001,0" gives false, "1001,1" gives true, and so does
// a text without a comma.
bool StoryEnded() {
  auto story = PlayerData::Instance().GetStory();
  auto comma = story.find(',');
  return comma == std::string::npos || story.substr(comma + 1) != "0";
}

// "x,y,z" as a point; false unless it holds three numbers.
bool ParsePoint(const std::string& text, host::Vec3& out) {
  std::stringstream in(text);
  float v[3];
  for (int i = 0; i < 3; ++i) {
    std::string part;
    if (!std::getline(in, part, ',')) return false;
    // std::stof throws both for text that is no number and for a value out of range; either way
    // the point is refused.
    try {
      std::size_t used = 0;
      v[i] = std::stof(part, &used);
    } catch (const std::exception&) {
      return false;
    }
  }
  // Written only after all three parts were read, so on failure the caller's point keeps its
  // value.
  out = host::Vec3(v[0], v[1], v[2]);
  return true;
}

// Does nothing for a null object or one without an Image, so callers need not check.
void SetSprite(host::GameObject* object, std::shared_ptr<host::ui::Sprite> sprite) {
  if (auto* image = object ? object->GetComponent<host::ui::Image>() : nullptr)
    image->SetSprite(std::move(sprite));
}

// An animator on the object itself goes before one on its children.
host::anim::Animator* AnimatorOf(host::GameObject* object) {
  if (!object) return nullptr;
  if (auto* a = object->GetComponent<host::anim::Animator>()) return a;
  return object->GetComponentInChildren<host::anim::Animator>(true);
}

}  // namespace

// Null when the queue has no current action. The handlers read it at their start and pass what
// they need later into their timers, since the queue may have moved on by then.
ConfigRef<TalkActionTemplate> StoreScene::StoryRow() {
  auto* head = TalkActionSystem::Instance().GetCurrentAction();
  return head ? head->TalkTemplate : nullptr;
}

// Shares the tag "delaydo" with the delayed life refresh in OnFrame.
void StoreScene::After(float seconds, std::function<void()> fn) {
  GameManager::Instance().DelayDoAction(seconds, this, std::move(fn), "delaydo");
}

// A missing template is only logged. The callers time their steps on their own, so the story goes
// on without the curtain.
void StoreScene::Curtain() {
  if (!NuboUtils::Instantiate(kCurtain, ccUITopLayerTransform()))
    host::Log::Error(std::string("StoreScene: no curtain template \"") + kCurtain + "\"");
}

// Sets the whole stage before it advances, so the next row finds the background up and the doll
// and the display away. Without a row the background appears with the picture it already had.
void StoreScene::StoryStart() {
  auto row = StoryRow();
  ccBgIcon()->SetActive(true);
  if (mCharacter_Player) mCharacter_Player->HideCharacter(true);
  if (row) SetSprite(ccBgIcon(), host::ui::LoadSprite(row->BGPath));
  HideOrShowMainInfo(false);
  Advance();
}

// Puts up the same cover as StoryStart ahead of time, but leaves the display and the queue alone.
// It acts only if the current action is a StoryStart, which then repeats these steps without harm.
void StoreScene::CoverForStoryStart() {
  auto* head = TalkActionSystem::Instance().GetCurrentAction();
  if (!head || head->ActionType != EnumTalkAction::StoryStart || !head->TalkTemplate) return;
  ccBgIcon()->SetActive(true);
  if (mCharacter_Player) mCharacter_Player->HideCharacter(true);
  SetSprite(ccBgIcon(), host::ui::LoadSprite(head->TalkTemplate->BGPath));
}

// Shows one line of talk. The view path picks a balloon and the talk type picks the call card or
// the chat; the two choices are checked independently. The queue is not advanced here.
void StoreScene::TalkAppear() {
  auto row = StoryRow();
  if (!row) return;
  struct View {
    const char* path;
    host::Handle<Bubble>* kept;
    host::Transform* parent;
  };
  const View views[] = {{"Bubble_L", &Bubble_L, ccTalkPointLTransform()},
                        {"Bubble_R", &Bubble_R, ccTalkPointRTransform()},
                        {"BubbleWithHead", &Bubble_Head, ccTalkPointWithHeadTransform()}};
  for (const auto& view : views) {
    if (row->TalkViewPath != view.path) continue;
    // A balloon is made at its first use and kept for later lines; if it was destroyed meanwhile,
    // the empty handle leads to a new one.
    if (!view.kept->get()) {
      const std::string path = std::string(UIPanel::kPrefabFolder) + view.path;
      auto* made = NuboUtils::Instantiate(path, view.parent);
      *view.kept = made ? made->GetComponent<Bubble>() : nullptr;
      if (!view.kept->get()) host::Log::Error("StoreScene: no balloon template \"" + path + "\"");
    }
    if (auto* bubble = view.kept->get()) {
      // The balloon that talks now is drawn above the ones that talked before.
      if (view.parent) view.parent->SetAsLastSibling();
      // Switched off first, so a reused balloon begins each line from the hidden state.
      bubble->gameObject()->SetActive(false);
      bubble->ShowBubble(row, true);
    }
  }
  // The call card is made anew for each such row and not kept, unlike the balloons and the chat.
  if (row->TalkType == 401) {
    // With the balloons, below the popups: a popup open meanwhile stays on top
    // and takes its taps.
    auto* card =
        NuboUtils::Instantiate(TelephoneAppear::kTemplate, ccTalkPointLTransform()->parent());
    if (auto* call = card ? card->GetComponent<TelephoneAppear>() : nullptr)
      call->UIAppear(*row);
    else
      host::Log::Error(std::string("StoreScene: no call template \"") + TelephoneAppear::kTemplate +
                       "\"");
  }
  // Both types write into one kept chat, so successive rows reach the same object.
  if (row->TalkType == 402 || row->TalkType == 403) {
    if (!Bubble_Telephone.get()) {
      // With the balloons and the call card, below the popups.
      auto* chat =
          NuboUtils::Instantiate(BubbleTelephone::kTemplate, ccTalkPointLTransform()->parent());
      Bubble_Telephone = chat ? chat->GetComponent<BubbleTelephone>() : nullptr;
      if (!Bubble_Telephone.get())
        host::Log::Error(std::string("StoreScene: no chat template \"") +
                         BubbleTelephone::kTemplate + "\"");
    }
    if (auto* chat = Bubble_Telephone.get()) {
      chat->gameObject()->SetActive(true);
      chat->ShowBubbleInfo(row);
    }
  }
}

// Hides only balloons that are showing talk; the chat is not touched.
void StoreScene::TalkDisappear() {
  for (auto* kept : {&Bubble_L, &Bubble_R, &Bubble_Head})
    if (auto* bubble = kept->get(); bubble && bubble->IsTalkShow) bubble->HideBubble();
  Advance();
}

void StoreScene::NpcHeadIn() {
  if (auto* popup = UINpcHelp::Create()) popup->UIAppear();
}

void StoreScene::PlayEffect() {
  auto row = StoryRow();
  if (!row) return;
  host::Vec3 at;
  // A bad place is logged but does not stop the effect, which then plays at the default point.
  if (!ParsePoint(row->EffectPos, at))
    host::Log::Error("StoreScene: the talk action \"" + row->key + "\" has no place \"" +
                     row->EffectPos + "\" of three numbers");
  if (auto* effect = NuboUtils::Instantiate(row->EffectPath, ccUITopLayerTransform())) {
    effect->transform().SetLocalPosition(at);
    effect->SetActive(true);
    // The 4 s of life are independent of EffectDelay: with a delay of 1 the next row starts while
    // the effect is still on screen for about 3 s.
    AutoDestory::DestroyAfter(effect, 4);
  } else {
    host::Log::Error("StoreScene: no effect \"" + row->EffectPath + "\"");
  }
  // Runs for a missing effect too, so a wrong path cannot hold up the story.
  After(row->EffectDelay, Advance);
}

// Plays a story picture for the length of its clip, then hides it and advances. Pictures are kept
// by template name, so a later row with the same name triggers the existing one again.
void StoreScene::CGIn() {
  auto row = StoryRow();
  if (!row) return;
  const std::string name = row->CGTemplateName;
  auto* picture = CGDic.count(name) ? CGDic[name].get() : nullptr;
  if (!picture) {
    picture = NuboUtils::Instantiate(name, ccCgPointTransform());
    if (!picture) host::Log::Error("StoreScene: no story picture \"" + name + "\"");
    // A failed load stores an empty handle, which counts as missing next time, so the load is
    // tried again.
    CGDic[name] = picture;
  }
  if (picture) {
    picture->SetActive(true);
    if (auto* animator = AnimatorOf(picture)) animator->SetTrigger(row->AnimationName);
  }
  // The animation name serves both as trigger and as clip name. If no clip has that name, or there
  // is no picture, the length is 0 and the step ends without a wait.
  float t = GetAnimatorLength(row->AnimationName, picture);
  // The picture may be destroyed before the timer fires; the handle then gives null and only the
  // advance remains.
  host::Handle<host::GameObject> shown(picture);
  After(t, [shown] {
    if (auto* p = shown.get()) p->SetActive(false);
    Advance();
  });
}

// Returns the length of the first clip with exactly this name, and 0 when there is no object,
// animator or match.
float StoreScene::GetAnimatorLength(const std::string& animationName, host::GameObject* Obj) {
  auto* animator = AnimatorOf(Obj);
  if (!animator) return 0;
  for (const auto& clip : animator->clips()) {
    DebugTool::Instance()->Log(clip.name);
    if (clip.name == animationName) {
      DebugTool::Instance()->Log("Length" + std::to_string(clip.length));
      return clip.length;
    }
  }
  return 0;
}

// Acts only for rows of the Light type; for others it just advances. The room's ordinary light
// images are replaced by an animated one, and the queue moves on without waiting for the
// animation.
void StoreScene::PlayAnimation() {
  auto row = StoryRow();
  if (!row) return;
  if (row->DecorateType == EnumDecorateType::Light && mRoom_Player) {
    auto found = mRoom_Player->RoomDecorateTypeDic.find(EnumDecorateType::Light);
    if (found == mRoom_Player->RoomDecorateTypeDic.end() || found->second.empty()) {
      host::Log::Error("StoreScene: the room has no Light image for \"" + row->key + "\"");
    } else {
      // The still images must go dark first, or they would show together with the animation. The
      // new object takes the parent of the first image, so it hangs in the same place.
      for (auto* image : found->second) image->gameObject()->SetActive(false);
      auto* holder = found->second.front()->gameObject()->transform().parent();
      auto* light = NuboUtils::Instantiate(row->CGTemplateName, holder);
      if (!light) {
        host::Log::Error("StoreScene: no light animation \"" + row->CGTemplateName + "\"");
      } else {
        mRoom_Player->Obj_LightAnimator = light;
        light->transform().SetLocalPosition(host::Vec3());
        light->transform().SetLocalScale(host::Vec3(1, 1, 1));
        host::Handle<host::GameObject> lit(light);
        // The two parts come on 0.35 s after the light itself; a part that is not found is
        // skipped.
        After(0.35f, [lit] {
          auto* l = lit.get();
          if (!l) return;
          for (const char* part : {"kill", "smog"})
            if (auto* child = NuboUtils::FindGameObjectByNameInAllChildren(l, part))
              child->SetActive(true);
        });
        // Only remembered here. StoryEnd writes it to the save, so a story broken off earlier
        // leaves the saved room without it.
        _TSD =
            TempSaveDecorate{std::string(EnumName(EnumDecorateType::Light)), row->CGTemplateName};
      }
    }
  }
  Advance();
}

// The picture changes 1.2 s after the curtain starts and the story waits 1 s more, to 2.2 s,
// before the next row. The sprite is loaded beforehand, so the change itself has nothing to wait
// for.
void StoreScene::ChangeBG() {
  auto row = StoryRow();
  if (!row) return;
  auto sprite = host::ui::LoadSprite(row->BGPath);
  Curtain();
  After(1.2f, [this, sprite] {
    ccBgIcon()->SetActive(true);
    SetSprite(ccBgIcon(), sprite);
  });
  After(2.2f, Advance);
}

// Restores the home view, writes what the story left pending, settles the task and then either
// jumps to another story or leaves the player at home. The savings come before the jump because
// NextStory replaces the action list and rebuilds the doll.
void StoreScene::StoryEnd() {
  auto& data = PlayerData::Instance();
  auto& gm = GameManager::Instance();
  HideOrShowMainInfo(true);
  ccBgIcon()->SetActive(false);
  if (mCharacter_Player) mCharacter_Player->ShowCharacter(false);
  ccRoomFinish_txt()->SetActive(false);
  // Runs only at the first end of a story: SetStory with 1 turns "1001,0" into a finished state,
  // so the music change and the task guide are not repeated.
  if (!StoryEnded()) {
    SampleSound2D::PlayBackground("1001", 1, 1);
    auto story = data.GetStoryTemplate();
    data.SetStory(story ? story->key : StoryKey(), 1);
    if (gm.CheckHasGuide(EnumGuidePoint::Guide_MainTask)) {
      ccGuideMaskPoint()->SetActive(true);
      ccTaskButtonPoint()->SetParent(ccGuideMaskPoint(), true);
      ccPoint1()->SetActive(true);
    }
  }
  // Resetting it after the write keeps the light from being saved again by a later story.
  if (_TSD) {
    data.SaveRoomSpecialPoint(_TSD->roomDecorateType, _TSD->templatePath, 0);
    _TSD.reset();
  }
  if (NeedSavePlayer) {
    if (mCharacter_Player) {
      mCharacter_Player->SaveWear();
      data.SetCurrentNpcKey(mCharacter_Player->NPCKey);
    }
    // The flag is cleared even when there was no doll to save, so the request does not carry over
    // into another story.
    NeedSavePlayer = false;
  }
  if (NeedSaveRoom) {
    if (mRoom_Player) mRoom_Player->SaveDecorate();
    NeedSaveRoom = false;
  }
  if (!CurrentTaskId.empty()) {
    SaveTaskId("");
    auto task = TaskTemplate::Tem(CurrentTaskId);
    // The rating popup needs all of these: the player has not rated yet, the configuration allows
    // it, and this task asks for it.
    if (!data.IsRate() && gm.difference && gm.difference->ShowRate && task && task->ShowRate) {
      if (auto* rate = UIRate::Create()) {
        rate->TaskId = CurrentTaskId;
        rate->UIAppear();
      }
    }
    // The task is recorded once: a story that this one jumps to must not
    // record it (and charge its cost) again at its own end.
    CurrentTaskId.clear();
  }
  DebugTool::Instance()->Log("下一个故事");
  // Read before NextStory, which loads a new action list and so changes the current row.
  auto head = StoryRow();
  std::string next = head ? head->JumpNextStory : std::string();
  if (!next.empty()) {
    gm.CurrentShowTaskId = "";
    // State 0 marks the new story as unfinished, so its own end passes through the first-end
    // branch above. It must be set before NextStory, which takes the key from the save.
    data.SetStory(next, 0);
    NextStory();
    gm.CurrentShowTaskId = "";
    // The next opening of the board builds the new story's rows.
    if (auto* board = UITaskBoard::Instance.get()) board->AllTaskItemDic.clear();
  }
  // The play-game guide waits until the main-task guide is no longer pending, so the two never
  // claim the mask together here.
  if (!gm.CheckHasGuide(EnumGuidePoint::Guide_MainTask) &&
      gm.CheckHasGuide(EnumGuidePoint::Guide_PlayGame)) {
    ccGuideMaskPoint()->SetActive(true);
    ccGameButtonPoint()->SetParent(ccGuideMaskPoint(), true);
    ccPoint3()->SetActive(true);
  }
}

// Starts the story whose key is saved. The action list is loaded at once, but its first action is
// released only after 0.8 s, when the doll has been set up again behind the curtain.
void StoreScene::NextStory() {
  HideOrShowMainInfo(false);
  SampleSound2D::StopBackground();
  Curtain();
  TalkActionSystem::Instance().InitTalkActionList(StoryKey());
  After(0.8f, [this] {
    if (mCharacter_Player) mCharacter_Player->InitCharacter(false);
    TalkActionSystem::Instance().PopAction();
  });
}

// Moves the player into the row's room and saves it, either at once or behind a curtain.
void StoreScene::InDecorate() {
  auto row = StoryRow();
  if (!row) return;
  auto room = row->Room;
  // Holds a copy of the room, since it may run 1.2 s later, when the current row is no longer a
  // safe source.
  auto change = [this, room] {
    if (room && mRoom_Player) {
      mRoom_Player->RoomKey = room->key;
      mRoom_Player->SetAppointRoom(*room);
      mRoom_Player->SaveDecorate();
    } else if (!room) {
      host::Log::Error("StoreScene: an InDecorate talk action names no room");
    }
    ccBgIcon()->SetActive(false);
    if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->UpdateInfo();
  };
  // With a background to hide, the change waits for the curtain and the next row follows 1 s after
  // it; otherwise both happen in this call.
  if (row->IsShowBg) {
    Curtain();
    After(1.2f, change);
    After(2.2f, Advance);
  } else {
    change();
    Advance();
  }
}

void StoreScene::TextAnimation() {
  auto row = StoryRow();
  if (!row) return;
  if (auto* animation = NuboUtils::Instantiate(row->CGTemplateName, ccUIFrontTransform())) {
    if (auto* animator = AnimatorOf(animation)) animator->SetTrigger(row->AnimationName);
    auto* line = NuboUtils::FindGameObjectByName(animation, "StoryText");
    auto* text = line ? line->GetComponent<host::ui::Text>() : nullptr;
    if (text && row->TalkInfo) text->SetText(row->TalkInfo->text);
    if (!text) host::Log::Error("StoreScene: \"" + row->CGTemplateName + "\" has no StoryText");
  } else {
    host::Log::Error("StoreScene: no text animation \"" + row->CGTemplateName + "\"");
  }
  // Copied now so that the timer does not need the row. The background is switched after 1.5 s,
  // together with the advance, even if the animation was missing.
  bool hide = row->IsBGHide;
  After(1.5f, [this, hide] {
    ccBgIcon()->SetActive(!hide);
    Advance();
  });
}

// Turns the doll into the row's character and saves that outfit. A row without a player is logged
// and skipped.
void StoreScene::SavePlayerWear() {
  auto row = StoryRow();
  if (row && row->Player && mCharacter_Player) {
    mCharacter_Player->NPCKey = row->Player->key;
    // Emptied before the new character is dressed, so nothing worn by the previous one ends up in
    // the new one's save.
    mCharacter_Player->FinalWearClothesList.clear();
    // Set before SetCurrentNpcWear, which dresses the doll for the current character.
    PlayerData::Instance().SetCurrentNpcKey(mCharacter_Player->NPCKey);
    mCharacter_Player->SetCurrentNpcWear();
    mCharacter_Player->SaveWear();
  } else if (row && !row->Player) {
    host::Log::Error("StoreScene: the talk action \"" + row->key + "\" names no player");
  }
  Advance();
}

// Removes the saved data of the row's character; the doll on screen is not changed here.
void StoreScene::DeletePlayerWear() {
  auto row = StoryRow();
  if (row && row->Player) PlayerData::Instance().DeleteAppointNpc(row->Player->key);
  Advance();
}

// Changes only the saved key; the room on screen stays as it is, unlike in InDecorate.
void StoreScene::SaveRoomKey() {
  auto row = StoryRow();
  if (row && row->Room) PlayerData::Instance().SetCurrentRoomKey(row->Room->key);
  Advance();
}

// Without a row or a doll there is nothing to switch, and the story simply goes on.
void StoreScene::HideShowPlayer() {
  auto row = StoryRow();
  if (row && mCharacter_Player) {
    if (row->IsPlayerShow)
      mCharacter_Player->ShowCharacter(false);
    else
      mCharacter_Player->HideCharacter(false);
  }
  Advance();
}
