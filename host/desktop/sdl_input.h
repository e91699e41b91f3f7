#pragma once
// Window events to the interface: mouse buttons, motion and wheel become
// pointer events (window pixels, origin top left, to screen pixels, origin
// bottom left), keys become key events (the phone's back key and escape are
// both Escape), typed text goes to the selected field, focus changes reach
// the engine, and closing the window asks the engine to quit.
#include <SDL.h>

#include <optional>

#include "host/ui/input.h"

namespace host {
class Engine;
}
namespace host::ui {
class EventSystem;
}

namespace host::desktop {

std::optional<ui::Key> KeyFromSdl(SDL_Keycode key);

// Applies one event; true when it closed the window.
bool TranslateEvent(const SDL_Event& event, Engine& engine, ui::EventSystem& events,
                    float screenHeight);

}  // namespace host::desktop
