// A whole level lost, continued after a rewarded video and won: the tray is
// filled without three alike, the continue popup waits while no video can
// be shown, a video lifts the loss (a triple of the first tray tile's kind
// leaves the tray) and the level is played to its win popup and home.
//
// Levels 1 and 2 deal three kinds only, so seven tiles always hold a triple
// and the tray cannot fill: the run loses level 9, the first designed level
// with more kinds.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/level_tiles.h"
#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;

class ResultsReviveRun : public tests::ScriptedRun {};

TEST_F(ResultsReviveRun, ALostLevelIsContinuedAfterAVideoThenWonAndPaid) {
  const std::string fill = tests::FillTrayScript("Level009");
  ASSERT_FALSE(fill.empty());
  const std::string afterTheFill =
      "wait 0.5\n"
      "expect-pref LFTv1 9,1\n"
      "wait 1\n"
      "expect-active UIRevive\n"
      // No video to show: the popup keeps waiting and the level stays lost.
      "wait 0.6\n"
      "tap UIRevive/Frame/ButtonAd\n"
      "wait 1\n"
      "expect-active UIRevive\n"
      "ads available\n"
      "tap UIRevive/Frame/ButtonAd\n"
      "wait 1.2\n"
      "expect-event zq_end_lev play_lev=9 result=fail behavior=revive multipleDrill=0 "
      "levelEndMoney=0 levelEndDrill=0 failTimes=1 lifeNub=4\n"
      "screenshot revived.png\n"
      // The loss switched the tools off; the revive switches them on again.
      "tap Undo\n"
      "wait 0.5\n"
      "expect-pref UndoToolv1 2\n"
      "autoplay\n"
      "wait 1.5\n"
      "expect-active UIWin\n"
      "screenshot win.png\n"
      // Level 9 pays gold only: the way home shows at once, highlighted.
      "expect-active UIWin/GuideMaskPoint/ButtonReturn\n"
      "tap ButtonReturn\n"
      "expect-event zq_end_lev play_lev=9 result=success behavior=back multipleDrill=1 "
      "levelEndMoney=57 levelEndDrill=0 failTimes=1\n"
      "expect-pref GoldNumberv1 257\n"
      "expect-pref CrystalNumberv1 50\n"
      "expect-pref Levelv1 10\n"
      "expect-pref ShowLevelv1 10\n"
      "expect-pref LifeCountv1 5\n"
      "wait 7\n"
      "expect-scene StoreScene\n"
      "quit\n";
  Script("wait 2.2\n" + fill + afterTheFill);
  auto run =
      Run("--app-tag en_gp --ads unavailable --start-scene GameScene --level 9 "
          "--events events.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  const auto& out = run.output;
  auto lost = out.find("GameScene: level 9 lost");
  auto won = out.find("GameScene: level 9 won");
  ASSERT_NE(lost, std::string::npos) << out;
  ASSERT_NE(won, std::string::npos) << out;
  EXPECT_LT(lost, won);
  EXPECT_NE(out.find("autoplay: won"), std::string::npos) << out;

  // One video asked for while none could show, one shown; one revive and
  // one win reported, in that order.
  EXPECT_EQ(Events("native", "ShowIncentivizedAdForTag").size(), 1u);
  auto ends = Events("analytics", "zq_end_lev");
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0]["params"]["result"], "fail");
  EXPECT_EQ(ends[1]["params"]["result"], "success");

  auto prefs = SavedPrefs();
  EXPECT_EQ(prefs["GoldNumberv1"], 257);
  EXPECT_EQ(prefs["Levelv1"], 10);
  EXPECT_EQ(prefs["Guidev1"], "Guide_PlayGame");

  // After the revive the tray holds five tiles: the triple of the first
  // kind has left it, so its last two slots are empty.
  auto shot = Shot("revived.png");
  ASSERT_TRUE(shot);
  const Rgb cream{0xff, 0xf6, 0xe0};
  EXPECT_GT(tests::CountNear(*shot, 0, 1060, 510, 1150, cream, 24), 3000);
  EXPECT_LT(tests::CountNear(*shot, 520, 1060, 720, 1150, cream, 24), 200);
}

}  // namespace
