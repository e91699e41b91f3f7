#pragma once
// The hand-over to the pre-level popup UIGame (puzzle/) from the result and
// lives popups: shown under layer with its IsGame and InType. Until that
// popup is part of the game the hand-over is only logged.
#include <string>

namespace host {
class Transform;
}

namespace pre_level_popup {

void Show(host::Transform* layer, bool isGame, const std::string& inType);

}  // namespace pre_level_popup
