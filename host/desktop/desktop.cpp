#include "host/desktop/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/audio/audio_system.h"
#include "host/desktop/mixer_audio_backend.h"
#include "host/desktop/mixer_video_sound.h"
#include "host/desktop/sdl_input.h"
#include "host/desktop/sdl_renderer.h"
#include "host/desktop/sdl_text.h"
#include "host/desktop/surface_bitmap.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/step_accumulator.h"
#include "host/system_services.h"
#include "host/ui/texture_preparation.h"
#include "host/ui/ui_system.h"
#include "host/video/ffmpeg_video_decoder.h"

// Checked, NoWindowReason and FramePacer (desktop_options.h) are defined
// with DesktopLink, in the host library: the program decides from the same
// reason whether to open this backend at all.
namespace host::desktop {

struct Desktop::Impl {
  Engine& engine;
  DesktopOptions options;
  std::string reason;
  bool sdlStarted = false;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* windowRenderer = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* surfaceRenderer = nullptr;
  std::unique_ptr<TextRasterizer> text;
  std::unique_ptr<SdlRenderer> windowDraw;
  std::unique_ptr<SdlRenderer> surfaceDraw;
  int renderHook = 0;
  bool closed = false;
  bool servicesInstalled = false;
  bool audioFactory = false;
  bool videoDecoder = false;
  std::weak_ptr<MixerDevice> mixer;
  FramePacer pacer;
  StepAccumulator steps;
  Uint64 lastFrame = 0;
  bool skipDraw = false;  // a catch-up step whose picture nobody sees
  FrameStats last;
  // What the window shows: drawn after this many layout passes and repaints,
  // with this key of what the draw list does not hold. The picture is drawn
  // and presented again only when one of them moved, or the window asks.
  std::int64_t shownPasses = -1, shownRepaints = -1;
  std::uint64_t shownKey = 0;
  bool mustDraw = true;

  Impl(Engine& e, DesktopOptions o) : engine(e), options(Checked(std::move(o))) {}

  Vec2 screen() const {
    return {static_cast<float>(options.width), static_cast<float>(options.height)};
  }

  bool OpenWindow() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      reason = std::string("the video system does not start: ") + SDL_GetError();
      return false;
    }
    videoStarted = true;
    int w = options.width, h = options.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      double k = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.95 / h});
      w = std::max(1, static_cast<int>(w * k));
      h = std::max(1, static_cast<int>(h * k));
    }
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      reason = std::string("the window does not open: ") + SDL_GetError();
      return false;
    }
    windowRenderer = SDL_CreateRenderer(window, -1, 0);
    if (!windowRenderer) windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer) {
      reason = std::string("the window has no renderer: ") + SDL_GetError();
      SDL_DestroyWindow(window);
      window = nullptr;
      return false;
    }
    SDL_SetWindowMinimumSize(window, std::max(1, options.width / 4),
                             std::max(1, options.height / 4));
    FollowWindow();
    SDL_StartTextInput();
    return true;
  }

  // The screen is the window's picture in pixels, whatever its shape; the
  // logical size maps the mouse's window points onto those pixels.
  void FollowWindow() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(windowRenderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    SDL_RenderSetLogicalSize(windowRenderer, w, h);
    if (w == options.width && h == options.height) return;
    options.width = w;
    options.height = h;
    ui::UiSystem::Of(engine).SetScreenSize(screen());
    mustDraw = true;
  }

  void DropOffscreen() {
    surfaceDraw.reset();
    if (surfaceRenderer) SDL_DestroyRenderer(surfaceRenderer);
    if (surface) SDL_FreeSurface(surface);
    surfaceRenderer = nullptr;
    surface = nullptr;
  }

  SdlRenderer* Offscreen() {
    if (surfaceDraw) return surfaceDraw.get();
    surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    surfaceRenderer = SDL_CreateSoftwareRenderer(surface);
    if (!surfaceRenderer) return nullptr;
    surfaceDraw = std::make_unique<SdlRenderer>(surfaceRenderer, *text);
    return surfaceDraw.get();
  }

  void Render() {
    if (!windowDraw || skipDraw) return;
    auto& ui = ui::UiSystem::Of(engine);
    // One texture asked for ahead (a transition's next scene) a frame.
    if (auto texture = ui::TexturePreparation::Of(engine).Next()) windowDraw->Prepare(texture);
    const auto items = ui.drawList();
    const std::uint64_t key = SdlRenderer::OutsideKey(items);
    if (!mustDraw && ui.layoutPasses() == shownPasses && ui.repaints() == shownRepaints &&
        key == shownKey)
      return;  // the window already shows this picture
    windowDraw->Draw(items, screen(), options.background, /*scaledText=*/true);
    SDL_RenderPresent(windowRenderer);
    shownPasses = ui.layoutPasses();
    shownRepaints = ui.repaints();
    shownKey = key;
    // A text drawn resized from another scale is drawn at its own next frame.
    mustDraw = !windowDraw->settled();
  }

  void InstallServices() {
    SystemServices::Install({
        [](const std::string& t) { return SDL_SetClipboardText(t.c_str()) == 0; },
        [] {
          char* t = SDL_GetClipboardText();
          std::string s = t ? t : "";
          SDL_free(t);
          return s;
        },
        [](const std::string& url) {
          if (SDL_OpenURL(url.c_str()) == 0) return true;
          Log::Warning(std::string("the browser does not open: ") + SDL_GetError());
          return false;
        },
        [over = window](const std::string& title, const std::string& message) {
          if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                       over) == 0)
            return true;
          Log::Error(std::string("cannot show the error box: ") + SDL_GetError());
          return false;
        },
    });
    servicesInstalled = true;
  }

  std::optional<image::Bitmap> ReadWindow(std::string* error) {
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(windowRenderer, &vp);
    SDL_RenderGetScale(windowRenderer, &sx, &sy);
    int pw = std::max(1, static_cast<int>(std::lround(vp.w * sx)));
    int ph = std::max(1, static_cast<int>(std::lround(vp.h * sy)));
    std::vector<std::uint8_t> read(static_cast<std::size_t>(pw) * ph * 4);
    if (SDL_RenderReadPixels(windowRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, read.data(),
                             pw * 4) != 0) {
      if (error) *error = std::string("the window's pixels cannot be read: ") + SDL_GetError();
      return std::nullopt;
    }
    image::Bitmap out;
    out.width = options.width;
    out.height = options.height;
    if (pw == out.width && ph == out.height) {
      out.rgba = std::move(read);
      return out;
    }
    // The window is scaled: sample it back to the screen's size.
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
      int syy = std::min(ph - 1, static_cast<int>((y + 0.5) * ph / out.height));
      for (int x = 0; x < out.width; ++x) {
        int sxx = std::min(pw - 1, static_cast<int>((x + 0.5) * pw / out.width));
        std::copy_n(&read[(static_cast<std::size_t>(syy) * pw + sxx) * 4], 4,
                    &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4]);
      }
    }
    return out;
  }

  std::optional<image::Bitmap> ReadSurface(std::string* error) {
    auto out = BitmapOf(surface);
    if (!out) {
      if (error) *error = "the off-screen surface cannot be read";
      return std::nullopt;
    }
    // Nothing is behind the screen: the picture is opaque.
    for (std::size_t i = 3; i < out->rgba.size(); i += 4) out->rgba[i] = 255;
    return out;
  }
};

Desktop::Desktop(Engine& engine, DesktopOptions options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {
  auto& d = *impl_;
  // The interface's Render hook (its layout pass) must come before ours.
  auto& ui = ui::UiSystem::Of(engine);
  ui.SetScreenSize(d.screen());
  // A backend opened later for a headless screenshot keeps the run's design.
  if (ui.designScreen().x <= 0 || ui.designScreen().y <= 0) ui.SetDesignScreen(d.screen());
  if (SDL_Init(0) == 0) d.sdlStarted = true;
  d.reason = NoWindowReason(d.options);
  if (d.reason.empty() && !d.OpenWindow()) {
    if (d.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    d.videoStarted = false;
  }
  d.text = std::make_unique<TextRasterizer>(d.options.fontFile);
  // Hit areas and underlines of texts follow the glyphs as drawn.
  ui.SetTextMeasurer(d.text.get());
  if (d.window) {
    d.windowDraw = std::make_unique<SdlRenderer>(d.windowRenderer, *d.text);
    d.renderHook = engine.AddHook(FrameSlot::Render, [this] { impl_->Render(); });
    d.InstallServices();
    if (d.options.audio) {
      // The engine's audio system, once made, plays through the mixer and
      // keeps the device open for as long as it lives.
      if (auto device = MixerDevice::Open()) {
        d.mixer = device;
        audio::AudioSystem::SetBackendFactory(
            engine, [device] { return std::make_unique<MixerAudioBackend>(device); });
        d.audioFactory = true;
      }
    }

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d.windowRenderer, &info);
    Log::Info(std::string("desktop: window ") + std::to_string(d.options.width) + " x " +
              std::to_string(d.options.height) + " (" + (info.name ? info.name : "?") + ")");
  } else {
    Log::Info("desktop: headless (" + d.reason + ")");
  }
  // Videos show their pictures, in the window and in screenshots, and play
  // their sound where the mixer opened.
  video::UseFfmpegVideoDecoder(engine, MixerVideoSoundFactory(d.mixer.lock()));
  d.videoDecoder = true;
}

Desktop::~Desktop() {
  auto& d = *impl_;
  if (d.renderHook) d.engine.RemoveHook(d.renderHook);
  if (d.servicesInstalled) SystemServices::Reset();
  if (d.audioFactory) audio::AudioSystem::SetBackendFactory(d.engine, nullptr);
  if (d.videoDecoder) video::VideoPlayer::SetDecoderFactory(d.engine, nullptr);
  d.windowDraw.reset();
  d.DropOffscreen();
  auto& ui = ui::UiSystem::Of(d.engine);
  if (ui.textMeasurer() == d.text.get()) ui.SetTextMeasurer(nullptr);
  d.text.reset();
  if (d.windowRenderer) SDL_DestroyRenderer(d.windowRenderer);
  if (d.window) SDL_DestroyWindow(d.window);
  if (d.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // An engine's audio may still hold the mixer; SDL then goes with the process.
  if (d.sdlStarted && d.mixer.expired()) SDL_Quit();
}

bool Desktop::hasWindow() const {
  return impl_->window != nullptr;
}
const std::string& Desktop::headlessReason() const {
  return impl_->reason;
}
bool Desktop::closed() const {
  return impl_->closed;
}

FrameStats Desktop::lastFrame() const {
  return impl_->last;
}

void Desktop::Frame() {
  auto& d = *impl_;
  const Uint64 start = SDL_GetPerformanceCounter();
  const auto seconds = [](Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
  };
  if (d.windowDraw) d.windowDraw->ResetCounts();
  if (d.window) {
    auto& events = ui::UiSystem::Of(d.engine).events();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // The window was shown, uncovered, resized or its renderer reset: draw it again.
      if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
          e.type == SDL_RENDER_DEVICE_RESET)
        d.mustDraw = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        d.FollowWindow();
      if (TranslateEvent(e, d.engine, events, static_cast<float>(d.options.height)))
        d.closed = true;
    }
  }
  if (d.window && d.options.followRealTime) {
    // Game time follows real time in whole fixed steps; only the last one draws.
    const Uint64 counter = SDL_GetPerformanceCounter();
    double elapsed = d.lastFrame == 0 ? d.engine.fixedDelta()
                                      : static_cast<double>(counter - d.lastFrame) /
                                            static_cast<double>(SDL_GetPerformanceFrequency());
    d.lastFrame = counter;
    int n = d.steps.Take(elapsed, d.engine.fixedDelta());
    for (int i = 0; i < n && !d.engine.quitRequested(); ++i) {
      d.skipDraw = i + 1 < n;
      d.engine.Step();
    }
    d.skipDraw = false;
  } else {
    d.engine.Step();
  }
  d.last.workMs = seconds(SDL_GetPerformanceCounter() - start) * 1000;
  d.last.draws = d.windowDraw ? d.windowDraw->draws() : 0;
  d.last.uploads = d.windowDraw ? d.windowDraw->uploads() : 0;
  d.last.sleepMs = d.window || d.options.paceHeadless ? d.pacer.Wait(d.options.fps) * 1000 : 0;
}

void Desktop::SetScreenSize(int width, int height) {
  auto& d = *impl_;
  width = std::max(1, width);
  height = std::max(1, height);
  if (d.window) {
    SDL_SetWindowSize(d.window, width, height);
    d.FollowWindow();
    return;
  }
  if (width == d.options.width && height == d.options.height) return;
  d.DropOffscreen();
  d.options.width = width;
  d.options.height = height;
  ui::UiSystem::Of(d.engine).SetScreenSize(d.screen());
}

std::optional<image::Bitmap> Desktop::Capture(std::string* error) {
  auto& d = *impl_;
  auto& ui = ui::UiSystem::Of(d.engine);
  ui.Layout();
  if (d.windowDraw) {
    d.windowDraw->Draw(ui.drawList(), d.screen(), d.options.background);
    return d.ReadWindow(error);
  }
  SdlRenderer* off = d.Offscreen();
  if (!off) {
    if (error) *error = std::string("no off-screen surface: ") + SDL_GetError();
    return std::nullopt;
  }
  off->Draw(ui.drawList(), d.screen(), d.options.background);
  return d.ReadSurface(error);
}

}  // namespace host::desktop
