// Whole headless runs of the home's choice screens: the re-choose panel
// opened by the home's Decorate and DressUp buttons, a choice panel reopened
// from it, an item tried and confirmed, and a locked item bought through the
// dress-up unlock popup.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::CountNear;
using tests::Rgb;

// Placeholder art: the panels' cream backing, the lock badge's gold, the
// unlock popup's orange buy button and the chosen dress (green).
constexpr Rgb kPanel{0xff, 0xf3, 0xe0}, kLock{0xff, 0xc5, 0x31}, kBuy{0xfb, 0x8c, 0x00};

class ChoiceRun : public tests::ScriptedRun {
 protected:
  // A save whose story has finished a sofa, a dress and a make-up choice.
  void Save(int crystals) {
    Prefs({{"FinishTaskPlayer0101v1", "0101004,0101013,0101012"}, {"CrystalNumberv1", crystals}});
  }
  tests::GameResult RunHome() {
    return Run("--app-tag en_gp --start-scene StoreScene --events events.txt");
  }
  // A JSON text the run saved under key.
  nlohmann::json SavedJson(const std::string& key) {
    auto prefs = SavedPrefs();
    if (!prefs.is_object() || !prefs.contains(key) || !prefs[key].is_string()) return nullptr;
    return nlohmann::json::parse(prefs[key].get<std::string>(), nullptr, false);
  }
  static bool Lists(const nlohmann::json& list, const std::string& key) {
    for (const auto& k : list)
      if (k == key) return true;
    return false;
  }
};

TEST_F(ChoiceRun, ADecorationIsChangedFromTheReChoosePanel) {
  Save(0);
  Script(
      "wait 1\n"
      "expect-active DecorateButton\n"
      "expect-active DressUpButton\n"
      "tap DecorateButton\n"
      "wait 1\n"
      "screenshot rechoose.png\n"
      "tap DecorateTaskItem\n"
      "wait 1\n"
      "screenshot panel.png\n"
      // The first sofa is free; the other two are locked.
      "tap DecorateIconButton\n"
      "wait 0.5\n"
      "tap ChooiceDecorateConfirm\n"
      "wait 1\n"
      "expect-active DecorateDressReturn\n"
      "tap DecorateDressReturn\n"
      "wait 1\n"
      "quit\n");
  auto run = RunHome();
  ASSERT_EQ(run.code, 0) << run.output;
  auto rooms = SavedJson("RoomInfov1");
  ASSERT_TRUE(rooms.is_object()) << SavedPrefs().dump();
  bool saved = false;
  for (const auto& room : rooms["AllRooms"])
    saved = saved || Lists(room["RoomDecorateList"], "DC_Sofa01");
  EXPECT_TRUE(saved) << rooms.dump();
  // The re-choose column at the right edge; the panel with its locked items.
  auto column = Shot("rechoose.png");
  ASSERT_TRUE(column);
  EXPECT_GT(CountNear(*column, 590, 200, 700, 980, kPanel, 12), 30000);
  auto panel = Shot("panel.png");
  ASSERT_TRUE(panel);
  EXPECT_GT(CountNear(*panel, 40, 1000, 680, 1240, kPanel, 12), 60000);
  EXPECT_GT(CountNear(*panel, 300, 1040, 560, 1080, kLock, 30), 200);
}

TEST_F(ChoiceRun, ALockedDressIsBoughtWithCrystalsAndWorn) {
  Save(100);
  Script(
      "wait 1\n"
      "tap DressUpButton\n"
      "wait 1\n"
      "tap ClothTaskItem\n"
      "wait 1\n"
      // The second dress costs 30 crystals.
      "tap-at 360 1095\n"
      "wait 0.5\n"
      "tap ChooiceMakeupConfirm\n"
      "wait 0.6\n"
      "screenshot unlock.png\n"
      "expect-text CostNumber 30\n"
      "tap ButtonBuy\n"
      "expect-pref CrystalNumberv1 70\n"
      "expect-event zq_unlock_item unlock_type=drill dress_id=\"DU_Dress03 \"\n"
      "wait 4\n"
      "quit\n");
  auto run = RunHome();
  ASSERT_EQ(run.code, 0) << run.output;
  auto npcs = SavedJson("NpcInfov1");
  ASSERT_TRUE(npcs.is_object()) << SavedPrefs().dump();
  const auto& npc = npcs["AllNpcs"].at(0);
  EXPECT_TRUE(Lists(npc["UnlockDressList"], "DU_Dress03")) << npcs.dump();
  EXPECT_TRUE(Lists(npc["WearClothList"], "DU_Dress03")) << npcs.dump();
  EXPECT_EQ(Events("analytics", "zq_cost_coins").size(), 1u);
  auto popup = Shot("unlock.png");
  ASSERT_TRUE(popup);
  EXPECT_GT(CountNear(*popup, 140, 730, 330, 800, kBuy, 20), 5000);
}

TEST_F(ChoiceRun, TooFewCrystalsOpenTheFreeCrystalPopupWhichReturnsToTheUnlock) {
  Save(10);
  Script(
      "wait 1\n"
      "tap DressUpButton\n"
      "wait 1\n"
      "tap ClothTaskItem\n"
      "wait 1\n"
      "tap-at 360 1095\n"
      "wait 0.5\n"
      "tap ChooiceMakeupConfirm\n"
      "wait 0.6\n"
      "tap ButtonBuy\n"
      "wait 0.8\n"
      "expect-active UIGetRes\n"
      "expect-pref CrystalNumberv1 10\n"
      "tap ButtonClose\n"
      "wait 0.8\n"
      "expect-active UIDressUpUnlock\n"
      "expect-text CostNumber 30\n"
      "quit\n");
  auto run = RunHome();
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Events("analytics", "zq_unlock_item").empty());
}

TEST_F(ChoiceRun, ThePreviewToolWearsAPickedItem) {
  Prefs();
  Script(
      "wait 1\n"
      "expect-text ViewButtonDressUp/Name \"包\"\n"
      "expect-text ViewButtonDressUp/Dropdown/Label None\n"
      "tap ViewButtonDressUp/Dropdown\n"
      "wait 0.3\n"
      "tap \"Item 1: DU_Bag01\"\n"
      "wait 0.5\n"
      "expect-text ViewButtonDressUp/Dropdown/Label DU_Bag01\n"
      "screenshot view.png\n"
      "quit\n");
  auto run = Run("--start-scene ViewScene");
  ASSERT_EQ(run.code, 0) << run.output;
  // The Bag button (top left of the grid) turned green; nothing was saved.
  auto shot = Shot("view.png");
  ASSERT_TRUE(shot);
  EXPECT_GT(CountNear(*shot, 0, 660, 140, 690, Rgb{0x00, 0xff, 0x00}, 10), 1500);
  auto npcs = SavedJson("NpcInfov1");
  if (npcs.is_object()) {
    for (const auto& npc : npcs["AllNpcs"]) {
      EXPECT_FALSE(Lists(npc["WearClothList"], "DU_Bag01"));
    }
  }
}

}  // namespace
