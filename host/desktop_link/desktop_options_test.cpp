#include "host/desktop_link/desktop_options.h"

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

#include "host/testing/test_support.h"

namespace host::desktop {
namespace {

TEST(DesktopOptions, SizesAndFrameRateAreAtLeastOne) {
  struct Case {
    int width, height, fps;
    int checkedWidth, checkedHeight, checkedFps;
  };
  for (const Case& c : {Case{720, 1280, 60, 720, 1280, 60}, Case{0, -5, 0, 1, 1, 1},
                        Case{-2147483647 - 1, 3, -1, 1, 3, 1}}) {
    DesktopOptions options;
    options.width = c.width;
    options.height = c.height;
    options.fps = c.fps;
    options.title = "kept";
    auto checked = Checked(options);
    EXPECT_EQ(checked.width, c.checkedWidth) << c.width;
    EXPECT_EQ(checked.height, c.checkedHeight) << c.height;
    EXPECT_EQ(checked.fps, c.checkedFps) << c.fps;
    EXPECT_EQ(checked.title, "kept");
  }
}

// The program and the backend module decide alike whether a window is tried.
TEST(DesktopOptions, AHeadlessRunSaysWhyBeforeAnyWindowIsTried) {
  testing::ClearedEnvironment environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  struct Case {
    bool headless;
    const char* display;  // DISPLAY, or null for unset
    std::string reason;
  };
  const Case cases[] = {
      {true, ":0", "asked to run headless"},
      {false, nullptr, "no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {false, "", "no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {false, ":0", ""},
  };
  for (const auto& c : cases) {
    if (c.display)
      setenv("DISPLAY", c.display, 1);
    else
      unsetenv("DISPLAY");
    DesktopOptions options;
    options.headless = c.headless;
    EXPECT_EQ(NoWindowReason(options), c.reason)
        << c.headless << " " << (c.display ? c.display : "-");
  }
}

// A paced run never runs ahead of its rate (it may fall behind on a busy machine).
TEST(DesktopOptions, ThePacerHoldsFramesToTheirRate) {
  FramePacer pacer;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 11; ++frame) pacer.Wait(100);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Each frame waits out its 10 ms period.
  EXPECT_GE(seconds, 0.11 - 0.001);
}

}  // namespace
}  // namespace host::desktop
