#pragma once
// One row of the task board: a task's icon, description and gold cost. A
// tap tests the gold, shows the cost leaving the gold counter, closes the
// board and hands the task to the home scene; the row's finish animation
// plays at the board's next opening once the home has recorded the task.
//
// The component sits on the board template's row "TaskItem" (copied once per
// task); its five references are paths from the row:
//   {"type": "TaskItem", "Image_TaskIcon": "Item/TaskIcon", "Text_Info": "TextDes",
//    "TextNumber": "Button/CostNumber", "Button_Task": "Button", "Obj_Finish": "Finish"}
// The button object holds the gold icon "ResImage" as a direct child.
#include <string>

#include "core/config/enum_task_type.h"
#include "host/component.h"
#include "host/sequence.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/object_ref.h"
#include "host/ui/text.h"

class TaskItem : public host::Component {
 public:
  HOST_COMPONENT(TaskItem)
  HOST_PROPERTIES(TaskItem, host::Field("Image_TaskIcon", &TaskItem::icon_),
                  host::Field("Text_Info", &TaskItem::info_),
                  host::Field("TextNumber", &TaskItem::number_),
                  host::Field("Button_Task", &TaskItem::button_),
                  host::Field("Obj_Finish", &TaskItem::finish_))
  static constexpr const char* kFlyTemplate = "UI/Prefabs/MoneyIconFly";
  static constexpr int kFlyCount = 15;

  void OnFirstFrame() override;

  // Fills the row from the task's TaskTemplate row.
  void InitTask(const std::string& taskId);
  // A tap on the row.
  void OnClickTask();
  // The coin flight from the gold counter to the row.
  void FlyRes();
  // Hands the task to the home scene's action for its type.
  void DoTaskAction();
  // The row's finish animation: mark, effect, fade, collapse, removal.
  void FinishTask();

  // The five references (null when the template lacks them).
  host::ui::Image* Image_TaskIcon() const;
  host::ui::Text* Text_Info() const;
  host::ui::Text* TextNumber() const;
  host::ui::Button* Button_Task() const;
  host::GameObject* Obj_Finish() const;
  // Switches the row's button on or off (nothing for a row without one).
  void SetButtonOn(bool on);

  std::string TaskId;
  int Number = 0;
  EnumTaskType CurrentTaskType = EnumTaskType::None;

 private:
  host::Sequence WaitHideView(bool delay);
  void FlyMoney();
  host::Sequence Finish();

  host::ui::ObjectRef icon_;
  host::ui::ObjectRef info_;
  host::ui::ObjectRef number_;
  host::ui::ObjectRef button_;
  host::ui::ObjectRef finish_;
};
