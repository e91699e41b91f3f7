// Whole headless runs with cross-promotion ads stored by an earlier run (the
// preference value and the cached files in the data folder; no server is
// reachable): the start-up shows the splash, the home shows the card, and a
// tap on the card opens its page. The video view, which the game itself
// never opens, is drawn by the desktop renderer off screen in this process.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "crosspromo/more_game_manager.h"
#include "crosspromo/more_game_view_video.h"
#include "host/desktop/desktop.h"
#include "host/engine.h"
#include "host/image/image.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/testing/test_support.h"
#include "host/ui/register.h"
#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;

constexpr Rgb kSplashBlue{0x1e, 0x88, 0xe5};
constexpr Rgb kCardOrange{0xfb, 0x8c, 0x00};
constexpr Rgb kPicture{0x8e, 0x24, 0xaa};
constexpr Rgb kEnding{0x00, 0x89, 0x7b};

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
  // The card's picture sits at the right edge of the home, under the
  // settings button and above the doll (the task button, bottom left, is
  // orange too).
  EXPECT_GT(tests::CountNear(*shot, 400, 260, 720, 480, kCardOrange, 12), 4000);
  EXPECT_LT(tests::CountNear(*shot, 0, 0, 360, 980, kCardOrange, 12), 100);
  EXPECT_LT(tests::CountNear(*shot, 400, 700, 720, 1000, kCardOrange, 12), 100)
      << "the doll's legs above Play stay clear";
}

// With PROMO_SHOTS naming a folder, the captures are kept there to look at.
void Keep(const std::string& name, const host::image::Bitmap& shot) {
  const char* folder = std::getenv("PROMO_SHOTS");
  auto png = host::image::EncodePng(shot);
  if (!folder || !png) return;
  std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
}

TEST(PromoVideoDraw, ThePlayingViewAndItsEndingPageAreDrawnReadably) {
  host::testing::TempDir dir;
  host::Engine engine(host::EngineOptions{dir.path()});
  host::ui::RegisterUiComponents();
  RegisterCrossPromotionComponents();
  host::desktop::DesktopOptions options;
  options.headless = true;
  host::desktop::Desktop desktop(engine, options);

  const auto cache = dir.path() / "MoreGame";
  std::filesystem::create_directories(cache);
  auto file = [&](const std::string& hash, int w, int h, Rgb c) {
    std::ofstream(cache / (hash + ".png"), std::ios::binary) << Picture(w, h, c);
    return nlohmann::json{{"url", "https://cdn.example/" + hash + ".png"}, {"hash", hash}};
  };
  nlohmann::json ad = {
      {"siteId", 51},
      {"adFormat", "RewardVideo"},
      {"targetType", "Url"},
      {"url", "https://promo.example/video"},
      {"material",
       {{"adId", 510},
        {"title", "Puzzle Pets"},
        {"description", "Match the pets, save the day"},
        {"images", {file("frame1", 360, 640, kPicture)}},
        {"icon", file("icon", 128, 128, Rgb{0xff, 0xb3, 0x00})},
        {"ending",
         {{"background", file("endbg", 360, 640, kEnding)},
          {"star", 4.5},
          {"comments", "Lovely puzzles!"}}},
        {"buttonText", {{"initial", "Play"}, {"downloading", "..."}, {"completed", "Open"}}}}},
      {"adFormatInfo",
       {{"duration", 6},
        {"rewardDelay", 4},
        {"closableDelay", 2},
        {"cardDelay", 1},
        {"closeTips", "Reward in {0}s"},
        {"skipTips", "Skip ({0}s)"},
        {"completeTips", "Reward earned"}}}};
  engine.prefs().SetString("moregame_buffer_v5.0.2", nlohmann::json{{"video", ad}}.dump());
  auto* client = MoreGameManager::Instance();
  client->Setup("key", "{}", nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(client->IsRewardVideoReady());
  bool earned = false;
  client->ShowRewardVideo([&](bool got) { earned = got; });
  ASSERT_NE(MoreGameViewVideo::active(), nullptr);

  engine.RunFor(1.6f);
  std::string error;
  auto playing = desktop.Capture(&error);
  ASSERT_TRUE(playing) << error;
  Keep("video_playing.png", *playing);
  // The picture fills the middle; the card (white frame) has come up.
  EXPECT_GT(tests::CountNear(*playing, 0, 300, 720, 900, kPicture, 10), 150000);

  engine.RunFor(5);
  auto ending = desktop.Capture(&error);
  ASSERT_TRUE(ending) << error;
  Keep("video_ending.png", *ending);
  EXPECT_EQ(MoreGameViewVideo::active()->currentState(), MoreGameViewVideo::state::ending);
  // The ending background shows around the card; the picture is covered.
  EXPECT_GT(tests::CountNear(*ending, 0, 0, 720, 1280, kEnding, 10), 100000);
  EXPECT_LT(tests::CountNear(*ending, 0, 0, 720, 1280, kPicture, 10), 1000);
  MoreGameViewVideo::active()->OnClickClose();
  EXPECT_TRUE(earned);
}

// A video creative plays its pictures in the view; one the decoder refuses
// leaves the frame empty and the view working.
TEST(PromoVideoDraw, TheVideoCreativePlaysInTheViewAndARefusedOneDoesNoHarm) {
  constexpr Rgb kClipField{0x00, 0x89, 0x7b};  // tools/gen_promo_clip.py
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "decoded");
    host::testing::TempDir dir;
    host::Engine engine(host::EngineOptions{dir.path()});
    host::ui::RegisterUiComponents();
    RegisterCrossPromotionComponents();
    host::desktop::DesktopOptions options;
    options.headless = true;
    host::desktop::Desktop desktop(engine, options);
    const auto cache = dir.path() / "MoreGame";
    std::filesystem::create_directories(cache);
    if (refused) {
      std::ofstream(cache / "clip.mp4") << "not a video";
    } else {
      std::filesystem::copy_file(std::string(GAME_ASSETS_DIR) + "/Video/promo_clip.mp4",
                                 cache / "clip.mp4");
    }
    nlohmann::json ad = {{"siteId", 52},
                         {"adFormat", "Interstitial"},
                         {"targetType", "Url"},
                         {"url", "https://promo.example/video"},
                         {"material",
                          {{"adId", 520},
                           {"title", "Star Farm"},
                           {"description", "Plant, harvest, share"},
                           {"videoHash", "clip"},
                           {"videoUrl", "https://cdn.example/clip.mp4"}}},
                         {"adFormatInfo", {{"duration", 6}, {"closableDelay", 2}}}};
    engine.prefs().SetString("moregame_buffer_v5.0.2", nlohmann::json{{"video", ad}}.dump());
    auto* client = MoreGameManager::Instance();
    client->Setup("key", "{}", nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(client->IsInterstitialReady());
    host::LogCapture log;
    client->ShowInterstitial(nullptr);
    ASSERT_NE(MoreGameViewVideo::active(), nullptr);
    engine.RunFor(1.5f);
    std::string error;
    auto shot = desktop.Capture(&error);
    ASSERT_TRUE(shot) << error;
    Keep(refused ? "video_refused.png" : "video_clip.png", *shot);
    const int field = tests::CountNear(*shot, 0, 0, 720, 1280, kClipField, 12);
    if (refused) {
      EXPECT_LT(field, 1000);
      EXPECT_TRUE(log.ContainsError("cannot read the video"));
    } else {
      EXPECT_GT(field, 100000);
    }
    engine.RunFor(6);
    EXPECT_EQ(MoreGameViewVideo::active()->currentState(), MoreGameViewVideo::state::ending);
    MoreGameViewVideo::active()->OnClickClose();
    engine.Step();
  }
}

}  // namespace
