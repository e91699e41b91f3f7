// The desktop backend with a window, on SDL's "dummy" video driver (a
// window in memory): a frame whose picture did not change draws and
// presents nothing, and any change of the interface, of a texture's pixels
// or of a material draws again.
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app/core_components.h"
#include "host/desktop/desktop.h"
#include "host/engine.h"
#include "host/testing/test_support.h"
#include "host/ui/image.h"
#include "host/ui/raw_image.h"
#include "host/ui/sprite.h"
#include "host/ui/ui_system.h"

namespace {

using host::desktop::Desktop;
using host::desktop::DesktopOptions;

host::Json ReadScene(const std::string& name) {
  std::ifstream in(std::string(TEST_ASSETS_DIR) + "/Scenes/" + name + ".scene");
  std::ostringstream text;
  text << in.rdbuf();
  return host::Json::parse(text.str());
}

std::shared_ptr<host::ui::Texture> Plain(std::uint8_t r) {
  std::vector<std::uint8_t> px;
  for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, 0, 0, 255});
  return std::make_shared<host::ui::Texture>(4, 4, std::move(px));
}

TEST(DesktopWindow, AFrameWithNothingChangedIsNotDrawn) {
  host::testing::ClearedEnvironment environment(
      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"});
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  RegisterCoreComponents();
  host::Engine engine;
  engine.scenes().RegisterScene("ScreenTest", ReadScene("ScreenTest"));
  DesktopOptions options;
  options.audio = false;
  options.followRealTime = false;
  options.fps = 1000;
  Desktop desktop(engine, options);
  if (!desktop.hasWindow()) GTEST_SKIP() << "no dummy window: " << desktop.headlessReason();
  engine.scenes().LoadAdditive("ScreenTest");
  auto* canvas = engine.scenes().FindObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* object = host::GameObject::Create("Slide", canvas);
  object->transform().MakeRect();
  object->transform().SetSizeDelta({100, 100});
  auto* raw = object->AddComponent<host::ui::RawImage>();
  auto texture = Plain(255);
  raw->SetTexture(texture);
  auto material = std::make_shared<host::ui::Material>();
  material->SetTexture("_SecondTex", Plain(0));
  raw->SetMaterial(material);
  auto* panel = engine.scenes().FindObject("RedPanel");
  ASSERT_NE(panel, nullptr);
  auto* graphic = panel->GetComponent<host::ui::Image>();
  ASSERT_NE(graphic, nullptr);

  // Each change, then the frames after it: the first draws, the next do not.
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the scene's first frames", [] {}},
      {"a colour (a repaint)",
       [&] {
         graphic->SetColor({0, 0, 1, 1});
       }},
      {"a move (a layout pass)",
       [&] {
         object->transform().SetAnchoredPosition({40, 40});
       }},
      {"a texture's pixels", [&] { texture->SetPixels(4, 4, std::vector<std::uint8_t>(64, 90)); }},
      {"a material's factor", [&] { material->SetFloat("_SecondTexFade", 0.5f); }},
      {"a material's texture", [&] { material->SetTexture("_SecondTex", Plain(30)); }},
  };
  for (const auto& c : cases) {
    c.change();
    desktop.Frame();
    EXPECT_GT(desktop.lastFrame().draws, 0) << c.what;
    for (int i = 0; i < 3; ++i) {
      desktop.Frame();
      EXPECT_EQ(desktop.lastFrame().draws, 0) << c.what << ", frame " << i + 1 << " after it";
      EXPECT_EQ(desktop.lastFrame().uploads, 0) << c.what;
    }
  }
  // Time and input go on while nothing is drawn.
  const auto frames = engine.frameCount();
  desktop.Frame();
  EXPECT_EQ(engine.frameCount(), frames + 1);
}

// The screen is the window's picture whatever its size; headless, the
// off-screen picture takes the size asked for. The design screen stays the
// one the run started with.
TEST(DesktopWindow, TheScreenTakesTheSizeOfTheWindowOrOfTheHeadlessPicture) {
  host::testing::ClearedEnvironment environment(
      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"});
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  RegisterCoreComponents();
  for (bool headless : {false, true}) {
    host::Engine engine;
    engine.scenes().RegisterScene("ScreenTest", ReadScene("ScreenTest"));
    DesktopOptions options;
    options.headless = headless;
    options.audio = false;
    options.followRealTime = false;
    options.fps = 1000;
    Desktop desktop(engine, options);
    if (!headless && !desktop.hasWindow()) GTEST_SKIP() << "no dummy window";
    engine.scenes().LoadAdditive("ScreenTest");
    auto& ui = host::ui::UiSystem::Of(engine);
    const std::pair<int, int> sizes[] = {{1080, 2340}, {1280, 720}, {720, 1280}};
    for (auto [w, h] : sizes) {
      const std::string what =
          (headless ? "headless " : "window ") + std::to_string(w) + "x" + std::to_string(h);
      desktop.SetScreenSize(w, h);
      desktop.Frame();
      EXPECT_EQ(ui.screenSize(), (host::Vec2{static_cast<float>(w), static_cast<float>(h)}))
          << what;
      EXPECT_EQ(ui.designScreen(), (host::Vec2{720, 1280})) << what;
      std::string error;
      auto shot = desktop.Capture(&error);
      ASSERT_TRUE(shot) << what << ": " << error;
      EXPECT_EQ(shot->width, w) << what;
      EXPECT_EQ(shot->height, h) << what;
      // The stretched background reaches the far corner.
      const auto* p = &shot->rgba[(static_cast<std::size_t>(h - 1) * w + (w - 1)) * 4];
      EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0x20, 0x40, 0x60}))
          << what;
    }
  }
}

}  // namespace
