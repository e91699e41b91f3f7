// Whole headless runs of the home scene's offers and settings: the lucky
// wheel spun for a video, the sale bundle bought, the settings' switches and
// rows per channel, the rating prompt answered, free crystals for a video
// over the home and over a level; each drawn readably.
#include <ctime>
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
    kBadge{0xe5, 0x39, 0x35}, kGreen{0x43, 0xa0, 0x47}, kQuit{0xe5, 0x39, 0x35},
    kGlyph{0x5c, 0x6b, 0xc0}, kVersion{0xb3, 0xb3, 0xb3}, kCrystal{0x4f, 0xc3, 0xf7};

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
  EXPECT_GT(CountNear(*bundle, 210, 930, 510, 1030, kGreen, 30), 8000);
  EXPECT_GT(CountNear(*bundle, 210, 930, 510, 1030, kWhite, 30), 300);
  // Bought: the popup has gone and the home's bundle entry with it.
  auto after = Shot("after.png");
  ASSERT_TRUE(after);
  EXPECT_LT(CountNear(*after, 160, 190, 560, 260, kTitle, 30), 1000);
}

// A discount factor outside (0, 1] would show "100% OFF" with no old price:
// the table is refused at the start, naming the row, as a short record is.
TEST_F(ShopRun, ASaleFactorOutsideZeroToOneEndsTheStartNamingItsRow) {
  std::string table = tests::TableText("DiscountShopTemplate");
  const auto first = table.find("%^%", table.find("%^%", table.find("%^%") + 3) + 3) + 3;
  table.replace(first, table.find("%^%", first) - first, "0");
  tests::AssetsWithTable(dir_.path(), "DiscountShopTemplate", table);
  auto run =
      tests::RunGame(dir_.path(), "--headless --data-dir data --seconds 2 --assets-dir assets");
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_NE(run.output.find("a config table is malformed: DiscountShopTemplate: record 1 (line 1, "
                            "key \"SaleStore\") column Dicount (cell 3) holds \"0\""),
            std::string::npos)
      << run.output;
}

TEST_F(ShopRun, TheSettingsSwitchTheSoundOffAndShowTheChannelsRows) {
  HomePrefs();
  Script(
      "wait 1\n"
      "tap SettingButton\n"
      "wait 1\n"
      "expect-text SettingText Settings\n"
      "screenshot settings.png\n"
      "tap AudioON\n"
      "expect-active AudioOFF\n"
      "expect-pref IsSoundEffectMute 1\n"
      "tap HeathTip\n"
      "wait 0.3\n"
      "screenshot health.png\n"
      "tap Confirm\n"
      "tap SettingClose\n"
      "wait 0.8\n"
      "tap PlayerResHeart\n"
      "wait 0.8\n"
      "expect-active UILife\n"
      "quit\n");
  auto run = Run("--app-tag cn_mi --start-scene StoreScene");
  ASSERT_EQ(run.code, 0) << run.output;
  // The title, the three switches' glyphs and captions, the rows and the
  // quit button of this channel, the version line.
  auto shot = Shot("settings.png");
  ASSERT_TRUE(shot);
  EXPECT_GT(CountNear(*shot, 170, 280, 550, 350, kTitle, 30), 8000);
  EXPECT_GT(CountNear(*shot, 150, 420, 580, 520, kGlyph, 40), 1500);
  EXPECT_GT(CountNear(*shot, 150, 525, 580, 560, kInk, 40), 300);
  EXPECT_GT(CountNear(*shot, 215, 760, 505, 815, kQuit, 30), 8000);
  EXPECT_GT(CountNear(*shot, 250, 935, 410, 960, kVersion, 20), 100);
  // The health notice's text on its panel.
  auto health = Shot("health.png");
  ASSERT_TRUE(health);
  EXPECT_GT(CountNear(*health, 140, 380, 580, 510, kInk, 40), 1500);
}

TEST_F(ShopRun, TheRatingPromptReportsARefusalAndStoresARating) {
  HomePrefs();
  Script(
      "wait 1\n"
      "open-popup UIRate\n"
      "wait 0.8\n"
      "screenshot rate.png\n"
      "tap ButtonRefuse\n"
      "wait 0.8\n"
      "expect-event zq_yes_open behavior=refuse\n"
      "open-popup UIRate\n"
      "wait 0.8\n"
      "tap ButtonLike\n"
      "wait 0.8\n"
      "expect-pref Ratev1 1\n"
      "expect-event zq_yes_open behavior=yes\n"
      "quit\n");
  auto run = RunHome("--events events.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_FALSE(Events("native", "RateByUrl").empty());
  auto shot = Shot("rate.png");
  ASSERT_TRUE(shot);
  EXPECT_GT(CountNear(*shot, 170, 390, 550, 460, kTitle, 30), 8000);
  EXPECT_GT(CountNear(*shot, 380, 745, 590, 825, kGreen, 30), 8000);
  EXPECT_GT(CountNear(*shot, 380, 745, 590, 825, kWhite, 30), 300);
}

TEST_F(ShopRun, ShortOfCrystalsTheLivesPopupOpensFreeCrystalsWhichPayAVideoAndReturn) {
  struct Case {
    const char* name;
    const char* args;
    const char* openLives;
  };
  for (const Case& c :
       {Case{"home", "--start-scene StoreScene", "tap PlayerResHeart\n"},
        Case{"level", "--start-scene GameScene --level 1", "wait 2\nopen-popup UILife 1\n"}}) {
    SCOPED_TRACE(c.name);
    HomePrefs({{"LifeCountv1", 3},
               {"LifeTimev1", std::to_string(std::time(nullptr) + 2 * 1800)},
               {"CrystalNumberv1", 5}});
    const std::string shot = std::string("free_crystal_") + c.name + ".png";
    Script(std::string("wait 1\n") + c.openLives +
           "wait 1\n"
           "expect-active UILife\n"
           "tap UILife/Frame/Button/ButtonPoint/ButtonBuy\n"
           "wait 1\n"
           "expect-active UIGetRes/Frame/ButtonAd\n"
           "expect-text AddNumber +20\n"
           "screenshot " +
           shot +
           "\n"
           "tap UIGetRes/Frame/ButtonAd\n"
           "wait 0.3\n"
           "expect-pref CrystalNumberv1 25\n"
           "expect-event zq_get_coins method=ads\n"
           "wait 2.5\n"
           "expect-text PlayerRes/PlayerResDrill/DrillNumber 25\n"
           "expect-active UILife/Frame/Button/ButtonPoint/ButtonBuy\n"
           "quit\n");
    auto run = Run(std::string("--app-tag en_gp --ads available ") + c.args);
    ASSERT_EQ(run.code, 0) << run.output;
    // The title, the glowing crystal with its amount, the green video button.
    auto popup = Shot(shot);
    ASSERT_TRUE(popup);
    EXPECT_GT(CountNear(*popup, 160, 250, 560, 330, kTitle, 30), 8000);
    EXPECT_GT(CountNear(*popup, 280, 430, 440, 590, kCrystal, 40), 3000);
    EXPECT_GT(CountNear(*popup, 250, 620, 470, 700, kInk, 40), 400);
    EXPECT_GT(CountNear(*popup, 210, 780, 510, 880, kGreen, 30), 8000);
  }
}

TEST_F(ShopRun, ShortOfCrystalsAnUnlockPopupOpensFreeCrystalsAndIsShownAgainAfterTheVideo) {
  HomePrefs({{"CrystalNumberv1", 5}});
  Script(
      "wait 1\n"
      "open-popup UIDressUpUnlock DU_Dress03\n"
      "wait 1\n"
      "expect-text CostNumber 30\n"
      "tap UIDressUpUnlock/Frame/Button/ButtonBuy\n"
      "wait 1\n"
      "expect-active UIGetRes/Frame/ButtonAd\n"
      "tap UIGetRes/Frame/ButtonAd\n"
      "wait 3\n"
      "expect-pref CrystalNumberv1 25\n"
      "expect-active UIDressUpUnlock/Frame/Button/ButtonBuy\n"
      "expect-text CostNumber 30\n"
      "quit\n");
  auto run = RunHome();
  ASSERT_EQ(run.code, 0) << run.output;
}

}  // namespace
