#pragma once
// The goal banner of a level: when the first stage has been built it slides
// in from below, shows what the level asks for (a count of triples, or one
// icon per goal kind), slides out upwards and lets play begin; a special
// level shows its title for 2 s first. Until then the scene's input mask
// stays up and tiles take no taps. Not a popup: it sets no open mark.
//
// Template "UI/Prefabs/TaskPanel" with this component; its parts are found
// by name: "Obj_Item" (a TaskIconModel), "Text_CountShow", "Text_Title",
// "Text_Info", "Obj_Count", "Obj_MoreTile".
#include "framework/utils/run_handle.h"
#include "host/component.h"
#include "host/handle.h"

namespace host {
class GameObject;
}
namespace host::ui {
class Text;
}
class TaskIconModel;

class UITask : public host::Component {
 public:
  HOST_COMPONENT(UITask)
  HOST_PROPERTIES(UITask)  // a clone finds its own parts

  static constexpr const char* kTemplate = "UI/Prefabs/TaskPanel";
  static constexpr const char* kTitleTemplate = "UI/Prefabs/UITooltilesTitle";
  static constexpr float kTitleTime = 2;

  static UITask* Create();
  static inline utils_host::RunHandle<UITask> Instance;

  void Init();
  void SetTargetTaskUI();
  void UIAppear();
  void DisAppear() {}

  TaskIconModel* Obj_Item = nullptr;
  host::ui::Text* Text_CountShow = nullptr;
  host::ui::Text* Text_Title = nullptr;
  host::ui::Text* Text_Info = nullptr;
  host::GameObject* Obj_Count = nullptr;
  host::GameObject* Obj_MoreTile = nullptr;

 private:
  // Play begins: tiles take taps and the input mask goes.
  static void StartPlay();
};
