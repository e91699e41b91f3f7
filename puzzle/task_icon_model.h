#pragma once
// One goal icon of a per-kind goal: the kind's face, the tiles still to
// collect and a complete mark. Children "Image_Icon" (image), "Text_Count"
// (text) and "Obj_Complate" (any object) are found by name.
#include <string>

#include "host/component.h"
#include "host/handle.h"

namespace host {
class GameObject;
}
namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

class TaskIconModel : public host::Component {
 public:
  HOST_COMPONENT(TaskIconModel)
  HOST_PROPERTIES(TaskIconModel, host::Kept(&TaskIconModel::TargetNumber),
                  host::Kept(&TaskIconModel::CurrentCount), host::Kept(&TaskIconModel::TileId),
                  host::Kept(&TaskIconModel::Index))

  host::ui::Text* Text_Count = nullptr;
  host::ui::Image* Image_Icon = nullptr;
  host::GameObject* Obj_Complate = nullptr;
  int TargetNumber = 0;
  int CurrentCount = 0;
  int TileId = 0;
  int Index = 0;

  void OnWake() override;
  void InitShow(int count, int tileId, int index);
  void UpdateCount();
  bool CheckFinishTarget() const { return CurrentCount >= TargetNumber; }

 private:
  void Bind();
  bool bound_ = false;
};
