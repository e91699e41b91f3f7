#pragma once
// The desktop backend as the game's program uses it, without linking SDL: a
// window run opens the backend module (backend.h) at once; a
// headless run steps the engine itself and opens the module only when a
// screenshot needs pixels drawn. So a headless run without screenshots
// loads none of the window, text and sound libraries.
//
// The module is looked for beside the running program, then by name on the
// library path. When it is missing a window run stays headless (logged) and
// screenshots fail with the reason.
#include <filesystem>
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

class Backend;

class DesktopLink {
 public:
  DesktopLink(Engine& engine, DesktopOptions options = {});
  ~DesktopLink();
  DesktopLink(const DesktopLink&) = delete;
  DesktopLink& operator=(const DesktopLink&) = delete;

  bool hasWindow() const;
  const std::string& headlessReason() const;
  // Whether the backend module has been opened.
  bool backendLoaded() const { return backend_ != nullptr; }

  // As Desktop::Frame; headless without the module: the engine steps, paced
  // when the options ask for it.
  void Frame();
  std::optional<image::Bitmap> Capture(std::string* error = nullptr);
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
  bool closed() const;
  // As Desktop::SetScreenSize.
  void SetScreenSize(int width, int height);
  // What the last Frame() cost (headless: no draws, no uploads).
  FrameStats lastFrame() const;

 private:
  bool Open(const DesktopOptions& options, std::string& error);

  Engine& engine_;
  DesktopOptions options_;
  std::string reason_;
  void* module_ = nullptr;
  std::unique_ptr<Backend> backend_;
  FramePacer pacer_;
  FrameStats last_;
};

}  // namespace host::desktop
