#pragma once
// What the program tells the desktop backend (host/desktop/desktop.h). It
// lives in the host library beside DesktopLink, which fills it in without
// the backend's headers; the backend module includes it from here.
#include <functional>
#include <string>

#include "host/math.h"

namespace host::desktop {

struct DesktopOptions {
  // No window even when a display is there.
  bool headless = false;
  // The screen the interface is laid out for, in pixels, and the screen's
  // size at the start. The window opens at this size (smaller when the
  // display is smaller); the screen then is the window's picture, whatever
  // its shape, and canvases that scale with the screen keep this screen's
  // whole picture in it (UiSystem::SetDesignScreen).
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

// What follows is defined beside DesktopLink, in the host library, and
// serves it and the backend module alike.

// The options with the screen size and the frame rate at least 1.
DesktopOptions Checked(DesktopOptions options);

// Why a run is headless before any window is tried: it asked to be, or no
// display is there (DISPLAY and WAYLAND_DISPLAY unset). Empty when a window
// may open.
std::string NoWindowReason(const DesktopOptions& options);

// Holds frames to a rate: each frame has one period from the start of the
// last one (the end of the last Wait). Wait() sleeps what is left of it and
// answers the seconds slept; a frame that used its whole period starts the
// next at once, with a period of its own (nothing is made up). The first
// Wait, not knowing when its frame began, waits a whole period.
class FramePacer {
 public:
  // The steady clock in seconds, and a sleep of so many seconds.
  struct Clock {
    std::function<double()> now;
    std::function<void(double)> sleep;
  };
  FramePacer();
  explicit FramePacer(Clock clock) : clock_(std::move(clock)) {}

  double Wait(int fps);

 private:
  Clock clock_;
  bool started_ = false;
  double frameStart_ = 0;  // clock seconds the current frame began
};

}  // namespace host::desktop
