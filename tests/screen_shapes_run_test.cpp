// Whole headless runs on screens of other shapes than 720 x 1280: a tall
// phone, a tablet and a landscape window (script command screen-size). The
// game fills each screen: the scene's background reaches every edge (none
// of the window's own colour shows), the HUD keeps to the screen's edges at
// the distances it has at 720 x 1280 times the screen's scale, and popups
// stay centred.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using host::image::Bitmap;
using tests::Rgb;

constexpr Rgb kWindow{20, 18, 23};       // what the window shows where nothing is drawn
constexpr Rgb kSky{179, 229, 252};       // the level's background
constexpr Rgb kBackdrop{215, 204, 200};  // the home's, around the room
constexpr Rgb kPanel{255, 246, 224};     // the popups' paper
constexpr Rgb kPill{241, 237, 236};      // the resource bar's counters
constexpr Rgb kPlay{67, 160, 71};        // the home's Play button
constexpr Rgb kTips{142, 36, 170};       // the level's Tips button

struct Shape {
  int width, height;
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
  // Screen pixels per pixel of the 720 x 1280 picture, which stays whole.
  double scale() const { return std::min(width / 720.0, height / 1280.0); }
};
const Shape kDesign{720, 1280};
const Shape kShapes[] = {{1080, 2340}, {1536, 2048}, {1280, 720}};

// The bounding box of the pixels of a region that pass a test.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
  double cx() const { return (x0 + x1) / 2.0; }
  double cy() const { return (y0 + y1) / 2.0; }
  int width() const { return x1 - x0 + 1; }
};

Box Extent(const Bitmap& b, const std::function<bool(Rgb)>& pass, int rx0, int ry0, int rx1,
           int ry1) {
  Box box;
  for (int y = std::max(0, ry0); y < std::min(b.height, ry1); ++y)
    for (int x = std::max(0, rx0); x < std::min(b.width, rx1); ++x)
      if (pass(tests::At(b, x, y))) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
  return box;
}
Box Extent(const Bitmap& b, const std::function<bool(Rgb)>& pass) {
  return Extent(b, pass, 0, 0, b.width, b.height);
}
std::function<bool(Rgb)> Is(Rgb c, int tolerance) {
  return [=](Rgb p) { return tests::Near(p, c, tolerance); };
}
std::function<bool(Rgb)> IsNot(Rgb c, int tolerance) {
  return [=](Rgb p) { return !tests::Near(p, c, tolerance); };
}

// The scene's background at the corners and the middles of the edges, and
// nowhere the window's own colour.
void ExpectFilled(const Bitmap& shot, Rgb background, const std::string& what) {
  const int w = shot.width, h = shot.height;
  const int points[][2] = {{1, 1},         {w - 2, 1}, {1, h / 2},
                           {w - 2, h / 2}, {1, h - 2}, {w - 2, h - 2}};
  for (const auto& p : points) EXPECT_PIXEL(shot, p[0], p[1], background, 4) << what;
  EXPECT_EQ(tests::CountNear(shot, 0, 0, w, h, kWindow, 2), 0) << what;
}

class ScreenShapesRun : public tests::ScriptedRun {
 protected:
  // A screenshot at the design size, then one at each shape, named
  // PREFIX_<shape>.png.
  static std::string ShotsAtEveryShape(const std::string& prefix) {
    std::string s = "screen-size 720 1280\nscreenshot " + prefix + "_720x1280.png\n";
    for (const Shape& shape : kShapes)
      s += "screen-size " + std::to_string(shape.width) + " " + std::to_string(shape.height) +
           "\nscreenshot " + prefix + "_" + shape.name() + ".png\n";
    return s;
  }
  std::optional<Bitmap> ShotAt(const std::string& prefix, const Shape& shape) {
    auto shot = Shot(prefix + "_" + shape.name() + ".png");
    if (shot) {
      EXPECT_EQ(shot->width, shape.width) << prefix;
      EXPECT_EQ(shot->height, shape.height) << prefix;
    }
    return shot;
  }
};

// At a shape, a distance from an edge is the design's times the scale.
void ExpectScaled(double got, double atDesign, const Shape& shape, const std::string& what) {
  EXPECT_NEAR(got, atDesign * shape.scale(), 3 + 0.01 * atDesign * shape.scale())
      << what << " at " << shape.name();
}

TEST_F(ScreenShapesRun, ALevelFillsTheScreenWithItsHudAtTheEdgesAndTheWinPopupCentred) {
  Prefs();
  // The goal banner has left and gone (it waits 2 s above the screen).
  Script("wait 6\n" + ShotsAtEveryShape("level") +
         "open-popup UIWin\n"
         "wait 1.5\n" +
         ShotsAtEveryShape("win") + "quit\n");
  auto run = Run("--start-scene GameScene --level 3 --seed 5");
  ASSERT_EQ(run.code, 0) << run.output;

  auto level0 = ShotAt("level", kDesign);
  auto win0 = ShotAt("win", kDesign);
  ASSERT_TRUE(level0 && win0);
  // At 720 x 1280: the resource bar just below the top, the tools just above
  // the bottom, the popup's paper in the middle.
  const Box content0 = Extent(*level0, IsNot(kSky, 6));
  const Box panel0 = Extent(*win0, Is(kPanel, 3));
  ASSERT_FALSE(content0.empty() || panel0.empty());
  const int top0 = content0.y0, bottom0 = level0->height - 1 - content0.y1;
  ASSERT_LT(top0, 40);
  ASSERT_LT(bottom0, 60);
  EXPECT_NEAR(panel0.cx(), 360, 3);

  for (const Shape& shape : kShapes) {
    auto level = ShotAt("level", shape);
    auto win = ShotAt("win", shape);
    if (!level || !win) continue;
    const std::string at = " at " + shape.name();
    ExpectFilled(*level, kSky, "level" + at);
    const Box content = Extent(*level, IsNot(kSky, 6));
    ExpectScaled(content.y0, top0, shape, "the HUD's top");
    ExpectScaled(shape.height - 1 - content.y1, bottom0, shape, "the tools' bottom");
    ExpectScaled(content.cx() - shape.width / 2.0, content0.cx() - 360, shape, "the HUD's middle");
    // What meets the edges is the resource bar above and the tools below.
    const int band = static_cast<int>(80 * shape.scale());
    EXPECT_GT(tests::CountNear(*level, 0, content.y0, shape.width, content.y0 + band, kPill, 3),
              100)
        << at;
    EXPECT_GT(
        tests::CountNear(*level, 0, content.y1 - 2 * band, shape.width, content.y1, kTips, 10), 100)
        << at;

    const Box panel = Extent(*win, Is(kPanel, 3));
    ASSERT_FALSE(panel.empty()) << at;
    EXPECT_NEAR(panel.cx(), shape.width / 2.0, 3) << at;
    ExpectScaled(panel.cy() - shape.height / 2.0, panel0.cy() - 640, shape, "the popup's middle");
    ExpectScaled(panel.width(), panel0.width(), shape, "the popup's width");
  }
}

TEST_F(ScreenShapesRun, TheHomeFillsTheScreenWithItsButtonsAtTheEdgesAndSettingsCentred) {
  Prefs();
  Script("wait 2\n" + ShotsAtEveryShape("home") +
         "open-popup UISetting\n"
         "wait 1\n" +
         ShotsAtEveryShape("settings") + "quit\n");
  auto run = Run("--start-scene StoreScene --seed 5");
  ASSERT_EQ(run.code, 0) << run.output;

  auto home0 = ShotAt("home", kDesign);
  auto settings0 = ShotAt("settings", kDesign);
  ASSERT_TRUE(home0 && settings0);
  // Play in the bottom right quarter, the counters along the top.
  const Box play0 = Extent(*home0, Is(kPlay, 8), 360, 640, 720, 1280);
  const Box bar0 = Extent(*home0, Is(kPill, 3), 0, 0, 720, 150);
  const Box panel0 = Extent(*settings0, Is(kPanel, 3));
  ASSERT_FALSE(play0.empty() || bar0.empty() || panel0.empty());
  EXPECT_NEAR(panel0.cx(), 360, 3);

  for (const Shape& shape : kShapes) {
    auto home = ShotAt("home", shape);
    auto settings = ShotAt("settings", shape);
    if (!home || !settings) continue;
    const std::string at = " at " + shape.name();
    const int w = shape.width, h = shape.height;
    const double k = shape.scale();
    ExpectFilled(*home, kBackdrop, "home" + at);
    const Box play = Extent(*home, Is(kPlay, 8), w / 2, h / 2, w, h);
    ASSERT_FALSE(play.empty()) << at;
    ExpectScaled(w - 1 - play.x1, 719 - play0.x1, shape, "Play's right");
    ExpectScaled(h - 1 - play.y1, 1279 - play0.y1, shape, "Play's bottom");
    const Box bar = Extent(*home, Is(kPill, 3), 0, 0, w, static_cast<int>(150 * k));
    ASSERT_FALSE(bar.empty()) << at;
    ExpectScaled(bar.y0, bar0.y0, shape, "the counters' top");
    ExpectScaled(bar.cx() - w / 2.0, bar0.cx() - 360, shape, "the counters' middle");

    const Box panel = Extent(*settings, Is(kPanel, 3));
    ASSERT_FALSE(panel.empty()) << at;
    EXPECT_NEAR(panel.cx(), w / 2.0, 3) << at;
    ExpectScaled(panel.cy() - h / 2.0, panel0.cy() - 640, shape, "the settings' middle");
    ExpectScaled(panel.width(), panel0.width(), shape, "the settings' width");
  }
}

// The make-up close-up zooms into the room: the home's backdrop reaches far
// enough past the screen that none of the window's colour shows, at 720 x
// 1280 as at the other shapes.
TEST_F(ScreenShapesRun, TheMakeUpCloseUpLeavesNoGapAtAnyShape) {
  Prefs();
  Script("wait 2\nopen-popup MakeUp 0101013\nwait 4\n" + ShotsAtEveryShape("makeup") + "quit\n");
  auto run = Run("--start-scene StoreScene --seed 5");
  ASSERT_EQ(run.code, 0) << run.output;
  std::vector<Shape> shapes{kDesign};
  shapes.insert(shapes.end(), std::begin(kShapes), std::end(kShapes));
  for (const Shape& shape : shapes)
    if (auto shot = ShotAt("makeup", shape)) {
      EXPECT_EQ(tests::CountNear(*shot, 0, 0, shape.width, shape.height, kWindow, 2), 0)
          << shape.name();
      EXPECT_PIXEL(*shot, shape.width / 2, 1, kBackdrop, 4) << shape.name();
    }
}

}  // namespace
