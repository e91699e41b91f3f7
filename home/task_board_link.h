#pragma once
// How the task board and its popups (makeover/) reach the home scene: a
// component beside the controller that answers TaskBoardHome.
#include <string>

#include "host/component.h"
#include "host/handle.h"
#include "makeover/task_board_home.h"

class StoreScene;

class TaskBoardLink : public host::Component, public TaskBoardHome {
 public:
  HOST_COMPONENT(TaskBoardLink)
  HOST_PROPERTIES(TaskBoardLink)  // a clone links to no scene
  TaskBoardLink() = default;
  explicit TaskBoardLink(StoreScene* scene) : scene_(scene) {}

  host::Transform* PopLayer() override;
  host::Transform* FrontLayer() override;
  host::Transform* FlyLayer() override;
  host::GameObject* MoneyIconFly() override;
  host::Transform* CounterIcon(bool crystal) override;
  host::ui::Text* CounterText(bool crystal) override;
  host::GameObject* GuideMask() override;
  host::GameObject* GuidePointer() override;
  void BeginTask(const std::string& taskId) override;
  void DoTaskAction(EnumTaskType type, const TaskTemplate& tt) override;

 private:
  host::Handle<StoreScene> scene_;
};
