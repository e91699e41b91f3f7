#pragma once
// The hand-over to the pre-level popup UIGame (puzzle/) from the result and
// lives popups: shown under layer (the running scene's popup layer) with its
// IsGame (the running scene is the level's) and InType.
#include <string>

namespace host {
class Transform;
}

namespace pre_level_popup {

void Show(host::Transform* layer, bool isGame, const std::string& inType);

}  // namespace pre_level_popup
