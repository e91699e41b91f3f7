#include "puzzle/puzzle_components.h"

#include "core/app/core_components.h"
#include "host/resources.h"
#include "puzzle/auto_disappear.h"
#include "puzzle/game_scene.h"
#include "puzzle/game_scene_link.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/task_icon_model.h"

void RegisterPuzzleComponents() {
  RegisterCoreComponents();
  using host::ComponentRegistry;
  ComponentRegistry::Register<GameScene, GameSceneLink, ItemIconView, TaskIconModel,
                              AutoDisappear>();
}
