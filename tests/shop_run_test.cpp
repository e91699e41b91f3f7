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
    kPointer{0xe5, 0x39, 0x35}, kTopSector{0xff, 0xcc, 0x80}, kDone{0x76, 0xff, 0x03},
    kBadge{0xe5, 0x39, 0x35}, kGreen{0x43, 0xa0, 0x47};

class ShopRun : public tests::ScriptedRun {
 protected:
  // The home opened directly, on the English channel, with videos to show.
  tests::GameResult RunHome(const std::string& args = {}) {
    return Run("--app-tag en_gp --start-scene StoreScene --ads available " + args);
  }
  // A save past the opening story (so the home shows its buttons at once).
  void HomePrefs(nlohmann::json prefs = nlohmann::json::object()) {
    prefs["StoryIdv1"] = "Player0101,1";
    Prefs(prefs);
  }
};

TEST_F(ShopRun, TheWheelSpinsForAVideoLandsOnTheFirstPrizeAndPaysIt) {
  HomePrefs();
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
  HomePrefs({{"ShowLevelv1", 5}, {"Levelv1", 5}, {"DiscountGoodsv1", "SaleStore"}});
  Script(
      "wait 1.5\n"
      "expect-active UITurnTable/Frame/LeftCount\n"
      "expect-event zq_turn_intype type=0\n"
      "quit\n");
  auto run = RunHome();
  ASSERT_EQ(run.code, 0) << run.output;
}

TEST_F(ShopRun, TheBundleIsBoughtFliesItsCrystalsAndTheHomeEntryGoes) {
  HomePrefs();
  Script(
      "wait 1\n"
      "tap DiscountShopButton\n"
      "wait 1\n"
      "expect-event zq_shop_intype type=1\n"
      "screenshot bundle.png\n"
      "tap ButtonIapBuy\n"
      "wait 0.5\n"
      "expect-event zq_Iap_buy_itembag iapId=SaleStore state=1\n"
      "expect-pref DiscountGoodsv1 SaleStore\n"
      "expect-pref CrystalNumberv1 350\n"
      "expect-pref TipsToolv1 8\n"
      "wait 7\n"
      "expect-text PlayerRes/PlayerResDrill/DrillNumber 350\n"
      "screenshot after.png\n"
      "quit\n");
  auto run = RunHome();
  ASSERT_EQ(run.code, 0) << run.output;
  // The title, the crystals' count, the three tools and the unlimited lives,
  // the discount badge and the green buy button with its price.
  auto bundle = Shot("bundle.png");
  ASSERT_TRUE(bundle);
  EXPECT_GT(CountNear(*bundle, 160, 190, 560, 260, kTitle, 30), 8000);
  EXPECT_GT(CountNear(*bundle, 330, 380, 460, 460, kInk, 40), 300);
  EXPECT_GT(CountNear(*bundle, 520, 240, 680, 420, kBadge, 30), 3000);
  EXPECT_GT(CountNear(*bundle, 210, 930, 510, 1030, kGreen, 30), 15000);
  EXPECT_GT(CountNear(*bundle, 210, 930, 510, 1030, kWhite, 30), 300);
  // Bought: the popup has gone and the home's bundle entry with it.
  auto after = Shot("after.png");
  ASSERT_TRUE(after);
  EXPECT_LT(CountNear(*after, 160, 190, 560, 260, kTitle, 30), 1000);
}

}  // namespace
