/*
 * Passes the preview tool's calls on to the RoomController on the same object. The controller is
 * looked up at each call and not stored; when there is none, actions do nothing and queries answer
 * with an empty list or null.
 */
#include "home/room_view_link.h"

#include "home/room_controller.h"
#include "host/game_object.h"

RoomController* RoomViewLink::Room() const {
  return gameObject() ? gameObject()->GetComponent<RoomController>() : nullptr;
}

void RoomViewLink::InitRoom(bool isViewScene) {
  if (auto* room = Room()) room->InitRoom(isViewScene);
}

void RoomViewLink::DecorateRoom(const DecorateTemplate& dt, bool record, bool playAnimation) {
  if (auto* room = Room()) room->DecorateRoom(dt, record, playAnimation);
}

std::vector<std::string> RoomViewLink::FinalRoomDecorateList() {
  auto* room = Room();
  return room ? room->FinalRoomDecorateList : std::vector<std::string>{};
}

std::vector<host::ui::Image*> RoomViewLink::TypeImages(EnumDecorateType type) {
  auto* room = Room();
  if (!room) return {};
  auto found = room->RoomDecorateTypeDic.find(type);
  // The list is copied, so a later InitRoom that refills the map does not disturb a caller's loop.
  return found == room->RoomDecorateTypeDic.end() ? std::vector<host::ui::Image*>{} : found->second;
}

host::Transform* RoomViewLink::EffectFront() {
  auto* room = Room();
  return room ? room->Trans_EffectFront : nullptr;
}
