/*
 * Pins down what the static KivoHelper utilities return for shuffling, text parsing, colours,
 * scales, time texts and formulas driven by the screen ratio. Most tests pass literals and compare
 * with values worked out by hand, so they need no host state. One test creates a host::Engine and
 * changes the shared Screen resolution instead, because the overloads without arguments take their
 * size from there.
 */
#include "framework/utils/kivo_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "host/engine.h"
#include "host/ui/screen.h"

namespace {

TEST(KivoHelperTest, RandomSortNeverAppends) {
  EXPECT_TRUE(KivoHelper::RandomSort(std::vector<int>{}).empty());
  const std::vector<std::string> two = {"a", "b"};
  // Two items leave a single outcome: "b" goes in before "a", since an item is never placed at the
  // end. Twenty runs make it very unlikely that an evenly random order would pass by luck.
  for (int run = 0; run < 20; ++run)
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), KivoHelper::RandomSort(two));

  std::vector<int> input(50);
  std::iota(input.begin(), input.end(), 0);
  auto shuffled = KivoHelper::RandomSort(input);
  EXPECT_EQ(0, shuffled.back());  // the first item is pushed back by every later one
  // Sorting loses the shuffled order, so it has to come after the look at the last item. Equality
  // with the input then shows that nothing was dropped or doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(input, shuffled);
}

TEST(KivoHelperTest, ShuffleIntsIsAPermutation) {
  auto ints = KivoHelper::GetShuffleInts(10);
  ASSERT_EQ(10u, ints.size());
  std::sort(ints.begin(), ints.end());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(i, ints[i]);
  EXPECT_TRUE(KivoHelper::GetShuffleInts(0).empty());
}

TEST(KivoHelperTest, VectorAndColourTexts) {
  host::Vec3 v = KivoHelper::GetVector3("(1.5, -2, 3e1)");
  EXPECT_FLOAT_EQ(1.5f, v.x);
  EXPECT_FLOAT_EQ(-2, v.y);
  EXPECT_FLOAT_EQ(30, v.z);
  // A fourth part is tolerated: x, y and z take 4, 5 and 6, and the 7 has no effect.
  host::Vec3 w = KivoHelper::GetVector3ByString("4_5_6_7");
  EXPECT_FLOAT_EQ(4, w.x);
  EXPECT_FLOAT_EQ(6, w.z);
  // Channels are written as 0 to 255 and divided by 255, so 51 becomes 0.2. The text has no alpha,
  // which comes out as 1.
  host::Color c = KivoHelper::GetColorByString("255_0_51");
  EXPECT_FLOAT_EQ(1, c.r);
  EXPECT_FLOAT_EQ(0, c.g);
  EXPECT_FLOAT_EQ(0.2f, c.b);
  EXPECT_FLOAT_EQ(1, c.a);

  for (const char* bad : {"(1, 2)", "1,x,3", ""})
    EXPECT_THROW(KivoHelper::GetVector3(bad), std::invalid_argument) << bad;
  EXPECT_THROW(KivoHelper::GetVector3ByString("1_2"), std::invalid_argument);
  EXPECT_THROW(KivoHelper::GetColorByString("1_2_three"), std::invalid_argument);
}

TEST(KivoHelperTest, HtmlColours) {
  struct Case {
    const char* text;
    host::Color colour;
  };
  // Short forms double each digit, so A means AA (170) and 8 means 88 (136). Text that is no
  // colour gives all zeros, alpha included, where the parsers tested above throw instead.
  const Case cases[] = {
      {"#FF0000", {1, 0, 0, 1}},
      {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
      {"#F0A", {1, 0, 170 / 255.0f, 1}},
      {"#F0A8", {1, 0, 170 / 255.0f, 136 / 255.0f}},
      {"red", {1, 0, 0, 1}},
      {"Orange", {1, 165 / 255.0f, 0, 1}},
      {"#12345", {0, 0, 0, 0}},
      {"#GG0000", {0, 0, 0, 0}},
      {"notacolour", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    host::Color got = KivoHelper::ConvertColor(c.text);
    EXPECT_FLOAT_EQ(c.colour.r, got.r) << c.text;
    EXPECT_FLOAT_EQ(c.colour.g, got.g) << c.text;
    EXPECT_FLOAT_EQ(c.colour.b, got.b) << c.text;
    EXPECT_FLOAT_EQ(c.colour.a, got.a) << c.text;
  }
}

TEST(KivoHelperTest, RefreshScale) {
  // The ratios are 100/200 = 0.5 and 100/150 = 0.67; the smaller one is used on all axes, which
  // keeps the proportions.
  host::Vec3 s = KivoHelper::RefreshScale({100, 100}, {200, 150});
  EXPECT_FLOAT_EQ(0.5f, s.x);
  EXPECT_FLOAT_EQ(0.5f, s.z);
  host::Vec3 tall = KivoHelper::RefreshScale({100, 100}, {120, 400});
  EXPECT_FLOAT_EQ(0.25f, tall.y);
  // Both sides already fit, with ratios 2 and 1.25, and the result stops at 1: content is shrunk
  // but not enlarged.
  host::Vec3 smaller = KivoHelper::RefreshScale({100, 100}, {50, 80});
  EXPECT_FLOAT_EQ(1, smaller.x);
  EXPECT_FLOAT_EQ(1, smaller.y);
}

TEST(KivoHelperTest, TimeText) {
  // 3725 is 1 * 3600 + 2 * 60 + 5.
  EXPECT_EQ("01:02:05", KivoHelper::GetTimeStr(3725));
  EXPECT_EQ("00:00:00", KivoHelper::GetTimeStr(0));
  // 360059 is 100 * 3600 + 59. Hours neither wrap at 24 nor get cut to two digits.
  EXPECT_EQ("100:00:59", KivoHelper::GetTimeStr(360059));
  EXPECT_EQ("00:00:-05", KivoHelper::GetTimeStr(-5));
}

TEST(KivoHelperTest, ScreenRatioFormulas) {
  EXPECT_FLOAT_EQ(50, KivoHelper::GetCameraFieldOfView(1080, 1080));  // wide, clamped
  EXPECT_FLOAT_EQ(60, KivoHelper::GetCameraFieldOfView(1000, 3000));  // tall, clamped
  EXPECT_FLOAT_EQ(0, KivoHelper::GetTesselTopOffsetY(768, 1024));
  EXPECT_FLOAT_EQ(-50, KivoHelper::GetTesselTopOffsetY(1, 3));
  // Halfway between the two ratios.
  float mid = (KivoHelper::MaxScreenRatio + KivoHelper::MinScreenRatio) / 2;
  // A width of mid * 1000 over a height of 1000 gives back the ratio mid. Halfway between 50 and
  // 60 is 55, and halfway between 0 and -50 is -25; the tolerance absorbs float rounding.
  EXPECT_NEAR(55, KivoHelper::GetCameraFieldOfView(mid * 1000, 1000), 1e-3);
  EXPECT_NEAR(-25, KivoHelper::GetTesselTopOffsetY(mid * 1000, 1000), 1e-3);
}

TEST(KivoHelperTest, ScreenRatioFormulasOfTheEnginesScreen) {
  host::Engine engine;
  EXPECT_NEAR(KivoHelper::GetCameraFieldOfView(720, 1280), KivoHelper::GetCameraFieldOfView(),
              1e-5);  // the default screen
  host::ui::Screen::SetResolution(1000, 3000);
  EXPECT_FLOAT_EQ(60, KivoHelper::GetCameraFieldOfView());
  EXPECT_FLOAT_EQ(-50, KivoHelper::GetTesselTopOffsetY());
  host::ui::Screen::SetResolution(1080, 1080);
  EXPECT_FLOAT_EQ(50, KivoHelper::GetCameraFieldOfView());
  EXPECT_FLOAT_EQ(0, KivoHelper::GetTesselTopOffsetY());
}

TEST(KivoHelperTest, IncrementColourChangesSaturation) {
  // Equal channels have no saturation to change, so grey keeps even its alpha of 0.3, while the
  // coloured input below comes back with alpha 1.
  host::Color grey{0.4f, 0.4f, 0.4f, 0.3f};
  host::Color same = KivoHelper::GetIncrementColor(0.5f, grey);
  EXPECT_FLOAT_EQ(0.3f, same.a);  // returned as it is
  EXPECT_FLOAT_EQ(0.4f, same.r);

  host::Color c{0.8f, 0.4f, 0.2f, 0.3f};
  host::Color zero = KivoHelper::GetIncrementColor(0, c);
  EXPECT_NEAR(0.8f, zero.r, 1e-6);
  EXPECT_NEAR(0.4f, zero.g, 1e-6);
  EXPECT_NEAR(0.2f, zero.b, 1e-6);
  EXPECT_FLOAT_EQ(1, zero.a);

  // Fully desaturated: every channel at the lightness 0.5.
  host::Color flat = KivoHelper::GetIncrementColor(-1, c);
  EXPECT_NEAR(0.5f, flat.r, 1e-6);
  EXPECT_NEAR(0.5f, flat.b, 1e-6);
  // More saturated: channels move away from the lightness 0.5.
  host::Color vivid = KivoHelper::GetIncrementColor(0.2f, c);
  // An increment of 0.2 stretches each distance from 0.5 by 1 / (1 - 0.2) = 1.25. Red's 0.3
  // becomes 0.375, hence 0.875, and green's -0.1 becomes -0.125, hence 0.375.
  EXPECT_NEAR(0.875f, vivid.r, 1e-5);
  EXPECT_NEAR(0.375f, vivid.g, 1e-5);
  EXPECT_NEAR(0.125f, vivid.b, 1e-5);
  // An increment that would pass full saturation stops there.
  host::Color full = KivoHelper::GetIncrementColor(0.5f, c);
  // The saturation of c is (0.8 - 0.2) / (0.8 + 0.2) = 0.6, so adding 0.5 would pass 1. The
  // stretch is then held at 1 / 0.6, which takes 0.3 to 0.5 and puts red on 1 and blue on 0.
  EXPECT_NEAR(1, full.r, 1e-5);
  EXPECT_NEAR(0, full.b, 1e-5);
}

}  // namespace
