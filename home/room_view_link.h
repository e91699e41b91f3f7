#pragma once
// The room of the item preview tool's scene as the tool (makeover/) sees
// it: a component beside the RoomController that answers ViewRoom's calls
// from it.
#include "host/component.h"
#include "makeover/view_room.h"

class RoomController;

class RoomViewLink : public host::Component, public ViewRoom {
 public:
  HOST_COMPONENT(RoomViewLink)

  void InitRoom(bool isViewScene) override;
  void DecorateRoom(const DecorateTemplate& dt, bool record, bool playAnimation) override;
  std::vector<std::string> FinalRoomDecorateList() override;
  std::vector<host::ui::Image*> TypeImages(EnumDecorateType type) override;
  host::Transform* EffectFront() override;

 private:
  RoomController* Room() const;
};
