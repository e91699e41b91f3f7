// StoreScene: the make-up and decoration choice panels: filling them with
// one icon per item of a task, and their confirm and close buttons.
#include "core/config/enum_decorate_type.h"
#include "core/config/enum_dress_up_type.h"
#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "home/room_controller.h"
#include "home/store_scene.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "makeover/character.h"
#include "makeover/decorate_dress_up_ctrl.h"
#include "makeover/ui_decorate_unlock.h"
#include "makeover/ui_dress_up_unlock.h"

namespace {
// Local y targets for SlidePanel: a panel rests at 0 while open and at -400 while put away.
constexpr float kPanelShown = 0;
constexpr float kPanelHidden = -400;
constexpr float kPanelSlideTime = 0.25f;
constexpr float kMakeUpPanelDelay = 0.5f;
// Counted from the confirm tap. The story delay below is started inside that timer, so a make-up
// story begins about 1.5 + 0.5 = 2 s after the tap.
constexpr float kMakeUpSaveDelay = 1.5f;
constexpr float kStoryDelay = 0.5f;
// Both decoration delays count from the same tap rather than one after the other: the story or the
// doll comes at 0.5 s, the HUD call at 1 s.
constexpr float kDecorateDollDelay = 0.5f;
constexpr float kDecorateHudDelay = 1.0f;

// Null rows are dropped and the order kept, so the panel can show fewer icons than the task's list
// has entries.
template <class Row>
std::vector<std::string> Keys(const ConfigRefList<Row>& rows) {
  std::vector<std::string> keys;
  for (const auto& row : rows)
    if (row) keys.push_back(row->key);
  return keys;
}
}  // namespace

// Returns at once while the tween runs, so callers carry on with the panel still moving.
void StoreScene::SlidePanel(host::GameObject* panel, float to) {
  host::tween::MoveLocalY(panel->transform(), to, kPanelSlideTime);
}

// The template is an object of the scene that stays inactive and is only copied, and the clones go
// under its own parent. With three keys the list ends with three handles in key order; with none
// the panel is left empty.
template <class Icon>
void StoreScene::FillPanel(std::vector<host::Handle<Icon>>& list, host::GameObject* iconTemplate,
                           const std::vector<std::string>& keys, bool isTask) {
  // A handle whose icon is already gone yields null and is skipped.
  for (auto& icon : list)
    if (auto* live = icon.get()) host::GameObject::Destroy(live->gameObject());
  list.clear();
  iconTemplate->SetActive(false);
  // Checked before the loop because each clone's component is used below without a test. On
  // failure the panel stays empty, the old icons being gone already.
  if (!iconTemplate->GetComponent<Icon>()) {
    host::Log::Error(std::string("StoreScene: the icon template \"") + iconTemplate->name() +
                     "\" has no " + Icon::ComponentName());
    return;
  }
  auto* parent = iconTemplate->parent();
  for (const auto& key : keys) {
    auto* clone = host::GameObject::Clone(*iconTemplate, parent);
    if (!clone) continue;
    clone->SetActive(true);
    clone->transform().SetLocalScale(host::Vec3::One());
    auto* icon = clone->GetComponent<Icon>();
    icon->InitInfo(key, isTask);
    list.emplace_back(icon);
  }
}

void StoreScene::Decorate(const TaskTemplate& tt, bool isTask) {
  if (mCharacter_Player) mCharacter_Player->HideCharacter(false);
  HideOrShowMainInfo(false);
  SlidePanel(ccDecorateMovePoint(), kPanelShown);
  // Forgets the icon tapped last time, which belongs to the icons destroyed in the next step.
  ChooseDecorateIcon.reset();
  FillPanel(DecorateIconList, ccDecorateIconButton(), Keys(tt.DecorateList), isTask);
  // Closing without a choice is offered only when an earlier choice is being changed; for a live
  // task the close button is hidden.
  ccChooiceDecorateClose()->SetActive(isTask);
  ccChooiceDecorateConfirm()->SetActive(false);
  // The confirm handler switches the button off after use, so without this it would stay dead the
  // next time the panel opens.
  popup_parts::SetButtonOn(ccChooiceDecorateConfirm_Button(), true);
}

// Shared by DressUp and MakeUp, which fill the same panel and so share its confirm and close
// handlers.
void StoreScene::FillMakeUpPanel(const TaskTemplate& tt, bool isTask) {
  ChooseMakeUpIcon.reset();
  FillPanel(MakeUpIconList, ccMakeupButton(), Keys(tt.DressUpList), isTask);
  ccChooiceMakeupClose()->SetActive(isTask);
  ccChooiceMakeupConfirm()->SetActive(false);
  popup_parts::SetButtonOn(ccChooiceMakeupConfirm_Button(), true);
}

void StoreScene::DressUp(const TaskTemplate& tt, bool isTask) {
  HideOrShowMainInfo(false);
  SlidePanel(ccMakeUpMovePoint(), kPanelShown);
  FillMakeUpPanel(tt, isTask);
}

// The zoom on the doll starts first and the panel follows 0.5 s later. The icons are filled right
// away, so they are in place before the panel slides in.
void StoreScene::MakeUp(const TaskTemplate& tt, bool isTask) {
  HideOrShowMainInfo(false);
  PlayerBig();
  // The timer may fire after the scene is gone; the handle then gives null, where a captured this
  // would dangle.
  host::Handle<StoreScene> self(this);
  GameManager::Instance().DelayDoAction(
      kMakeUpPanelDelay, this,
      [self] {
        if (auto* s = self.get()) s->SlidePanel(s->ccMakeUpMovePoint(), kPanelShown);
      },
      "delaydo");
  FillMakeUpPanel(tt, isTask);
}

void StoreScene::RefreshMakeUpIcon() {
  for (auto& icon : MakeUpIconList)
    if (auto* live = icon.get()) live->UpdateLockInfo();
}

void StoreScene::RefreshDecorateIcon() {
  for (auto& icon : DecorateIconList)
    if (auto* live = icon.get()) live->UpdateLockInfo();
}

void StoreScene::OnClickChooiceMakeupConfirm() {
  auto* icon = ChooseMakeUpIcon.get();
  if (!icon || !icon->_DressUpTemplate) return;
  // Kept apart from the icon, as isTask is below: the timer runs 1.5 s later, and a refill of the
  // panel may have destroyed the icon by then.
  auto item = icon->_DressUpTemplate;
  // A locked item only opens its unlock popup. Returning here leaves the panel open and the
  // confirm on, so the same icon can be confirmed again later.
  if (icon->IsLock) {
    if (auto* popup = UIDressUpUnlock::Create(*item)) popup->UIAppear();
    return;
  }
  // The confirm stays off until the panel opens again.
  popup_parts::SetButtonOn(ccChooiceMakeupConfirm_Button(), false);
  GameManager::PlaySoundEffect("1005");
  SlidePanel(ccMakeUpMovePoint(), kPanelHidden);
  auto& gm = GameManager::Instance();
  gm.CreatCharacterEffect(item->EffectEndPath, item->EffectEndPos, true);
  if (mCharacter_Player) {
    if (item->DressUpType == EnumDressUpType::Mouth) mCharacter_Player->CloseEye();
    if (item->DressUpType == EnumDressUpType::Eye) mCharacter_Player->SigleEye();
  }
  bool isTask = icon->IsTask;
  host::Handle<StoreScene> self(this);
  gm.DelayDoAction(
      kMakeUpSaveDelay, this,
      [self, item, isTask] {
        auto* s = self.get();
        if (!s) return;
        if (s->mCharacter_Player) s->mCharacter_Player->SaveWear();
        s->PlayerNormal();
        // Changing an earlier choice saves the wear and goes back to the re-choose panel; no task
        // is recorded and no story starts.
        if (isTask) {
          if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->UI_In();
          return;
        }
        s->SaveTaskId(item->key);
        if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->UpdateInfo();
        auto tt = TaskTemplate::Tem(s->CurrentTaskId);
        // The HUD returns only when no story follows. A true value also implies that tt is not
        // null, which the nested timer relies on when it dereferences it.
        bool story = tt && !tt->TaskStory.empty();
        s->HideOrShowMainInfo(!story);
        if (!story) return;
        GameManager::Instance().DelayDoAction(
            kStoryDelay, s,
            [self, tt] {
              if (auto* scene = self.get()) scene->StartTaskStory(*tt);
            },
            "delaydo");
      },
      "delaydo");
}

void StoreScene::OnClickChooiceMakeupClose() {
  SlidePanel(ccMakeUpMovePoint(), kPanelHidden);
  PlayerNormal();
  auto* icon = ChooseMakeUpIcon.get();
  // With no icon tapped the mode is unknown here, so that case takes the same path as a re-choose,
  // the mode in which the close button is shown.
  if (icon && !icon->IsTask) {
    HideOrShowMainInfo(true);
    return;
  }
  if (mCharacter_Player) mCharacter_Player->SetCurrentWear();
  if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->UI_In();
}

// Unlike the make-up confirm, the room is changed and saved at once; only the doll, the story and
// the HUD wait on timers.
void StoreScene::OnClickChooiceDecorateConfirm() {
  auto* icon = ChooseDecorateIcon.get();
  if (!icon || !icon->_DecorateTemplate) return;
  auto item = icon->_DecorateTemplate;
  if (icon->IsLock) {
    if (auto* popup = UIDecorateUnlock::Create(*item)) popup->UIAppear();
    return;
  }
  popup_parts::SetButtonOn(ccChooiceDecorateConfirm_Button(), false);
  GameManager::PlaySoundEffect("1005");
  mRoom_Player->DecorateRoom(*item, true, true);
  mRoom_Player->SaveDecorate();
  SlidePanel(ccDecorateMovePoint(), kPanelHidden);
  if (icon->IsTask) {
    if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->UI_In();
    return;
  }
  SaveTaskId(item->key);
  if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->UpdateInfo();
  auto tt = TaskTemplate::Tem(CurrentTaskId);
  // Just these two decoration types also clear a special point of the room in the player data,
  // under the type's enum name.
  if (tt && (tt->DecorateType == EnumDecorateType::Trash02 ||
             tt->DecorateType == EnumDecorateType::Light))
    PlayerData::Instance().ClearRoomSpecialPoint(std::string(EnumName(tt->DecorateType)));
  bool story = tt && !tt->TaskStory.empty();
  auto& gm = GameManager::Instance();
  host::Handle<StoreScene> self(this);
  // Two independent timers. With a story, it starts at 0.5 s and the HUD is told to hide at 1 s;
  // without one, the doll shows at 0.5 s and the HUD at 1 s.
  gm.DelayDoAction(
      kDecorateDollDelay, this,
      [self, tt, story] {
        auto* s = self.get();
        if (!s) return;
        if (story)
          s->StartTaskStory(*tt);
        else if (s->mCharacter_Player)
          s->mCharacter_Player->ShowCharacter(false);
      },
      "delaydo");
  gm.DelayDoAction(
      kDecorateHudDelay, this,
      [self, story] {
        if (auto* s = self.get()) s->HideOrShowMainInfo(!story);
      },
      "delaydo");
}

// Mirrors the make-up close: a live task's icon brings back the HUD, while a re-choose, or no
// tapped icon, calls SetCurrentRoom and reopens the re-choose panel.
void StoreScene::OnClickChooiceDecorateClose() {
  SlidePanel(ccDecorateMovePoint(), kPanelHidden);
  auto* icon = ChooseDecorateIcon.get();
  if (icon && !icon->IsTask) {
    HideOrShowMainInfo(true);
    return;
  }
  mRoom_Player->SetCurrentRoom();
  if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->UI_In();
}
