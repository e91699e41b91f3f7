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

#include "host/desktop_link/desktop_options.h"
#include "host/desktop_link/frame_stats.h"
#include "host/image/image.h"

namespace host {
class Engine;
}

namespace host::desktop {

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

  // Gives the screen that size in pixels: the window is resized (the
  // screen then follows what the window manager grants, as when the player
  // resizes it), a headless run draws its pictures at that size.
  void SetScreenSize(int width, int height);

  // Whether the window was closed (the engine is also asked to quit).
  bool closed() const;

  // What the last Frame() cost.
  FrameStats lastFrame() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host::desktop
