/*
 * Forwards each request to the StoreScene behind scene_, fetched from the handle again on every
 * call. Without a scene the getters return null and the two task calls do nothing, so callers must
 * check the pointers.
 */
#include "home/task_board_link.h"

#include "home/store_scene.h"

host::Transform* TaskBoardLink::PopLayer() {
  auto* s = scene_.get();
  return s ? s->ccUIPopLayerTransform() : nullptr;
}
host::Transform* TaskBoardLink::FrontLayer() {
  auto* s = scene_.get();
  return s ? s->ccUIFrontTransform() : nullptr;
}
host::Transform* TaskBoardLink::FlyLayer() {
  auto* s = scene_.get();
  return s ? s->ccPlayerResFlyPointTransform() : nullptr;
}
host::GameObject* TaskBoardLink::MoneyIconFly() {
  auto* s = scene_.get();
  return s ? s->ccMoneyIconFly() : nullptr;
}
// True picks the drill icon, false the money icon; CounterText reads the flag the same way, so one
// value gives a matching icon and number.
host::Transform* TaskBoardLink::CounterIcon(bool crystal) {
  auto* s = scene_.get();
  if (!s) return nullptr;
  return crystal ? s->ccDrillIconTransform() : s->ccMoneyIconTransform();
}
host::ui::Text* TaskBoardLink::CounterText(bool crystal) {
  auto* s = scene_.get();
  if (!s) return nullptr;
  return crystal ? s->ccDrillNumber_Text() : s->ccMoneyNumber_Text();
}
host::GameObject* TaskBoardLink::GuideMask() {
  auto* s = scene_.get();
  return s ? s->ccGuideMaskPoint() : nullptr;
}
host::GameObject* TaskBoardLink::GuidePointer() {
  auto* s = scene_.get();
  return s ? s->ccPoint2() : nullptr;
}
void TaskBoardLink::BeginTask(const std::string& taskId) {
  if (auto* s = scene_.get()) {
    s->IsInTask = taskId;
    s->CurrentTaskId = taskId;
  }
}
// Returns nothing, so a caller can't tell a skipped action from one passed on.
void TaskBoardLink::DoTaskAction(EnumTaskType type, const TaskTemplate& tt) {
  if (auto* s = scene_.get()) s->DoTaskAction(type, tt);
}
