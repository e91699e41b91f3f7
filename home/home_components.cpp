/*
 * Puts the component types of the home scene into the component registry with a single call. It
 * runs the dress-up's own registration first and then adds the home types in groups; no component
 * is created here.
 */
#include "home/home_components.h"

#include "home/bubble.h"
#include "home/bubble_choose_button.h"
#include "home/bubble_telephone.h"
#include "home/bubble_telephone_item.h"
#include "home/dt_room_disappear.h"
#include "home/notice_board_ctrl.h"
#include "home/room_controller.h"
#include "home/room_view_link.h"
#include "home/store_scene.h"
#include "home/store_scene_choice_link.h"
#include "home/store_scene_link.h"
#include "home/story_cg_ctrl.h"
#include "home/task_board_link.h"
#include "home/telephone_appear.h"
#include "home/turn_bg_cam_effect.h"
#include "home/turn_bg_effect.h"
#include "home/ui_npc_help.h"
#include "host/resources.h"
#include "makeover/makeover_components.h"

void RegisterHomeComponents() {
  RegisterMakeoverComponents();
  using host::ComponentRegistry;
  ComponentRegistry::Register<StoreScene, StoreSceneLink, StoreSceneChoiceLink, RoomController,
                              DTRoomDisappear>();
  ComponentRegistry::Register<TurnBgCamEffect, TurnBgEffect, StoryCgCtrl, NoticeBoardCtrl>();
  ComponentRegistry::Register<Bubble, BubbleChooseButton, TelephoneAppear, BubbleTelephone,
                              BubbleTelephoneItem, UINpcHelp>();
  ComponentRegistry::Register<RoomViewLink>();
  // A plain function call among the registrations: the choice panels' openers are set up in the
  // same pass, so the caller needs no further step for them.
  RegisterChoicePanelOpeners();
  ComponentRegistry::Register<TaskBoardLink>();
}
