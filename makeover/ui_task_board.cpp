/*
 * Builds the rows of open tasks, animates the score bar and plays out the task taken last. When
 * CurrentShowTaskId is set, UIAppear starts WaitUpdateBoardInfo, which lets the matching row
 * animate, drops it, clears the id and then closes the gap or builds a new group. AllTaskItemDic
 * finds rows by task id while ObjTaskItemList keeps their build order, so a change to one needs
 * the matching change to the other. The guide highlights lift the first row out to the home's
 * mask, and ItemBackTransfrom puts it back.
 */
#include "makeover/ui_task_board.h"

#include <algorithm>

#include "core/config/story_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/ui_tweens.h"
#include "makeover/task_board_home.h"
#include "makeover/ui_gift.h"

using namespace popup_parts;

namespace {

bool GuidePending(EnumGuidePoint point) {
  return GameManager::Instance().CheckHasGuide(point);
}

constexpr float kListWidth = 560;
constexpr float kShortListHeight = 500;

}  // namespace

UITaskBoard* UITaskBoard::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = TaskBoardHome::LayerFor("task board");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UITaskBoard::Init() {
  UIPanel::Init();
  RequireNodes(kTemplateNodes);
  if (initFailed()) return;
  // UpdateTaskGroup skips a copy that has no TaskItem, so a template row without one would give a
  // board with no usable rows; Init fails instead.
  if (!ccTaskItem_TaskItem()) FailInit("its row \"TaskItem\" has no TaskItem");
}

void UITaskBoard::OnFirstFrame() {
  Bind(ccButtonClose_Button(), this, &UITaskBoard::OnClickClose);
  Bind(ccImageGift_Button(), this, &UITaskBoard::OnClickGetTaskReward);
}

// The object list gives the order and the map decides which rows count. A finished row's object
// can outlive its map entry for a moment, because its own removal comes slightly later, and the
// lookup filters it out.
std::vector<TaskItem*> UITaskBoard::Rows() const {
  std::vector<TaskItem*> rows;
  for (const auto& object : ObjTaskItemList) {
    auto* o = object.get();
    auto* row = o ? o->GetComponent<TaskItem>() : nullptr;
    if (!row) continue;
    auto found = AllTaskItemDic.find(row->TaskId);
    if (found != AllTaskItemDic.end() && found->second.get() == row) rows.push_back(row);
  }
  return rows;
}

void UITaskBoard::SetRowButtons(bool on) {
  for (auto& [key, row] : AllTaskItemDic)
    if (auto* r = row.get()) r->SetButtonOn(on);
}

void UITaskBoard::SetCloseButton(bool on) {
  SetButtonOn(ccButtonClose_Button(), on);
}

// --- Opening and closing -------------------------------------------------------

void UITaskBoard::UIAppear() {
  closing_ = false;
  UIPanel::UIAppear();
  // Rows survive hiding, so they are built here only when the map is empty. A later opening reuses
  // them, including the row just played, and InitTask does not run again.
  if (AllTaskItemDic.empty()) {
    UpdateTaskGroup(false);
    UpdateFillAmount(0, 0);
  }
  SetCloseButton(true);
  GameManager::PlaySoundEffect("1004");
  auto& gm = GameManager::Instance();
  // A task waits for its finish animation, so the board cannot be closed by its button until
  // WaitUpdateBoardInfo switches it on again.
  if (!gm.CurrentShowTaskId.empty()) {
    SetCloseButton(false);
    StartSequence(WaitUpdateBoardInfo());
  }
  // Both highlights come after a delay in which the player may tap a row or close the board, so
  // each action tests the handle and StillChoosing when it fires.
  host::Handle<UITaskBoard> self(this);
  if (GuidePending(EnumGuidePoint::Guide_MainTask))
    gm.DelayDoAction(
        0.5f, this,
        [self] {
          if (auto* board = self.get(); board && board->StillChoosing()) board->MainTaskHighlight();
        },
        "delaydo");
  // With a task on show, this guide is left to WaitUpdateBoardInfo, which schedules it after the
  // finished row has been dropped.
  if (gm.CurrentShowTaskId.empty() && GuidePending(EnumGuidePoint::Guide_SecondTask))
    gm.DelayDoAction(
        0.6f, this,
        [self] {
          if (auto* board = self.get(); board && board->StillChoosing())
            board->SecondTaskHighlight();
        },
        "delaydo");
}

bool UITaskBoard::StillChoosing() const {
  return !closing_ && gameObject()->activeInHierarchy() &&
         GameManager::Instance().CurrentShowTaskId.empty();
}

void UITaskBoard::DisAppear() {
  // Set before the hide begins, so a delayed highlight that fires while the board is closing is
  // refused by StillChoosing.
  closing_ = true;
  HideAfterStop();
}

void UITaskBoard::HideNow() {
  closing_ = true;
  gameObject()->SetActive(false);
  // Hidden without its closing step, the board is no longer open either.
  UIPanel::DisAppear();
}

void UITaskBoard::OnClickClose() {
  SetCloseButton(false);
  DisAppear();
}

void UITaskBoard::OnClickGetTaskReward() {}

// --- The rows --------------------------------------------------------------------

ConfigRefList<TaskTemplate> UITaskBoard::GetCurrentTaskGroup() {
  ConfigRefList<TaskTemplate> listed;
  auto& data = PlayerData::Instance();
  auto story = data.GetStoryTemplate();
  const std::string shown = GameManager::Instance().CurrentShowTaskId;
  const std::string storyKey = story ? story->key : std::string();
  const int group = data.GetTaskGroup(storyKey);
  const auto finished = story ? data.GetFinisTasks(storyKey) : std::vector<std::string>();
  auto inStory = [&](const std::string& key) {
    if (!story) return false;
    return std::any_of(story->TaskGroupList.begin(), story->TaskGroupList.end(),
                       [&](const auto& t) { return t && t->key == key; });
  };
  // A task is open when its group is the current one, it is not finished and the story lists it.
  // The task on show skips these tests, because it needs a row for its finish animation. With a
  // and b in the group and a finished and on show, both are listed; without a story only the task
  // on show can be.
  for (const auto& [key, task] : TaskTemplate::Dic()) {
    bool open = task->TaskGroup == group &&
                std::find(finished.begin(), finished.end(), key) == finished.end() && inStory(key);
    if (open || (!shown.empty() && key == shown)) listed.push_back(task);
  }
  return listed;
}

void UITaskBoard::UpdateTaskGroup(bool hasAnimation) {
  // Both containers are walked because FinishTask can leave a row's object in the list after its
  // map entry is gone.
  for (auto& [key, row] : AllTaskItemDic)
    if (auto* r = row.get()) host::GameObject::Destroy(r->gameObject());
  for (auto& object : ObjTaskItemList)
    if (auto* o = object.get()) host::GameObject::Destroy(o);
  AllTaskItemDic.clear();
  ObjTaskItemList.clear();

  auto* templateRow = ccTaskItem();
  if (!templateRow) return;
  templateRow->SetActive(false);
  // Between the first guide and the second, new rows start switched off; SecondTaskHighlight
  // switches them on.
  const bool guideWaits = !GuidePending(EnumGuidePoint::Guide_MainTask) &&
                          GuidePending(EnumGuidePoint::Guide_SecondTask);
  for (const auto& task : GetCurrentTaskGroup()) {
    auto* copy = host::GameObject::Clone(*templateRow, templateRow->parent());
    auto* row = copy ? copy->GetComponent<TaskItem>() : nullptr;
    if (!row) continue;
    copy->transform().SetLocalPosition(host::Vec3());
    const float scale = hasAnimation ? 0.01f : 1.0f;
    copy->transform().SetLocalScale({scale, scale, scale});
    copy->SetActive(true);
    row->InitTask(task->key);
    AllTaskItemDic[task->key] = row;
    ObjTaskItemList.emplace_back(copy);
    if (guideWaits) row->SetButtonOn(false);
  }
  LayOut(static_cast<int>(AllTaskItemDic.size()), true);
  if (!hasAnimation) return;
  // Each row starts 0.05 seconds after the one before: the fourth waits 0.15 and is full size at
  // 0.35.
  int k = 0;
  for (auto* row : Rows()) {
    host::tween::Scale(row->transform(), 1, 0.2f)
        .SetEase(host::tween::Ease::InOutBack)
        .SetDelay(0.05f * static_cast<float>(k++))
        .SetTarget(row->gameObject());
  }
}

// Up to two rows share the fixed height of 500 and the list is not moved. Three rows also give 150
// * 3 + 50 = 500, and four give 650 with the middle at -325. When one of four leaves, -325 + 75 =
// -250, the same place a fresh build of three would give. The step of 75 is right only for exactly
// one row, so call this with build false once per removed row.
void UITaskBoard::LayOut(int n, bool build) {
  auto* list = ccTaskGroupTransform();
  if (!list) return;
  if (n <= 2) {
    list->SetSizeDelta({kListWidth, kShortListHeight});
    return;
  }
  const float height = 150.0f * static_cast<float>(n) + 50;
  list->SetSizeDelta({kListWidth, height});
  auto at = list->localPosition();
  // Built: the list's top at the top of the view. One row fewer: the list
  // is 150 shorter, so its middle moves up by half of that.
  list->SetLocalPosition({at.x, build ? -height / 2 : at.y + 75, 0});
}

// --- The score bar --------------------------------------------------------------

void UITaskBoard::UpdateFillAmount(float duration, float delay) {
  auto& data = PlayerData::Instance();
  // The score counts from the last reward taken. A difference of 40 shows "40%" and fills to 0.4;
  // 135 is capped to "100%" and 1. The label changes at once, while the bar waits for the delay.
  const int d = data.GetTaskScore() - data.RewardGetScore();
  const float target = d >= 100 ? 1.0f : static_cast<float>(d) / 100.0f;
  SetText(ccTaskTarget_Text(), (d >= 100 ? std::string("100") : std::to_string(d)) + "%");
  host::Handle<UITaskBoard> self(this);
  GameManager::Instance().DelayDoAction(
      delay, this,
      [self, target, duration] {
        auto* board = self.get();
        if (!board) return;
        if (auto* charge = board->ccCharge_Image())
          host::tween::FillAmount(*charge, target, duration).SetTarget(charge);
        // The exact comparison works because a difference of 100 or more assigns 1.0f itself and
        // 99 gives less. The gift box then waits for the fill to end: with Finish's 0.5 and 0.5 it
        // opens about one second after the call.
        if (target != 1.0f || !PlayerData::Instance().HasRewardGet()) return;
        GameManager::Instance().DelayDoAction(
            duration, board,
            [] {
              if (auto* gift = UIGift::Create()) gift->UIAppear();
            },
            "delaydo");
      },
      "delaydo");
}

// --- The finish sequence -----------------------------------------------------------

host::Sequence UITaskBoard::WaitUpdateBoardInfo() {
  auto& gm = GameManager::Instance();
  SetRowButtons(false);
  co_await host::WaitSeconds(1);
  // The row animates on its own sequence, and the 2 second wait below covers it up to the
  // collapse. The row is dropped about 3 seconds after the board appeared.
  for (auto* row : Rows())
    if (row->TaskId == gm.CurrentShowTaskId) row->FinishTask();
  co_await host::WaitSeconds(2);
  // The id may have been cleared during the waits, and then there is no row to drop.
  if (gm.CurrentShowTaskId.empty()) co_return;
  FinishTask(gm.CurrentShowTaskId);
  if (GuidePending(EnumGuidePoint::Guide_SecondTask)) {
    host::Handle<UITaskBoard> self(this);
    gm.DelayDoAction(
        0.5f, this,
        [self] {
          if (auto* board = self.get(); board && board->StillChoosing())
            board->SecondTaskHighlight();
        },
        "delaydo");
  }
  co_await host::WaitSeconds(1);
  // The rows can be tapped again during the last second. A tap then sets a new id and switches the
  // close button off, and this test keeps it off.
  if (gm.CurrentShowTaskId.empty()) SetCloseButton(true);
}

void UITaskBoard::FinishTask(const std::string& taskId) {
  // taskId may refer to CurrentShowTaskId itself, as WaitUpdateBoardInfo passes it, so it has to
  // be used before the clear below empties it.
  AllTaskItemDic.erase(taskId);
  std::erase_if(ObjTaskItemList, [](const auto& o) { return !o.get(); });
  // Cleared before the rebuild: otherwise GetCurrentTaskGroup would list the finished task again
  // and its InitTask would lock the board's buttons.
  GameManager::Instance().CurrentShowTaskId.clear();
  if (AllTaskItemDic.empty()) {
    UpdateTaskGroup(true);
    return;
  }
  LayOut(static_cast<int>(AllTaskItemDic.size()), false);
}

// --- Guide highlights ---------------------------------------------------------------

void UITaskBoard::MainTaskHighlight() {
  auto* home = TaskBoardHome::Running();
  if (!home || ObjTaskItemList.empty() || !ObjTaskItemList.front().get()) return;
  auto* row = ObjTaskItemList.front().get();
  auto* mask = home->GuideMask();
  if (!mask) return;
  mask->SetActive(true);
  // The real row moves, not a copy, so a tap on it runs the usual OnClickTask, which calls
  // ItemBackTransfrom first.
  row->SetParent(mask, true);
  if (auto* pointer = home->GuidePointer()) {
    pointer->transform().SetPosition(row->transform().position());
    pointer->SetActive(true);
  }
}

void UITaskBoard::SecondTaskHighlight() {
  auto* home = TaskBoardHome::Running();
  // Comes before the early returns, so rows that UpdateTaskGroup left switched off become usable
  // even when the highlight cannot be shown.
  SetRowButtons(true);
  if (!home || ObjTaskItemList.empty() || !ObjTaskItemList.front().get()) return;
  auto* row = ObjTaskItemList.front().get();
  auto* mask = home->GuideMask();
  if (!mask) return;
  mask->SetActive(true);
  // The copy holds the row's place in the list while the row is under the mask. It is in neither
  // container, so TempObj is what lets ItemBackTransfrom destroy it.
  if (auto* copy = host::GameObject::Clone(*row, row->parent())) {
    copy->transform().SetLocalPosition(row->transform().localPosition());
    copy->transform().SetLocalScale(host::Vec3::One());
    copy->SetAsFirstSibling();
    // A placeholder only: it takes no taps.
    if (auto* placeholderRow = copy->GetComponent<TaskItem>()) {
      placeholderRow->SetButtonOn(false);
      host::GameObject::Destroy(placeholderRow);
    }
    TempObj = copy;
  }
  row->SetParent(mask, true);
  if (auto* pointer = home->GuidePointer()) {
    pointer->transform().SetPosition(row->transform().position());
    pointer->SetActive(true);
  }
}

void UITaskBoard::ItemBackTransfrom() {
  auto* home = TaskBoardHome::Running();
  if (!home) return;
  popup_parts::Show(home->GuideMask(), false);
  auto* row = ObjTaskItemList.empty() ? nullptr : ObjTaskItemList.front().get();
  auto* list = ccTaskGroup();
  if (row && list) {
    // The guide state at the time of the call picks the path. In the main guide there is no
    // placeholder and the row goes last; otherwise the placeholder is destroyed and the row takes
    // its place at the front.
    const bool mainPending = GuidePending(EnumGuidePoint::Guide_MainTask);
    if (!mainPending)
      if (auto* placeholder = TempObj.get()) host::GameObject::Destroy(placeholder);
    row->SetParent(list, true);
    if (mainPending)
      row->SetAsLastSibling();
    else
      row->SetAsFirstSibling();
  }
  popup_parts::Show(home->GuidePointer(), false);
}
