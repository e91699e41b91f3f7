#include "home/home_components.h"

#include "home/dt_room_disappear.h"
#include "home/notice_board_ctrl.h"
#include "home/room_controller.h"
#include "home/store_scene.h"
#include "home/store_scene_link.h"
#include "home/story_cg_ctrl.h"
#include "home/turn_bg_cam_effect.h"
#include "home/turn_bg_effect.h"
#include "host/resources.h"
#include "makeover/makeover_components.h"

void RegisterHomeComponents() {
  RegisterMakeoverComponents();
  using host::ComponentRegistry;
  ComponentRegistry::Register<StoreScene, StoreSceneLink, RoomController, DTRoomDisappear>();
  ComponentRegistry::Register<TurnBgCamEffect, TurnBgEffect, StoryCgCtrl, NoticeBoardCtrl>();
}
