// Whole headless runs of what a player must never lose: no purchase starts
// while the progress cannot be saved (the player is told why), and a device
// clock set back takes no lives.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/scripted_run.h"

namespace {

class SaveSafetyRun : public tests::ScriptedRun {};

// The disk refuses every save (the store's temporary file cannot be made, as
// on a full disk): the bundle and a tool pack are not bought, and the toast
// says why.
TEST_F(SaveSafetyRun, NoPurchaseStartsWhileTheProgressCannotBeSaved) {
  struct Case {
    const char* name;
    const char* args;
    const char* open;
    const char* buy;
    const char* toast;  // the toast's path
  };
  for (const Case& c :
       {Case{"bundle", "--start-scene StoreScene", "tap DiscountShopButton\nwait 1\n",
             "tap ButtonIapBuy\n", "UITopLayer/Tips"},
        Case{"tool pack", "--start-scene GameScene --level 5",
             "wait 1.5\nopen-popup UIBuyTool 3\nwait 0.8\n", "tap UIBuyTool/Frame/Item1/Button\n",
             "UIPop/Tips"}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_.path() / "data");
    Prefs({{"CrystalNumberv1", 100}, {"TipsToolv1", 2}});
    std::filesystem::create_directories(dir_.path() / "data" / "prefs.json.tmp" / "x");
    // The toast that saving fails has come and gone by the purchase.
    Script(std::string("wait 1\n") + c.open + "wait 4\n" + c.buy + "expect-text " + c.toast +
           " \"Purchases wait until your progress can be saved. Free some "
           "storage space and try again.\"\n"
           "wait 0.5\n"
           "expect-pref CrystalNumberv1 100\n"
           "expect-pref TipsToolv1 2\n"
           "quit\n");
    auto run = Run("--app-tag en_gp --ads available --events events.txt " + std::string(c.args));
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Events("native", "IapBuy").empty());
    EXPECT_NE(run.output.find("no purchase"), std::string::npos) << run.output;
  }
}

// A save with 2 lives whose refill is 1.5 h ahead, opened with the clock
// set back: the lives stay 2 and the refill stays 1.5 h away.
TEST_F(SaveSafetyRun, AClockSetBackTakesNoLivesFromTheHome) {
  constexpr long long kSaved = 1767225600;  // when the save was written
  struct Case {
    long long back;
  };
  for (const Case& c : {Case{3600}, Case{7200}, Case{3650LL * 86400}}) {
    SCOPED_TRACE(c.back);
    std::filesystem::remove_all(dir_.path() / "data");
    Prefs({{"LifeCountv1", 2}, {"LifeTimev1", std::to_string(kSaved + 5400)}, {"ShowLevelv1", 5}});
    Script(
        "wait 1\n"
        "expect-text PlayerRes/PlayerResHeart/HeartNumber 2\n"
        "expect-pref LifeCountv1 2\n"
        "quit\n");
    auto run = Run("--start-scene StoreScene --clock " + std::to_string(kSaved - c.back));
    ASSERT_EQ(run.code, 0) << run.output;
    const long long refill = std::stoll(SavedPrefs()["LifeTimev1"].get<std::string>());
    EXPECT_GE(refill - (kSaved - c.back), 5400 - 2);
    EXPECT_LE(refill - (kSaved - c.back), 5400);
  }
}

}  // namespace
