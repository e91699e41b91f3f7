/*
 * Reaches the home's interface by casting the scene link to a component and searching that
 * component's object. LayerFor returns null with the same warning when a running home has no such
 * layer, so callers must check.
 */
#include "makeover/task_board_home.h"

#include "core/services/scene_links.h"
#include "host/component.h"
#include "host/game_object.h"
#include "host/log.h"

TaskBoardHome* TaskBoardHome::Running() {
  auto* link = dynamic_cast<host::Component*>(SceneLinks::Home());
  return link && link->gameObject() ? link->gameObject()->GetComponent<TaskBoardHome>() : nullptr;
}

host::Transform* TaskBoardHome::LayerFor(const char* popup, bool front) {
  auto* home = Running();
  auto* layer = home ? (front ? home->FrontLayer() : home->PopLayer()) : nullptr;
  if (!layer)
    host::Log::Warning(std::string(popup) + ": not shown (the home scene is not running)");
  return layer;
}
