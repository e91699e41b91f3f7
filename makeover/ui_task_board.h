#pragma once
// The home scene's task board: the current story's lowest open task group,
// one row (TaskItem) a task, the task-score bar toward the next gift box,
// the finish sequence of the task done last and the first two guide
// highlights.
//
// Template "UI/Prefabs/UITaskBoard": "ButtonClose", "ImageGift", "Charge"
// (a filled image), "TaskTarget" (a text), "TaskGroup" (the rows' list) and
// the template row "TaskItem" (a TaskItem with a canvas group), kept hidden.
#include <map>
#include <string>
#include <vector>

#include "core/config/config_table.h"
#include "core/config/task_template.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/sequence.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "makeover/task_item.h"
#include "screen_names/UITaskBoard.h"

class UITaskBoard : public UIPanel {
 public:
  HOST_COMPONENT(UITaskBoard)

  // The board of the running home scene, made once under its popup layer.
  static UITaskBoard* Create();
  static inline utils_host::RunHandle<UITaskBoard> Instance;

  void OnFirstFrame() override;
  void UIAppear() override;
  void DisAppear() override;

  void OnClickClose();
  void OnClickGetTaskReward();
  // Destroys the rows and builds one per listed task (scaling in with hasAnimation).
  void UpdateTaskGroup(bool hasAnimation);
  // The unfinished tasks of the story's lowest open group, plus the task on show.
  static ConfigRefList<TaskTemplate> GetCurrentTaskGroup();
  // Removes a finished row and lays the list out again.
  void FinishTask(const std::string& taskId);
  // The score label and bar, and the gift box when a reward is due.
  void UpdateFillAmount(float duration, float delay);
  // Ends a guide highlight: the first row goes back into the list.
  void ItemBackTransfrom();
  // Shown, not closing, and no task taken yet: a guide highlight due now
  // may still show.
  bool StillChoosing() const;
  // Every row's button on or off, and the close button.
  void SetRowButtons(bool on);
  void SetCloseButton(bool on);
  // Hides the board at once, without its closing animation.
  void HideNow();
  // The list "TaskGroup" for n rows: after a build (its top at the view's
  // top) or after one row has left.
  void LayOut(int n, bool build);

  std::map<std::string, host::Handle<TaskItem>> AllTaskItemDic;
  std::vector<host::Handle<host::GameObject>> ObjTaskItemList;
  host::Handle<host::GameObject> TempObj;

  TEMPLATE_NODES(UITaskBoard)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  // The rows in build order (live ones only).
  std::vector<TaskItem*> Rows() const;
  host::Sequence WaitUpdateBoardInfo();
  void MainTaskHighlight();
  void SecondTaskHighlight();
  bool closing_ = false;  // closed or closing since it was last shown
};
