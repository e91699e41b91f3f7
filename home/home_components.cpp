#include "home/home_components.h"

#include "home/dt_room_disappear.h"
#include "home/room_controller.h"
#include "home/store_scene.h"
#include "home/store_scene_choice_link.h"
#include "home/store_scene_link.h"
#include "host/resources.h"
#include "makeover/makeover_components.h"

void RegisterHomeComponents() {
  RegisterMakeoverComponents();
  using host::ComponentRegistry;
  ComponentRegistry::Register<StoreScene, StoreSceneLink, StoreSceneChoiceLink, RoomController,
                              DTRoomDisappear>();
  RegisterChoicePanelOpeners();
}
