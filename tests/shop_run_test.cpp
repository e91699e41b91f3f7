// Whole headless runs of the home scene's offers: the lucky wheel, opened by
// its home button and spun for a video, drawn readably.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::CountNear;
using tests::Rgb;

// Colours of the placeholder art.
constexpr Rgb kInk{0x4e, 0x34, 0x2e}, kWhite{0xff, 0xff, 0xff}, kTitle{0xef, 0x6c, 0x00},
    kPointer{0xe5, 0x39, 0x35}, kTopSector{0xff, 0xcc, 0x80}, kDone{0x76, 0xff, 0x03};

class ShopRun : public tests::ScriptedRun {
 protected:
  // The home opened directly, on the English channel, with videos to show.
  tests::GameResult RunHome(const std::string& args = {}) {
    return Run("--app-tag en_gp --start-scene StoreScene --ads available " + args);
  }
};

TEST_F(ShopRun, TheWheelSpinsForAVideoLandsOnTheFirstPrizeAndPaysIt) {
  Prefs();
  Script(
      "wait 1\n"
      "tap RollButton\n"
      "wait 1\n"
      "expect-event zq_turn_intype type=1\n"
      "expect-text LeftCount \"Spins left: 6\"\n"
      "screenshot wheel.png\n"
      "tap MiddleBg\n"
      "wait 0.3\n"
      "expect-event zq_turn_click item_id=Turn01 item_nub=20 spin_num=1\n"
      "expect-pref TurnTablev1 1\n"
      "expect-pref CrystalNumberv1 70\n"
      "expect-text LeftCount \"Spins left: 5\"\n"
      "wait 5.5\n"
      "screenshot landed.png\n"
      "wait 2.5\n"
      "expect-text PlayerRes/PlayerResDrill/DrillNumber 70\n"
      "tap UITurnTable/Frame/ButtonClose\n"
      "wait 1.2\n"
      "expect-pref uiturntable_firstenter 1\n"
      "quit\n");
  auto run = RunHome();
  ASSERT_EQ(run.code, 0) << run.output;

  // The title, the pointer at the top, the six sectors, the spin button's
  // word and the spins left below.
  auto wheel = Shot("wheel.png");
  ASSERT_TRUE(wheel);
  EXPECT_GT(CountNear(*wheel, 160, 190, 560, 260, kTitle, 30), 8000);
  EXPECT_GT(CountNear(*wheel, 330, 310, 390, 380, kPointer, 30), 800);
  EXPECT_GT(CountNear(*wheel, 250, 360, 470, 480, kTopSector, 12), 5000);
  EXPECT_GT(CountNear(*wheel, 310, 620, 410, 670, kWhite, 40), 150);
  EXPECT_GT(CountNear(*wheel, 250, 950, 470, 1000, kInk, 40), 400);

  // Landed: the won slot (the crystals, with its done mark) stands under the
  // pointer.
  auto landed = Shot("landed.png");
  ASSERT_TRUE(landed);
  EXPECT_GT(CountNear(*landed, 300, 380, 420, 500, kDone, 40), 150);
  EXPECT_GT(CountNear(*landed, 250, 360, 470, 480, kTopSector, 12), 3000);
}

TEST_F(ShopRun, TheWheelOffersItselfFromTheLevelThatOpensItOnceTheBundleIsOwned) {
  // Where the bundle is still for sale, the start-up offers that instead.
  Prefs({{"ShowLevelv1", 5}, {"Levelv1", 5}, {"DiscountGoodsv1", "SaleStore"}});
  Script(
      "wait 1.5\n"
      "expect-active UITurnTable/Frame/LeftCount\n"
      "expect-event zq_turn_intype type=0\n"
      "quit\n");
  auto run = RunHome();
  ASSERT_EQ(run.code, 0) << run.output;
}

}  // namespace
