// Whole headless runs of a level's road: the pre-level popup from the home
// scene into the level, the retry popup over a lost level, the goal banner,
// the level-end sequence, a special level's NPC and a level in progress.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/level_tiles.h"
#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

// Taps of free tiles of seven different kinds of a designed level file.
std::string SevenKindsScript(const std::string& level) {
  auto tiles = tests::ReadLevelTiles(level);
  const std::vector<bool> taken(tiles.size(), false);
  std::set<int> kinds;
  std::string script;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const auto& t = tiles[i];
    if (kinds.size() == 7 || kinds.count(t.kind) || !tests::TileFree(tiles, taken, i)) continue;
    kinds.insert(t.kind);
    script += tests::TapTileLine(t) + "wait 0.3\n";
  }
  EXPECT_EQ(kinds.size(), 7u);
  return script;
}

class LevelRoadRun : public tests::ScriptedRun {};

TEST_F(LevelRoadRun, HomePlayOpensThePreLevelPopupAndPlayStartsTheLevel) {
  Prefs({{"LifeCountv1", 5}, {"UndoToolv1", 2}, {"TipsToolv1", 4}, {"ReMapToolv1", 6}});
  Script(
      "wait 1\n"
      "tap GameButton\n"
      "wait 1\n"
      "expect-active UIGame/Frame/Task/TaskBarPoint\n"
      "expect-active UIGame\n"
      "screenshot popup.png\n"
      "tap UIGame/Frame/Button/ButtonPlay\n"
      "wait 3\n"
      "expect-scene GameScene\n"
      "expect-event zq_start_lev gtin_type=home play_lev=1 lifeNub=5\n"
      "quit\n");
  auto run = Run("--start-scene StoreScene --level 1");
  ASSERT_EQ(run.code, 0) << run.output;
  ASSERT_TRUE(Shot("popup.png"));
}

TEST_F(LevelRoadRun, TheFirstPlayGuideLiftsPlayUntilTheFirstWin) {
  // The first task's guide is done; the first level is not won yet.
  Prefs({{"LifeCountv1", 5}, {"Guidev1", "Guide_MainTask,Guide_SecondTask"}});
  Script(
      "wait 1\n"
      "tap GameButton\n"
      "wait 1.5\n"
      // Play stands above the home's guide mask, its pointer beside it.
      "expect-active GuideMaskPoint/ButtonPlay\n"
      "expect-active GuideMaskPoint/Point4\n"
      "screenshot guide.png\n"
      "tap GuideMaskPoint/ButtonPlay\n"
      "wait 2.5\n"
      "expect-scene GameScene\n"
      "expect-event zq_start_lev gtin_type=home play_lev=1\n"
      "wait 2\n"
      "autoplay\n"
      "wait 1.2\n"
      // The win popup's own guide holds its way home.
      "tap GuideMaskPoint/ButtonReturn\n"
      "wait 7\n"
      "expect-scene StoreScene\n"
      "expect-pref Guidev1 Guide_MainTask,Guide_SecondTask,Guide_PlayGame\n"
      // A later visit: Play stays in the popup and nothing covers it.
      "tap GameButton\n"
      "wait 1.5\n"
      "tap UIGame/Frame/Button/ButtonPlay\n"
      "wait 2.5\n"
      "expect-scene GameScene\n"
      "quit\n");
  auto run = Run("--start-scene StoreScene --level 1");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("guide.png");
  ASSERT_TRUE(shot);
  // The mask darkens the popup's frame; Play's green stays bright.
  using tests::Rgb;
  EXPECT_GT(tests::CountNear(*shot, 0, 0, 720, 1280, Rgb{67, 160, 71}, 20), 3000);
  EXPECT_EQ(tests::CountNear(*shot, 0, 0, 720, 1280, Rgb{0xff, 0xf6, 0xe0}, 10), 0);
}

TEST_F(LevelRoadRun, WithNoLifeTheGuidedPlayGivesWayToTheLivesPopup) {
  Prefs({{"LifeCountv1", 0},
         {"LifeTimev1", std::to_string(std::time(nullptr) + 5 * 1800)},
         {"Guidev1", "Guide_MainTask,Guide_SecondTask"}});
  Script(
      "wait 1\n"
      "tap GameButton\n"
      "wait 1.5\n"
      "tap GuideMaskPoint/ButtonPlay\n"
      "wait 1\n"
      // The mask is gone with the popup: the lives popup takes taps, and
      // Play is back in the pre-level popup for the next showing.
      "expect-active UILife\n"
      "tap UILife/Frame/ButtonClose\n"
      "wait 1\n"
      "expect-scene StoreScene\n"
      "tap GameButton\n"
      "wait 0.5\n"
      "expect-active UIGame/Frame/Button/ButtonPlay\n"
      "wait 1\n"
      "expect-active GuideMaskPoint/ButtonPlay\n"
      "quit\n");
  auto run = Run("--start-scene StoreScene --level 1");
  ASSERT_EQ(run.code, 0) << run.output;
}

TEST_F(LevelRoadRun, TheRetryPopupOverALevelSendsTheEndThenStartsAgain) {
  Prefs({{"LifeCountv1", 5}});
  Script(
      "wait 0.5\n"
      "open-popup UIGame gameLose\n"
      "wait 0.6\n"
      "tap UIGame/Frame/Button/ButtonPlay\n"
      "wait 3\n"
      "expect-scene GameScene\n"
      "quit\n");
  auto run = Run("--start-scene GameScene --level 5 --events events.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  // The end of the given-up attempt, then the start of the next, no interstitial between.
  std::vector<nlohmann::json> sent;
  std::ifstream in(dir_.path() / "events.txt");
  for (std::string line; std::getline(in, line);) {
    auto e = nlohmann::json::parse(line);
    if (e["kind"] == "analytics" && (e["name"] == "zq_end_lev" || e["name"] == "zq_start_lev"))
      sent.push_back(e);
    EXPECT_FALSE(e["kind"] == "native" && e["name"] == "ShowInterstitialAdForTag") << line;
  }
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["name"], "zq_end_lev");
  EXPECT_EQ(sent[0]["params"]["behavior"], "play");
  EXPECT_EQ(sent[0]["params"]["result"], "fail");
  EXPECT_EQ(sent[0]["params"]["play_lev"], 5);
  EXPECT_EQ(sent[0]["params"]["lifeNub"], 4);
  EXPECT_GT(sent[0]["params"]["duration"].get<double>(), 0.5);
  EXPECT_EQ(sent[1]["name"], "zq_start_lev");
  EXPECT_EQ(sent[1]["params"]["gtin_type"], "gameLose");
}

TEST_F(LevelRoadRun, WithNoLifePlayOpensTheLivesPopupAndStaysHome) {
  // Five lives missing: the refill lies hours ahead.
  Prefs({{"LifeCountv1", 0}, {"LifeTimev1", std::to_string(std::time(nullptr) + 5 * 1800)}});
  Script(
      "wait 1\n"
      "tap GameButton\n"
      "wait 1\n"
      "tap UIGame/Frame/Button/ButtonPlay\n"
      "wait 1\n"
      "expect-active UILife\n"
      "expect-scene StoreScene\n"
      "quit\n");
  auto run = Run("--start-scene StoreScene --level 4");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("zq_start_lev"), std::string::npos);
}

TEST_F(LevelRoadRun, LevelOneFromThePreLevelPopupIsPlayedToAWinAndPaid) {
  Prefs({{"LifeCountv1", 5}});
  Script(
      "wait 1\n"
      "tap GameButton\n"
      "wait 1\n"
      "tap UIGame/Frame/Button/ButtonPlay\n"
      "wait 2.5\n"
      "expect-scene GameScene\n"
      "expect-event zq_start_lev gtin_type=home play_lev=1\n"
      // The banner is up and the board takes no taps yet.
      "expect-active TaskPanel\n"
      "expect-active GameMaskPoint\n"
      "wait 2\n"
      "autoplay\n"
      "wait 1.2\n"
      "expect-active UIWin\n"
      "tap ButtonReturn\n"
      "expect-event zq_end_lev play_lev=1 result=success behavior=back failTimes=0\n"
      "expect-pref Levelv1 2\n"
      "expect-pref ShowLevelv1 2\n"
      "expect-pref LifeCountv1 5\n"
      "wait 7\n"
      "expect-scene StoreScene\n"
      "quit\n");
  auto run = Run("--start-scene StoreScene --level 1");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay: won after 30 taps"), std::string::npos) << run.output;
}

TEST_F(LevelRoadRun, SevenKindsInTheTrayEndTheLevelAndOfferTheRevive) {
  Prefs({{"LifeCountv1", 5}});
  // Level 26 deals seven kinds in its top layer's corners: one tile of each.
  std::string script = "wait 2.2\n";
  script += SevenKindsScript("Level026");
  script +=
      "wait 0.5\n"
      "expect-pref LFTv1 26,1\n"
      "wait 1\n"
      "expect-active UIRevive\n"
      "quit\n";
  Script(script);
  auto run = Run("--start-scene GameScene --level 26");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("GameScene: level 26 lost"), std::string::npos) << run.output;
}

TEST_F(LevelRoadRun, ALevelInProgressShowsItsHudAndTheBalloonWhichGrantsTheScarcestTool) {
  // Tips is the scarcest tool, so the balloon offers it. The desktop's videos
  // play or not by the seed: the seeds are tried until one plays.
  bool granted = false;
  for (int seed = 1; seed <= 12 && !granted; ++seed) {
    Prefs({{"LifeCountv1", 5}, {"TipsToolv1", 1}, {"UndoToolv1", 3}, {"ReMapToolv1", 3}});
    Script(
        "wait 2.2\n"
        "autoplay 14\n"
        "wait 30\n"
        "expect-active BalloonPoint/RvBalloon\n"
        "screenshot shot.png\n"
        "tap Button_AD\n"
        "wait 1\n"
        "quit\n");
    auto run = Run("--start-scene GameScene --level 3 --seed " + std::to_string(seed));
    ASSERT_EQ(run.code, 0) << run.output;
    auto prefs = SavedPrefs();
    const bool played = run.output.find("ShowIncentivizedAd:") != std::string::npos;
    if (!played) {
      // A video that did not play changes nothing, and the balloon waits on.
      EXPECT_EQ(prefs["TipsToolv1"], 1) << seed;
      continue;
    }
    granted = true;
    EXPECT_EQ(prefs["TipsToolv1"], 2) << run.output;
    EXPECT_EQ(prefs["UndoToolv1"], 3);
  }
  EXPECT_TRUE(granted);
  auto shot = Shot("shot.png");
  ASSERT_TRUE(shot);
  using tests::Rgb;
  // The balloon's red body top right, beside the goal bar.
  EXPECT_GT(tests::CountNear(*shot, 560, 110, 720, 260, Rgb{229, 57, 53}, 20), 3000);
  // Its white caption on a dark backing, legible over whatever lies below.
  EXPECT_GT(tests::CountNear(*shot, 575, 282, 715, 310, Rgb{33, 29, 29}, 12), 2000);
  EXPECT_GT(tests::CountNear(*shot, 575, 282, 715, 310, Rgb{255, 255, 255}, 12), 60);
  // The board's cream tiles, the tray's tiles and the Remap button's blue.
  EXPECT_GT(tests::CountNear(*shot, 0, 300, 720, 1000, Rgb{0xff, 0xf6, 0xe0}, 24), 5000);
  EXPECT_GT(tests::CountNear(*shot, 0, 1050, 720, 1150, Rgb{0xff, 0xf6, 0xe0}, 24), 1000);
  EXPECT_GT(tests::CountNear(*shot, 60, 1160, 240, 1280, Rgb{86, 166, 236}, 30), 1500);
  // The heart of the lives counter, top left.
  EXPECT_GT(tests::CountNear(*shot, 0, 0, 80, 80, Rgb{229, 57, 53}, 40), 800);
}

TEST_F(LevelRoadRun, TheGoalBarAtOneTenthEndsFullHeight) {
  Prefs({{"LifeCountv1", 5}});
  Script(
      "wait 2.2\n"
      "autoplay 3\n"
      "wait 1\n"
      "expect-text TaskTarget 1/10\n"
      "screenshot bar.png\n"
      "quit\n");
  auto run = Run("--start-scene GameScene --level 1 --seed 1");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("bar.png");
  ASSERT_TRUE(shot);
  // The fill runs from x 140 to 184 at the bar's height (y 174 to 201); its
  // last columns are as tall as the bar, not the point of a stretched cap.
  using tests::Rgb;
  const Rgb green{124, 179, 66};
  EXPECT_GT(tests::CountNear(*shot, 172, 176, 181, 200, green, 20), 130);
  EXPECT_GT(tests::CountNear(*shot, 140, 170, 186, 205, green, 20), 700);
  EXPECT_LT(tests::CountNear(*shot, 190, 170, 580, 205, green, 20), 20);
}

TEST_F(LevelRoadRun, ASpecialLevelsBoardClearsTheTrayAndTheNpc) {
  Prefs({{"LifeCountv1", 5}});
  Script(
      "wait 4.5\n"
      "screenshot special.png\n"
      "quit\n");
  auto run = Run("--start-scene GameScene --level 7 --seed 1");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("special.png");
  ASSERT_TRUE(shot);
  using tests::Rgb;
  const Rgb cream{0xff, 0xf6, 0xe0};
  // The raccoon (its grey fur) left of the bubble, the bomb on the right.
  EXPECT_GT(tests::CountNear(*shot, 40, 280, 220, 440, Rgb{141, 141, 153}, 16), 2000);
  EXPECT_GT(tests::CountNear(*shot, 560, 280, 720, 440, Rgb{229, 57, 53}, 24), 2000);
  // No tile in the band between the board and the tray, none in the empty tray.
  EXPECT_LT(tests::CountNear(*shot, 0, 1036, 720, 1050, cream, 24), 20);
  EXPECT_LT(tests::CountNear(*shot, 0, 1050, 720, 1140, cream, 24), 20);
}

TEST_F(LevelRoadRun, ASpecialLevelsNpcIsHitTimeSlowsAndComesBackAndTheLevelEnds) {
  Prefs({{"LifeCountv1", 5}});
  Script(
      "wait 3\n"
      // The special level's title follows the goal banner; the NPC stands and talks.
      "expect-active UITooltilesTitle\n"
      "expect-active SpecialLvPoint\n"
      "expect-active ToolTilesIdea\n"
      "wait 1.5\n"
      "autoplay\n"
      "wait 7\n"
      "expect-active UIWin\n"
      "quit\n");
  auto run = Run("--start-scene GameScene --level 7 --seed 1");
  ASSERT_EQ(run.code, 0) << run.output;
  const auto& out = run.output;
  auto hit = out.find("GameScene: the NPC is hit\n");
  auto finalHit = out.find("GameScene: the NPC is hit (final hit)");
  auto slow = out.find("GameScene: time scale 0.3");
  auto back = out.find("GameScene: time scale back to 1");
  ASSERT_NE(hit, std::string::npos) << out;
  ASSERT_NE(finalHit, std::string::npos) << out;
  ASSERT_NE(slow, std::string::npos) << out;
  ASSERT_NE(back, std::string::npos) << out;
  EXPECT_LT(hit, finalHit);
  EXPECT_LT(finalHit, slow);
  EXPECT_LT(slow, back);
  EXPECT_NE(out.find("GameScene: level 7 won"), std::string::npos) << out;
  // The end banner's icon, the NPC and its states are all there.
  EXPECT_EQ(out.find("not in atlas"), std::string::npos) << out;
  EXPECT_EQ(out.find("not an animator controller"), std::string::npos) << out;
}

TEST_F(LevelRoadRun, TheTileGuideClosesOnItsButtonOrByItself) {
  Prefs({{"LifeCountv1", 5}});
  Script(
      "wait 2.5\n"
      "open-popup UITilesGuide\n"
      "wait 1\n"
      "expect-active UITilesGuide/Frame/Image\n"
      "tap UITilesGuide/Frame/ButtonClose\n"
      "wait 1\n"
      "expect-event UITilesGuide shown=false\n"
      "open-popup UITilesGuide\n"
      "wait 4.6\n"
      "expect-active UITilesGuide\n"
      "wait 1\n"
      "expect-event UITilesGuide shown=false\n"
      "quit\n");
  auto run = Run("--start-scene GameScene --level 2");
  ASSERT_EQ(run.code, 0) << run.output;
}

}  // namespace
