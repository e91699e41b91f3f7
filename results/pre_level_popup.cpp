#include "results/pre_level_popup.h"

#include "core/services/scene_links.h"
#include "core/ui/popup_openers.h"
#include "host/log.h"

namespace pre_level_popup {

void Show(host::Transform* layer, bool isGame, const std::string& inType) {
  // The popup lives with the puzzle, above this library: its opener puts it
  // under the running scene's popup layer, the one every caller passes.
  const bool inPuzzle = SceneLinks::ActiveSceneName() == SceneLinks::kPuzzleScene;
  if (!layer || isGame != inPuzzle) {
    host::Log::Warning("pre-level popup: not shown (no such layer in the running scene)");
    return;
  }
  PopupOpeners::Open(PopupId::UIGame, inType);
}

}  // namespace pre_level_popup
