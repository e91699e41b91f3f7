/*
 * Decides at construction whether frames go through a backend loaded at run time or step the
 * engine directly. The choice lives in backend_: while it is null, Frame, SetScreenSize and
 * lastFrame work on the engine and on local fields, and once Open has filled it they forward to
 * it. Capture can make that switch late, so a run that began without a backend hands its later
 * frames to one after the first capture that opens it.
 */
#include "host/desktop_link/desktop_link.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "host/desktop_link/backend.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/ui/ui_system.h"

namespace host::desktop {
namespace {

// A variable set to the empty string counts as unset.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopOptions Checked(DesktopOptions options) {
  options.width = std::max(1, options.width);
  options.height = std::max(1, options.height);
  options.fps = std::max(1, options.fps);
  return options;
}

std::string NoWindowReason(const DesktopOptions& options) {
  if (options.headless) return "asked to run headless";
  // SDL_VIDEODRIVER picks SDL's video driver explicitly, so it permits a window attempt even when
  // neither display variable is set.
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER"))
    return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
  return {};
}

FramePacer::FramePacer()
    : clock_{Now, [](double seconds) {
               std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
             }} {}

double FramePacer::Wait(int fps) {
  const double period = 1.0 / std::max(1, fps);
  const double now = clock_.now();
  if (!started_) {
    started_ = true;
    frameStart_ = now;
  }
  // At fps 100 the period is 10 ms: 4 ms of work since frameStart_ leaves a 6 ms sleep, while 16
  // ms of work returns 0 and starts the next period from now.
  const double deadline = frameStart_ + period;
  if (now >= deadline) {
    frameStart_ = now;
    return 0;
  }
  clock_.sleep(deadline - now);
  // The beat stays on the deadline, so a sleep that overran shortens the next
  // frame's wait rather than the rate.
  frameStart_ = deadline;
  return deadline - now;
}

DesktopLink::DesktopLink(Engine& engine, DesktopOptions options)
    : engine_(engine), options_(Checked(std::move(options))) {
  auto& ui = ui::UiSystem::Of(engine_);
  ui.SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  // Reads back the size set just above, so the two calls must keep this order.
  ui.SetDesignScreen(ui.screenSize());
  reason_ = NoWindowReason(options_);
  if (reason_.empty()) {
    std::string error;
    if (!Open(options_, error)) {
      reason_ = error;
      Log::Warning("desktop: " + error);
    }
  }
  if (!backend_) Log::Info("desktop: headless (" + reason_ + ")");
}

DesktopLink::~DesktopLink() {
  backend_.reset();
  // The module stays mapped: callbacks it installed may still be referenced
  // by objects that outlive this (an engine's audio).
}

bool DesktopLink::Open(const DesktopOptions& options, std::string& error) {
  // A handle from an earlier call is reused, so trying again after the backend could not be
  // created does not load the module anew.
  if (!module_) {
    std::error_code ec;
    // This link names the running program whatever the working directory is. If it cannot be read,
    // only the bare module name is tried.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) module_ = dlopen((exe.parent_path() / kBackendModule).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) module_ = dlopen(kBackendModule, RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
      const char* why = dlerror();
      error = std::string("the desktop backend cannot be loaded: ") + (why ? why : kBackendModule);
      return false;
    }
  }
  auto create = reinterpret_cast<CreateBackendFunction>(dlsym(module_, kCreateBackend));
  if (!create) {
    error = std::string("the desktop backend has no entry point ") + kCreateBackend;
    return false;
  }
  // backend_ takes ownership of the raw pointer; a null one counts as failure.
  backend_.reset(create(&engine_, &options));
  return backend_ != nullptr;
}

bool DesktopLink::hasWindow() const {
  return backend_ && backend_->hasWindow();
}

const std::string& DesktopLink::headlessReason() const {
  return backend_ ? backend_->headlessReason() : reason_;
}

bool DesktopLink::closed() const {
  return backend_ && backend_->closed();
}

FrameStats DesktopLink::lastFrame() const {
  return backend_ ? backend_->lastFrame() : last_;
}

void DesktopLink::SetScreenSize(int width, int height) {
  // The clamped size is stored even when a backend takes it, and Capture passes these options on
  // if it has to open the module later.
  options_.width = std::max(1, width);
  options_.height = std::max(1, height);
  if (backend_) {
    backend_->SetScreenSize(options_.width, options_.height);
    return;
  }
  ui::UiSystem::Of(engine_).SetScreenSize(
      {static_cast<float>(options_.width), static_cast<float>(options_.height)});
}

void DesktopLink::Frame() {
  if (backend_) {
    backend_->Frame();
    return;
  }
  const double start = Now();
  engine_.Step();
  last_.workMs = (Now() - start) * 1000;
  // The pacer answers in seconds, so a 0.006 s wait is stored as 6 ms. An unpaced run stores 0 and
  // leaves the pacer untouched.
  last_.sleepMs = options_.paceHeadless ? pacer_.Wait(options_.fps) * 1000 : 0;
}

std::optional<image::Bitmap> DesktopLink::Capture(std::string* error) {
  if (!backend_) {
    // Pixels are drawn off-screen by the module, opened now, headless.
    DesktopOptions headless = options_;
    // Set on a copy, so options_ keeps the caller's own choice.
    headless.headless = true;
    std::string why;
    if (!Open(headless, why)) {
      if (error) *error = why;
      return std::nullopt;
    }
  }
  return backend_->Capture(error);
}

bool DesktopLink::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  auto bitmap = Capture(&error);
  if (!bitmap) return false;
  auto png = image::EncodePng(*bitmap);
  if (!png) {
    error = "the picture cannot be encoded";
    return false;
  }
  std::error_code ec;
  // A folder that cannot be created is not reported here: the file then fails to open, and the
  // stream check after the write returns the error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace host::desktop
