#include "host/desktop_link/desktop_options.h"

#include <chrono>
#include <cstdlib>
#include <vector>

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

// A clock that moves only when the pacer sleeps or a frame works.
struct FakeClock {
  double now = 100;
  std::vector<double> sleeps;
  FramePacer::Clock Clock() {
    return {[this] { return now; },
            [this](double s) {
              sleeps.push_back(s);
              now += s;
            }};
  }
};

// The pacer sleeps only what is left of a frame's period; a late frame is
// followed by the next at once, never by a sleep.
TEST(DesktopOptions, ThePacerSleepsOnlyWhatIsLeftOfTheBudget) {
  struct Case {
    const char* what;
    std::vector<double> work;   // ms of each frame's work before its Wait
    std::vector<double> slept;  // ms each Wait sleeps
  };
  const Case cases[] = {
      {"on time", {0, 4, 10, 16}, {10, 6, 0, 0}},
      {"late frames never sleep", {0, 22, 22, 22}, {10, 0, 0, 0}},
      {"a late frame, then quick ones", {0, 30, 2, 2}, {10, 0, 8, 8}},
      {"exactly the period", {0, 10, 10}, {10, 0, 0}},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    FramePacer pacer(clock.Clock());
    for (std::size_t i = 0; i < c.work.size(); ++i) {
      clock.now += c.work[i] / 1000;
      const double slept = pacer.Wait(100) * 1000;
      EXPECT_NEAR(slept, c.slept[i], 1e-6) << c.what << ", frame " << i;
    }
    double total = 0;
    for (double s : clock.sleeps) total += s * 1000;
    double expected = 0;
    for (double s : c.slept) expected += s;
    EXPECT_NEAR(total, expected, 1e-6) << c.what;
  }
}

// A sleep that overran is taken from the next frame's wait, so the rate holds.
TEST(DesktopOptions, AnOverrunSleepShortensTheNextWait) {
  FakeClock clock;
  FramePacer::Clock c = clock.Clock();
  c.sleep = [&clock](double s) { clock.now += s + 0.003; };  // each sleep 3 ms long
  FramePacer pacer(c);
  pacer.Wait(100);                            // the first: a whole period (and 3 ms more)
  clock.now += 0.002;                         // 2 ms of work
  EXPECT_NEAR(pacer.Wait(100), 0.005, 1e-9);  // 10 - 3 - 2 left
  EXPECT_NEAR(clock.now, 100 + 0.010 + 0.003 + 0.002 + 0.005 + 0.003, 1e-9);
}

}  // namespace
}  // namespace host::desktop
