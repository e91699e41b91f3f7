#pragma once
// The desktop backend: the game in a window (SDL2), or headless with an
// off-screen surface that screenshots are drawn into. It draws the
// interface's draw list at the engine's Render phase, turns mouse and
// keyboard into the interface's pointer and key events, plays audio through
// SDL2_mixer, and serves the clipboard, the browser and the error box
// (SystemServices) while its window is open.
//
// The game does not see the difference: the same frames run either way.
// This header includes no SDL; only host/desktop's sources do.
#include <memory>
#include <optional>
#include <string>

#include "host/image/image.h"
#include "host/math.h"

namespace host {
class Engine;
}

namespace host::desktop {

struct DesktopOptions {
  // No window even when a display is there.
  bool headless = false;
  // The screen in interface pixels; the window opens at this size (smaller
  // when the display is smaller) and scales what it shows.
  int width = 720;
  int height = 1280;
  // The window's title.
  std::string title;
  // A font file tried before the shipped and system fonts (empty: none).
  std::string fontFile;
  // Frames per second a window run is paced to.
  int fps = 60;
  // Whether a headless run is paced too (one that runs until it is stopped);
  // otherwise its frames run as fast as they go.
  bool paceHeadless = false;
  // Whether a window run's game time follows real time: each frame runs as
  // many fixed steps as the real time since the last one holds (at most 5,
  // so a stall is not made up in a burst). Otherwise, as always headless,
  // one step per frame.
  bool followRealTime = true;
  // Sound through SDL2_mixer in a window run (headless runs stay silent).
  bool audio = true;
  // What shows where nothing is drawn.
  Color background{0.08f, 0.07f, 0.09f, 1};
};

class Desktop {
 public:
  // Opens the window, or prepares the headless surface when asked to, when
  // no display is set or when the window cannot be opened (logged). Make it
  // before the engine first plays a sound: the engine's audio system takes
  // its backend (the mixer, in a window run) when it is made.
  Desktop(Engine& engine, DesktopOptions options = {});
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool hasWindow() const;
  // Why there is no window, when there is none.
  const std::string& headlessReason() const;

  // One frame: window events become interface events, the engine steps (and
  // draws in its Render slot; see followRealTime), and a window run waits
  // for its frame time.
  void Frame();

  // What the screen shows now, drawn from the last frame's draw list at the
  // screen size: RGBA, top row first (the program's DesktopLink writes it as
  // a screenshot).
  std::optional<image::Bitmap> Capture(std::string* error = nullptr);

  // Whether the window was closed (the engine is also asked to quit).
  bool closed() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY);
// defined in the host library (host/desktop_link).
bool DisplayAvailable();

}  // namespace host::desktop
