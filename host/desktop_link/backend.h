#pragma once
// The desktop backend as a module the game's program opens at run time
// (desktop_link.h): the module (host/desktop) exports one C function,
// kCreateBackend, that makes a Backend over a Desktop. This header includes
// no SDL.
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

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool hasWindow() const = 0;
  virtual const std::string& headlessReason() const = 0;
  virtual void Frame() = 0;
  virtual std::optional<image::Bitmap> Capture(std::string* error) = 0;
  virtual bool closed() const = 0;
  virtual void SetScreenSize(int width, int height) = 0;
  virtual FrameStats lastFrame() const = 0;
};

// The module's entry point: a new backend (freed by deleting it).
using CreateBackendFunction = Backend* (*)(Engine* engine, const DesktopOptions* options);
inline constexpr const char* kCreateBackend = "host_desktop_create_backend";
// The module's file, looked for beside the program first.
inline constexpr const char* kBackendModule = "libhost_desktop.so";

}  // namespace host::desktop
