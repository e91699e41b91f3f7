/*
 * Takes one board row from filling, through the tap that claims its task, to the animation that
 * removes it. A tap the player can pay for stores the id in GameManager's CurrentShowTaskId, and
 * that shared id links the stages: WaitHideView closes the board and calls DoTaskAction, and when
 * the board next opens it sends the row with the same id to FinishTask. The timed stages are
 * sequences started on the row itself, and WaitHideView looks up the button and the board again
 * after its waits.
 */
#include "makeover/task_item.h"

#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/debug_tool.h"
#include "framework/ui/tessel_atlas.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/canvas_group.h"
#include "makeover/task_board_home.h"
#include "makeover/ui_task_board.h"
#include "makeover/ui_task_no_res.h"

namespace {

bool GuidePending(EnumGuidePoint point) {
  return GameManager::Instance().CheckHasGuide(point);
}

}  // namespace

host::ui::Image* TaskItem::Image_TaskIcon() const {
  return icon_.GetComponent<host::ui::Image>(gameObject());
}
host::ui::Text* TaskItem::Text_Info() const {
  return info_.GetComponent<host::ui::Text>(gameObject());
}
host::ui::Text* TaskItem::TextNumber() const {
  return number_.GetComponent<host::ui::Text>(gameObject());
}
host::ui::Button* TaskItem::Button_Task() const {
  return button_.GetComponent<host::ui::Button>(gameObject());
}
host::GameObject* TaskItem::Obj_Finish() const {
  return finish_.Get(gameObject());
}

void TaskItem::SetButtonOn(bool on) {
  popup_parts::SetButtonOn(Button_Task(), on);
}

void TaskItem::OnFirstFrame() {
  popup_parts::Bind(Button_Task(), this, &TaskItem::OnClickTask);
}

void TaskItem::InitTask(const std::string& taskId) {
  popup_parts::Show(Obj_Finish(), false);
  // The id is stored before the lookup, so a row with an unknown id still carries it, while Number
  // and CurrentTaskType keep their earlier values.
  TaskId = taskId;
  auto tt = TaskTemplate::Tem(taskId);
  if (!tt) {
    host::Log::Error("task board: no task \"" + taskId + "\"");
    return;
  }
  auto* icon = Image_TaskIcon();
  if (icon) icon->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, tt->Icon));
  popup_parts::SetText(Text_Info(), tt->Des ? tt->Des->text : std::string());

  Number = tt->TaskCost;
  auto* button = Button_Task();
  // A free task hides the gold icon and puts a fixed text in the cost label. The 30 unit shift is
  // relative to where the label stands, so it counts on one InitTask per row copy; a second call
  // would move the label another 30.
  if (Number != 0) {
    popup_parts::SetText(TextNumber(), std::to_string(Number));
  } else {
    if (button) popup_parts::Show(button->gameObject()->Find("ResImage"), false);
    if (auto* label = TextNumber()) {
      label->SetText(popup_parts::RowText("@2013"));
      auto at = label->transform().localPosition();
      label->transform().SetLocalPosition({at.x - 30, at.y, at.z});
    }
  }
  CurrentTaskType = tt->TaskType;

  auto& gm = GameManager::Instance();
  // This row's task is already taken and waits for its finish animation. SetRowButtons reaches
  // only rows already in the board's map, and UpdateTaskGroup adds a row after its InitTask, so
  // WaitUpdateBoardInfo switches the rows off once more when all are built.
  if (taskId == gm.CurrentShowTaskId) {
    if (auto* board = UITaskBoard::Instance.get()) {
      board->SetRowButtons(false);
      board->SetCloseButton(false);
    }
    if (button) button->gameObject()->SetActive(false);
  }
  if (CurrentTaskType == EnumTaskType::Continue) {
    if (button) button->gameObject()->SetActive(false);
    if (icon) icon->SetNativeSize();
    if (auto* info = Text_Info()) info->transform().SetLocalPosition(host::Vec3());
  }
}

void TaskItem::OnClickTask() {
  auto* board = UITaskBoard::Instance.get();
  // A guide highlight has moved the first row under the home's mask, so it must return to the list
  // before the tap goes on to close the board.
  if (board && (GuidePending(EnumGuidePoint::Guide_MainTask) ||
                GuidePending(EnumGuidePoint::Guide_SecondTask)))
    board->ItemBackTransfrom();
  if (board) {
    board->SetRowButtons(false);
    board->SetCloseButton(false);
  }
  auto& gm = GameManager::Instance();
  // The gold is tested before anything is recorded, so a refused tap spends nothing and leaves
  // CurrentShowTaskId as it was.
  if (!PlayerData::Instance().IsGoldEnough(Number)) {
    if (board) board->HideNow();
    if (auto* popup = UITaskNoRes::Create()) popup->UIAppear();
    gm.TrackEnentTaskEnd("fail", TaskId, " ");
    return;
  }
  if (auto* home = TaskBoardHome::Running()) home->BeginTask(TaskId);
  // The task runs from the tap: a quit before the hand-over reports its end.
  gm.TrackEventTaskStart(TaskId);
  // From here StillChoosing is false, so a guide highlight still waiting on its delay no longer
  // shows.
  gm.CurrentShowTaskId = TaskId;
  if (Number <= 0) {
    GameManager::PlayInterstitialAd(GameManager::eAdsTag::inter_click_complete_change);
    StartSequence(WaitHideView(false));
    return;
  }
  StartSequence(WaitHideView(true));
  gm.CostGoldForShow(Number);
  FlyMoney();
}

// With delay, the button goes after 1.5 seconds and the board starts to close after 2, which
// leaves the coin flight time to be seen. Without it each wait is a single frame.
host::Sequence TaskItem::WaitHideView(bool delay) {
  if (delay)
    co_await host::WaitSeconds(1.5f);
  else
    co_await host::NextFrame();
  if (auto* button = Button_Task()) button->gameObject()->SetActive(false);
  if (delay)
    co_await host::WaitSeconds(0.5f);
  else
    co_await host::NextFrame();
  if (auto* board = UITaskBoard::Instance.get()) board->DisAppear();
  DoTaskAction();
}

void TaskItem::FlyRes() {
  FlyMoney();
}

void TaskItem::FlyMoney() {
  auto* home = TaskBoardHome::Running();
  auto* anchor = home ? home->MoneyIconFly() : nullptr;
  auto* button = Button_Task();
  // Without a home, an anchor in a layer or a button, only the flight is dropped; OnClickTask has
  // already charged the gold.
  if (!anchor || !anchor->transform().parent() || !button) return;
  // The icons fly in the anchor's parent (the fly layer) to the row's
  // button, 40 units short of its centre; a marker there is their target.
  auto* space = anchor->transform().parent();
  auto end = IconBurst::PointIn(*space, button->transform());
  auto* marker = host::GameObject::Create("TaskFlyEnd", space->gameObject());
  marker->transform().SetLocalPosition({end.x - 40, end.y, 0});
  AutoDestory::DestroyAfter(marker, 1.5f);
  IconBurst::Launch({.iconTemplate = kFlyTemplate,
                     .space = space,
                     .start = anchor->transform().localPosition(),
                     .target = &marker->transform(),
                     .count = kFlyCount,
                     .hasEffect = false});
}

void TaskItem::DoTaskAction() {
  if (auto* logger = DebugTool::Instance()) logger->Log(std::string(EnumName(CurrentTaskType)));
  auto tt = TaskTemplate::Tem(TaskId);
  // The type was kept by InitTask, but the template is looked up again by id; an unknown id ends
  // here and the home gets no action.
  if (!tt) return;
  if (auto* home = TaskBoardHome::Running()) home->DoTaskAction(CurrentTaskType, *tt);
}

void TaskItem::FinishTask() {
  StartSequence(Finish());
}

// The waits follow the tweens: 0.7 seconds for the mark, 0.9 for the fade (0.5 delay plus 0.4),
// 0.4 for the 0.2 second collapse. Removal comes 0.1 later, about 2.1 seconds in all, while
// WaitUpdateBoardInfo drops the row from its map after 2, so changing a time here means checking
// that wait too.
host::Sequence TaskItem::Finish() {
  if (auto* board = UITaskBoard::Instance.get()) board->UpdateFillAmount(0.5f, 0.5f);
  if (auto* mark = Obj_Finish()) {
    mark->SetActive(true);
    mark->transform().SetLocalScale({2, 2, 2});
    host::tween::Scale(mark->transform(), 1, 0.7f)
        .SetEase(host::tween::Ease::InOutBack)
        .SetTarget(mark);
  }
  if (auto* boom = NuboUtils::Instantiate("Effect/smallboom", &transform())) {
    boom->transform().SetLocalPosition({190, 0, 0});
    AutoDestory::DestroyAfter(boom, 1);
  }
  GameManager::PlaySoundEffect("1008");
  co_await host::WaitSeconds(0.7f);

  // Collects the active rect objects of the row with an explicit stack; an inactive object is
  // skipped with its whole subtree. Handles are kept because 0.9 seconds pass before the heights
  // are tweened, and an object may be gone by then.
  std::vector<host::Handle<host::GameObject>> rects;
  std::vector<host::GameObject*> open{gameObject()};
  while (!open.empty()) {
    auto* o = open.back();
    open.pop_back();
    if (!o->activeSelf()) continue;
    if (o->transform().isRect()) rects.emplace_back(o);
    for (const auto& child : o->children()) open.push_back(child.get());
  }
  if (auto* group = gameObject()->GetComponent<host::ui::CanvasGroup>())
    host::tween::Fade(*group, 0, 0.4f).SetDelay(0.5f).SetTarget(group);
  co_await host::WaitSeconds(0.9f);

  for (auto& rect : rects)
    if (auto* o = rect.get()) host::tween::Height(o->transform(), 0, 0.2f).SetTarget(o);
  co_await host::WaitSeconds(0.4f);

  AutoDestory::DestroyAfter(gameObject(), 0.1f);
  // While the second guide is pending the rows stay off, because SecondTaskHighlight switches them
  // on itself.
  if (!GuidePending(EnumGuidePoint::Guide_SecondTask))
    if (auto* board = UITaskBoard::Instance.get()) board->SetRowButtons(true);
}
