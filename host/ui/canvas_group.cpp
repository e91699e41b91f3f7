/*
 * Walks from an object up through its parents: an enabled group that is not interactable refuses,
 * and one that ignores its parents ends the walk with a yes.
 */
#include "host/ui/canvas_group.h"

#include "host/game_object.h"
#include "host/ui/mask.h"
#include "host/ui/props.h"

namespace host::ui {

bool CanvasGroup::AllowsInteraction(const GameObject* obj) {
  for (auto* o = obj; o; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* g = ComponentCast<CanvasGroup>(c.get());
      if (!g || !g->enabled()) continue;
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) return true;
    }
  }
  return true;
}

}  // namespace host::ui
