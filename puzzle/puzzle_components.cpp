/*
 * Registers the core's components and then the puzzle's, and gives three popup ids a function that
 * opens them. Each opener creates its popup, returns false when creation yields null, and
 * otherwise calls UIAppear and returns true. The guide and boom openers ignore their argument,
 * while the UIGame opener combines it with the active scene to set the popup up.
 */
#include "puzzle/puzzle_components.h"

#include "core/app/core_components.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_openers.h"
#include "host/resources.h"
#include "puzzle/auto_disappear.h"
#include "puzzle/game_scene.h"
#include "puzzle/game_scene_link.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/meteor_fly.h"
#include "puzzle/rv_balloon.h"
#include "puzzle/task_icon.h"
#include "puzzle/task_icon_model.h"
#include "puzzle/ui_game.h"
#include "puzzle/ui_get_boom.h"
#include "puzzle/ui_task.h"
#include "puzzle/ui_tiles_guide.h"

void RegisterPuzzleComponents() {
  RegisterCoreComponents();
  using host::ComponentRegistry;
  ComponentRegistry::Register<GameScene, GameSceneLink, ItemIconView, TaskIconModel, AutoDisappear,
                              TaskIcon, UIGame, UITask, RvBalloon, MeteorFly>();
  PopupOpeners::Register(PopupId::UITilesGuide, [](const std::string&) {
    auto* popup = UITilesGuide::Create();
    if (!popup) return false;
    popup->UIAppear();
    return true;
  });
  PopupOpeners::Register(PopupId::UIGetBoom, [](const std::string&) {
    auto* popup = UIGetBoom::Create();
    if (!popup) return false;
    popup->UIAppear();
    return true;
  });
  // The pre-level popup of the running scene; the argument is its InType
  // ("home" when empty). Over a level it is the retry popup (IsGame).
  PopupOpeners::Register(PopupId::UIGame, [](const std::string& argument) {
    // The active scene decides the parent layer, IsGame and the default InType together. The layer
    // stays null when the scene or home object is absent.
    const bool inPuzzle = SceneLinks::ActiveSceneName() == SceneLinks::kPuzzleScene;
    auto* scene = GameScene::Instance.get();
    auto* home = SceneLinks::Home();
    host::Transform* layer = inPuzzle ? (scene ? scene->ccUIPopTransform() : nullptr)
                                      : (home ? home->ccUIPopLayerTransform() : nullptr);
    auto* popup = UIGame::Create(layer);
    if (!popup) return false;
    popup->IsGame = inPuzzle;
    // An empty argument becomes "gameLose" in the puzzle scene and "home" elsewhere; any other
    // text is kept. Both fields are set before UIAppear so that they are in place when the popup
    // appears.
    popup->InType = argument.empty() ? (inPuzzle ? "gameLose" : "home") : argument;
    popup->UIAppear();
    return true;
  });
}
