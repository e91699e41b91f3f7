// The entry point of the desktop backend module.
#include "host/desktop_link/backend.h"

#include "host/desktop/desktop.h"

namespace host::desktop {
namespace {

// Passes each Backend call straight to one Desktop held by value, so the window and everything
// else it opened go when this object is deleted.
class DesktopBackend final : public Backend {
 public:
  DesktopBackend(Engine& engine, const DesktopOptions& options) : desktop_(engine, options) {}
  bool hasWindow() const override { return desktop_.hasWindow(); }
  const std::string& headlessReason() const override { return desktop_.headlessReason(); }
  void Frame() override { desktop_.Frame(); }
  std::optional<image::Bitmap> Capture(std::string* error) override {
    return desktop_.Capture(error);
  }
  bool closed() const override { return desktop_.closed(); }
  void SetScreenSize(int width, int height) override { desktop_.SetScreenSize(width, height); }
  FrameStats lastFrame() const override { return desktop_.lastFrame(); }

 private:
  Desktop desktop_;
};

}  // namespace
}  // namespace host::desktop

// C linkage keeps the symbol name unmangled and default visibility exports it, so the function can
// be found by its plain name.
extern "C" __attribute__((visibility("default"))) host::desktop::Backend*
host_desktop_create_backend(host::Engine* engine, const host::desktop::DesktopOptions* options) {
  // The caller owns the result. Both pointers must be non-null.
  return new host::desktop::DesktopBackend(*engine, *options);
}
