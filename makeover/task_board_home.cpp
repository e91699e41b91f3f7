#include "makeover/task_board_home.h"

#include "core/services/scene_links.h"
#include "host/component.h"
#include "host/game_object.h"

TaskBoardHome* TaskBoardHome::Running() {
  auto* link = dynamic_cast<host::Component*>(SceneLinks::Home());
  return link && link->gameObject() ? link->gameObject()->GetComponent<TaskBoardHome>() : nullptr;
}
