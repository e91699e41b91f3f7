// Whole headless runs with cross-promotion ads stored by an earlier run (the
// preference value and the cached files in the data folder; no server is
// reachable): the start-up shows the splash, the home shows the card, and a
// tap on the card opens its page.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/image/image.h"
#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;

constexpr Rgb kSplashBlue{0x1e, 0x88, 0xe5};
constexpr Rgb kCardOrange{0xfb, 0x8c, 0x00};

// A picture of the promoted game: a plain field with a pale band across it.
std::string Picture(int w, int h, Rgb field) {
  host::image::Bitmap bitmap{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool band = y > h * 2 / 5 && y < h * 3 / 5;
      bitmap.rgba.insert(bitmap.rgba.end(),
                         {static_cast<std::uint8_t>(band ? 0xff : field.r),
                          static_cast<std::uint8_t>(band ? 0xf3 : field.g),
                          static_cast<std::uint8_t>(band ? 0xe0 : field.b), 255});
    }
  auto png = host::image::EncodePng(bitmap);
  return std::string(png->begin(), png->end());
}

class PromoRun : public tests::ScriptedRun {
 protected:
  // A cached picture and its file object.
  nlohmann::json Cache(const std::string& hash, const std::string& bytes) {
    std::filesystem::create_directories(dir_.path() / "data" / "MoreGame");
    std::ofstream(dir_.path() / "data" / "MoreGame" / (hash + ".png"), std::ios::binary) << bytes;
    return {{"url", "https://cdn.example/" + hash + ".png"}, {"hash", hash}};
  }
  // The stored ads: a full-screen splash and the home's card.
  void StoreAds(int splashSeconds) {
    nlohmann::json splash = {
        {"siteId", 31},
        {"adFormat", "Splash"},
        {"targetType", "Url"},
        {"url", "https://promo.example/splash"},
        {"material",
         {{"adId", 310},
          {"title", "Puzzle Pets"},
          {"description", "Match the pets"},
          {"images", {Cache("splash1", Picture(360, 640, kSplashBlue))}}}},
        {"adFormatInfo",
         {{"creativeType", 1}, {"autoCloseDelay", splashSeconds}, {"closeTips", "Skip {0}s"}}}};
    nlohmann::json card = {{"siteId", 32},
                           {"adFormat", "Native"},
                           {"targetType", "Url"},
                           {"url", "https://promo.example/card"},
                           {"material",
                            {{"adId", 320},
                             {"title", "Puzzle Pets"},
                             {"description", "Match the pets"},
                             {"images", {Cache("card1", Picture(320, 180, kCardOrange))}}}}};
    nlohmann::json prefs = {
        {"moregame_buffer_v5.0.2",
         nlohmann::json{{"Splash_start", splash}, {"Moregame_home", card}}.dump()}};
    Prefs(prefs);
  }
};

TEST_F(PromoRun, TheStoredSplashShowsAtStartAndClosesItselfBeforeTheLogos) {
  StoreAds(3);
  Script(
      "wait 0.5\n"
      "expect-active MoreGameSplashTemplate/__RectMask__/VideoPlayer\n"
      "expect-text MoreGameSplashTemplate/TipsFrame/Tips \"Skip 3s\"\n"
      "screenshot splash.png\n"
      "wait 1\n"
      "expect-text MoreGameSplashTemplate/TipsFrame/Tips \"Skip 2s\"\n"
      "wait 2\n"
      "screenshot after.png\n");
  auto run = Run("--app-tag en_gp");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("splash.png");
  ASSERT_TRUE(shot);
  // The picture fills the screen's height (its sides are black) under the
  // countdown and the close button.
  EXPECT_GT(tests::CountNear(*shot, 0, 0, 720, 1280, kSplashBlue, 12), 720 * 1280 / 3);
  EXPECT_GT(tests::CountNear(*shot, 0, 500, 720, 780, Rgb{0xff, 0xf3, 0xe0}, 12), 50000);
  auto after = Shot("after.png");
  ASSERT_TRUE(after);
  EXPECT_LT(tests::CountNear(*after, 0, 0, 720, 1280, kSplashBlue, 12), 1000);
  // The splash was shown once; it is no longer stored, and the card is.
  auto stored = nlohmann::json::parse(SavedPrefs()["moregame_buffer_v5.0.2"].get<std::string>());
  EXPECT_FALSE(stored.contains("Splash_start"));
  EXPECT_TRUE(stored.contains("Moregame_home"));
}

TEST_F(PromoRun, TheHomeShowsTheStoredCardAndATapOpensItsPage) {
  StoreAds(1);
  Script(
      "wait 10\n"
      "expect-scene StoreScene\n"
      "wait 2\n"
      "expect-active MoreGameMovePoint/MoreGame\n"
      "expect-text MoreGame/Title \"Puzzle Pets\"\n"
      "screenshot card.png\n"
      "tap MoreGame\n"
      "wait 0.5\n");
  auto run = Run("--app-tag en_gp --verbose");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("https://promo.example/card"), std::string::npos) << run.output;
  auto shot = Shot("card.png");
  ASSERT_TRUE(shot);
  // The card's picture sits at the right edge of the home (the task button,
  // bottom left, is orange too).
  EXPECT_GT(tests::CountNear(*shot, 400, 700, 720, 1000, kCardOrange, 12), 4000);
  EXPECT_LT(tests::CountNear(*shot, 0, 0, 360, 980, kCardOrange, 12), 100);
}

}  // namespace
