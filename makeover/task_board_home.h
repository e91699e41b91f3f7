#pragma once
// What the task board, its rows and its popups ask of the home scene: its
// layers and resource bar, its guide mask and pointer, and the hand-over of
// a picked task to the home's task action. The home scene lies above this
// library; its controller's object carries a component that answers this
// interface, found through the home's scene link while the home scene runs.
#include <string>

namespace host {
class GameObject;
class Transform;
}  // namespace host
namespace host::ui {
class Text;
}
class TaskTemplate;
enum class EnumTaskType : int;

class TaskBoardHome {
 public:
  virtual ~TaskBoardHome() = default;

  // The running home scene's answer; null while the home scene is not running.
  static TaskBoardHome* Running();
  // The running home's popup layer (front: its front layer) for a popup;
  // null, with a warning naming the popup, while the home is not running.
  static host::Transform* LayerFor(const char* popup, bool front = false);

  // The popup layer "UIPopLayer" and the front layer "UIFront".
  virtual host::Transform* PopLayer() = 0;
  virtual host::Transform* FrontLayer() = 0;
  // The fly layer "PlayerResFlyPoint" and the gold anchor "MoneyIconFly"
  // (flying gold starts at its local point, under its parent).
  virtual host::Transform* FlyLayer() = 0;
  virtual host::GameObject* MoneyIconFly() = 0;
  // The counters' icons ("DrillIcon", "MoneyIcon"), where flights land, and
  // their texts ("DrillNumber", "MoneyNumber").
  virtual host::Transform* CounterIcon(bool crystal) = 0;
  virtual host::ui::Text* CounterText(bool crystal) = 0;
  // The first-time guide's mask "GuideMaskPoint" and the task row's pointer "Point2".
  virtual host::GameObject* GuideMask() = 0;
  virtual host::GameObject* GuidePointer() = 0;
  // The tapped task becomes the running one (IsInTask, CurrentTaskId).
  virtual void BeginTask(const std::string& taskId) = 0;
  // Hands the task to the home's action for its TaskType (nothing for the
  // types without one).
  virtual void DoTaskAction(EnumTaskType type, const TaskTemplate& tt) = 0;
};
