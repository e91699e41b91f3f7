#pragma once
// The hand-over to the free-crystal popup (UIGetRes, shop/) when the player
// lacks crystals, with the name of the popup to show again when it closes.
// The shop lies above this library, so it installs the opener when it
// registers its components; without one the hand-over is only logged.
#include <functional>
#include <string>

namespace host {
class Transform;
}

namespace free_crystal_popup {

using Opener = std::function<void(host::Transform* layer, const std::string& beforeUI)>;
void SetOpener(Opener opener);
void Show(host::Transform* layer, const std::string& beforeUI);

}  // namespace free_crystal_popup
