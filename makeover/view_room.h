#pragma once
// What the item preview tool asks of its room view. The room view lives in
// the home library, above this one; a component beside the room of the
// tool's scene answers these calls.
#include <string>
#include <vector>

#include "core/config/decorate_template.h"
#include "core/config/enum_decorate_type.h"

namespace host {
class GameObject;
class Transform;
}  // namespace host
namespace host::ui {
class Image;
}

class ViewRoom {
 public:
  virtual ~ViewRoom() = default;
  // RoomController::InitRoom, ::DecorateRoom and ::FinalRoomDecorateList.
  virtual void InitRoom(bool isViewScene) = 0;
  virtual void DecorateRoom(const DecorateTemplate& dt, bool record, bool playAnimation) = 0;
  virtual std::vector<std::string> FinalRoomDecorateList() = 0;
  // The mount-point images of a decoration type (RoomDecorateTypeDic).
  virtual std::vector<host::ui::Image*> TypeImages(EnumDecorateType type) = 0;
  // The holder of effects in front of the room (Trans_EffectFront).
  virtual host::Transform* EffectFront() = 0;
};
