// Save data: start values, currencies with their reports, tools, levels and records.
#include <climits>

#include "core/save/player_data_test_support.h"

namespace {

using ResCounter = PlayerData::ResCounter;
using Params = PlayerData::TrackParams;

// Expected parameters of one coin report, in sending order: the list is a vector, so it compares
// equal only with the pairs in this order. The amounts must stay int, because an int and a float
// of the same value are different alternatives of the variant and would not compare equal.
Params Coins(const char* type, int amount, const char* method, int left) {
  return {{"ABT", std::string("v1.0.0.1")},
          {"coin_type", std::string(type)},
          {"coin_num", amount},
          {"method", std::string(method)},
          {"coin_left", left}};
}

TEST_F(PlayerDataTest, NewInstallStartsFromTheGlobalParametersAndWritesItsKeys) {
  auto& data = Data();
  // Written by the start-up reads.
  EXPECT_EQ(Stored("Levelv1"), "<int 1>");
  EXPECT_EQ(Stored("ShowLevelv1"), "<int 1>");
  EXPECT_EQ(Stored("TipsToolv1"), "<int " + std::to_string(P().OriginTipsCount) + ">");
  EXPECT_EQ(Stored("UndoToolv1"), "<int " + std::to_string(P().OriginUndoCount) + ">");
  EXPECT_EQ(Stored("RempapToolv1"), "<int " + std::to_string(P().OriginExchangeCount) + ">");
  EXPECT_EQ(Stored("LFTv1"), "1,0");
  EXPECT_EQ(Stored("LifeCountv1"), "<int " + std::to_string(P().MaxLifeValue) + ">");
  // The time at which lives are full is the start itself, which is why the countdown below is 0.
  EXPECT_EQ(Stored("LifeTimev1"), std::to_string(kStart));
  EXPECT_EQ(Stored("StoryIdv1"), "Player0101,0");
  // Gold and crystals are created on their first read; these stay missing.
  for (const char* key : {"GoldNumberv1", "CrystalNumberv1", "TurnTablev1", "Ratev1",
                          "UnLimitLifeTimev1", "NpcKeyv1", "RoomKeyv1", "Guidev1", "TBGv1"}) {
    // Checked before the getters below, because GetGoldNumber would create its key and this loop
    // would then fail.
    EXPECT_EQ(Stored(key), "<missing>") << key;
  }

  EXPECT_EQ(data.GetGoldNumber(), P().OriginGoldNum);
  EXPECT_EQ(Stored("GoldNumberv1"), "<int " + std::to_string(P().OriginGoldNum) + ">");
  EXPECT_EQ(data.GetCrystalNumber(), P().OriginCrystalNum);
  EXPECT_EQ(data.GetLevel(), 1);
  EXPECT_EQ(data.GetShowLevel(), 1);
  EXPECT_EQ(data.GetLifeCount(), P().MaxLifeValue);
  EXPECT_TRUE(data.IsMaxLifeCount());
  EXPECT_EQ(data.GetLifeTimeSharp(), 0);
  EXPECT_EQ(data.GetUnLimitTimeSpan(), 0);
  EXPECT_EQ(data.GetLevelFailTimes(), 0);
  EXPECT_EQ(data.GetTurnTableIndex(), 0);
  EXPECT_FALSE(data.IsRate());
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(refreshes_.empty());
}

TEST_F(PlayerDataTest, TheChosenChannelsParametersGiveTheDefaults) {
  auto cn = OrchidTemplate::Tem("Orchid02");
  ASSERT_NE(cn, nullptr);
  // Without a different amount the test would pass even if the replaced parameters were never
  // read.
  ASSERT_NE(cn->OriginGoldNum, P().OriginGoldNum);
  hooks_->parameters = cn;
  host::Engine::Instance()->RemoveService<PlayerData>();  // read again with them
  EXPECT_EQ(Data().GetGoldNumber(), cn->OriginGoldNum);
  EXPECT_EQ(Data().GetTipsToolCount(), cn->OriginTipsCount);
}

// The path and the flag act separately: a path that is not empty sends a report, a true flag asks
// for a redraw, and the balance grows in either case. A gain of 0 still reports, while a negative
// one changes, reports and redraws nothing.
TEST_F(PlayerDataTest, GainsAddAndReportOnlyWithAPath) {
  auto& data = Data();
  const int gold = P().OriginGoldNum;
  const int crystals = P().OriginCrystalNum;

  data.AddGold(120, "level", true);
  EXPECT_EQ(data.GetGoldNumber(), gold + 120);
  data.AddCrystal(5, "", true);  // a restored purchase: no report
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 5);
  data.AddCrystal(20, "ads", false);
  data.AddGold(0, "level", false);
  data.AddGold(-10, "cheat", true);  // ignored entirely
  data.AddCrystal(-10, "cheat", true);

  EXPECT_EQ(data.GetGoldNumber(), gold + 120);
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 25);
  // coin_left is the balance after the gain: the crystal report shows crystals + 25, the 5 added
  // silently and the 20 from this call.
  EXPECT_EQ(events_, (std::vector<RecordedEvent>{
                         {"zq_get_coins", Coins("money", 120, "level", gold + 120)},
                         {"zq_get_coins", Coins("drill", 20, "ads", crystals + 25)},
                         {"zq_get_coins", Coins("money", 0, "level", gold + 120)},
                     }));
  EXPECT_EQ(refreshes_, (std::vector<RecordedRefresh>{{ResCounter::GoldAndCrystal, 1.0f},
                                                      {ResCounter::Crystal, 1.0f}}));
}

// A cost is taken whole or not at all: 50 against a balance of 30 leaves 30 and sends no report.
// The redraw comes either way, except for a negative cost.
TEST_F(PlayerDataTest, CostsTakeOnlyWhatTheBalanceCoversAndAlwaysRedraw) {
  auto& data = Data();
  data.CostGold(data.GetGoldNumber(), "task");  // down to 0
  data.AddGold(30, "", false);
  events_.clear();
  refreshes_.clear();

  data.CostGold(50, "task");
  EXPECT_EQ(data.GetGoldNumber(), 30);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(refreshes_, (std::vector<RecordedRefresh>{{ResCounter::GoldAndCrystal, 1.0f}}));
  EXPECT_FALSE(data.IsGoldEnough(50));
  EXPECT_TRUE(data.IsGoldEnough(30));

  data.CostGold(30, "task");
  data.CostGold(-5, "task");  // nothing, not even a redraw
  const int crystals = data.GetCrystalNumber();
  data.CostCrystal(crystals + 1, "getlife");
  data.CostCrystal(crystals, "unlockdress");
  EXPECT_EQ(data.GetGoldNumber(), 0);
  EXPECT_EQ(data.GetCrystalNumber(), 0);
  EXPECT_EQ(events_, (std::vector<RecordedEvent>{
                         {"zq_cost_coins", Coins("money", 30, "task", 0)},
                         {"zq_cost_coins", Coins("drill", crystals, "unlockdress", 0)},
                     }));
  // One entry for each cost that is not negative: gold 50 refused and 30 paid, then crystals
  // refused and paid.
  EXPECT_EQ(refreshes_, (std::vector<RecordedRefresh>{{ResCounter::GoldAndCrystal, 1.0f},
                                                      {ResCounter::GoldAndCrystal, 1.0f},
                                                      {ResCounter::Crystal, 1.0f},
                                                      {ResCounter::Crystal, 1.0f}}));
}

// With no hooks installed the path and the flag still go in, and the balance must change as usual
// without a report or redraw to deliver.
TEST_F(PlayerDataTest, UnsetHooksDoNothingAndBalancesStopAtTheTop) {
  PlayerData::SetHooks(nullptr);
  auto& data = Data();
  data.AddGold(INT_MAX, "cheat", true);
  // Even from a start amount of 0 this second gain would pass the int range, so the sum has to
  // stop at INT_MAX.
  data.AddGold(INT_MAX, "cheat", true);
  EXPECT_EQ(data.GetGoldNumber(), INT_MAX);
  data.CostGold(INT_MAX, "task");
  EXPECT_EQ(data.GetGoldNumber(), 0);
  data.AddTipsTool(INT_MAX);
  EXPECT_EQ(data.GetTipsToolCount(), INT_MAX);
}

TEST_F(PlayerDataTest, ToolsCountUsesAndGainsAndAUseAtZeroTakesNothingFromTheNextGain) {
  auto& data = Data();
  const int undo = data.GetUndoToolCount();
  data.UseUndoTool();
  data.AddRemapTool(2);
  data.UseRempapTool();
  EXPECT_EQ(data.GetUndoToolCount(), undo - 1);
  EXPECT_EQ(data.GetRemapToolCount(), P().OriginExchangeCount + 1);

  for (int i = 0; i < P().OriginTipsCount; ++i) data.UseTipsTool();
  EXPECT_EQ(data.GetTipsToolCount(), 0);
  // If this use went through to -1, the gain of 1 below would give 0 instead of 1.
  data.UseTipsTool();
  EXPECT_EQ(data.GetTipsToolCount(), 0);
  data.AddTipsTool(1);
  EXPECT_EQ(data.GetTipsToolCount(), 1);
}

// The level and the shown level are separate: SetLevel stores the given number, while each
// SetShowLevel moves the shown level up by one, here from 1 to 3. Failures are stored with the
// shown level they belong to and count only while it matches.
TEST_F(PlayerDataTest, LevelsAndFailuresPerShownLevel) {
  auto& data = Data();
  data.SetLevel(12);
  data.SetShowLevel();
  data.SetShowLevel();
  EXPECT_EQ(data.GetLevel(), 12);
  EXPECT_EQ(data.GetShowLevel(), 3);
  EXPECT_EQ(data.GetLevelFailTimes(), 0);  // "1,0" is for level 1

  data.AddLevelFailTimes();
  data.AddLevelFailTimes();
  EXPECT_EQ(Stored("LFTv1"), "3,2");
  EXPECT_EQ(data.GetLevelFailTimes(), 2);

  // The stored "3,2" no longer matches shown level 4, so it reads as 0 and the next failure starts
  // again at 1 instead of reaching 3.
  data.SetShowLevel();
  EXPECT_EQ(data.GetLevelFailTimes(), 0);
  data.AddLevelFailTimes();
  EXPECT_EQ(Stored("LFTv1"), "4,1");
}

TEST_F(PlayerDataTest, BoughtPackagesAndBundlesAreWholeEntries) {
  auto& data = Data();
  // True means that a tips package is still left to buy, so it holds with nothing bought and turns
  // false once Tips01, Tips02 and Tips03 are stored. Undo stays true with only Undo02 bought.
  EXPECT_TRUE(data.HasTipsPackageBuy());
  for (const char* key : {"Tips01", "Undo02", "Tips02", "Tips03"}) data.SaveBuyToolGoods(key);
  EXPECT_EQ(Stored("TBGv1"), "Tips01,Undo02,Tips02,Tips03");
  EXPECT_FALSE(data.HasTipsPackageBuy());
  EXPECT_TRUE(data.HasUndoPackageBuy());
  EXPECT_TRUE(data.HasRemapPackageBuy());
  EXPECT_TRUE(data.HasBuyToolPackage("Undo02"));
  EXPECT_FALSE(data.HasBuyToolPackage("Undo01"));
  EXPECT_FALSE(data.HasBuyToolPackage("Tips0"));  // a part of a bought key is not bought

  // The longer key goes in first: a plain text search for SaleStore would find it inside
  // SaleStore2 and take the bundle for bought.
  data.AddDiscountGoods("SaleStore2");
  EXPECT_FALSE(data.HaveDiscountGoods("SaleStore"));
  data.AddDiscountGoods("SaleStore");
  EXPECT_TRUE(data.HaveDiscountGoods("SaleStore"));
  EXPECT_EQ(Stored("DiscountGoodsv1"), "SaleStore2,SaleStore");
}

TEST_F(PlayerDataTest, GuideStepsRatingAndWheel) {
  auto& data = Data();
  EXPECT_FALSE(data.HasFinishGuide(EnumGuidePoint::Guide_PlayGame));
  data.SetGuidePoint(EnumGuidePoint::Guide_PlayGame);
  data.SetGuidePoint(EnumGuidePoint::Guide_MainTask);
  data.SetGuidePoint(EnumGuidePoint::Guide_PlayGame);
  // Steps are stored by name in the order they were first reached, and the repeated Guide_PlayGame
  // adds no second entry.
  EXPECT_EQ(Stored("Guidev1"), "Guide_PlayGame,Guide_MainTask");
  EXPECT_TRUE(data.HasFinishGuide(EnumGuidePoint::Guide_MainTask));
  EXPECT_FALSE(data.HasFinishGuide(EnumGuidePoint::Guide_SecondTask));

  data.SetIsRate();
  EXPECT_TRUE(data.IsRate());
  data.SetTurnTableIndex(4);
  EXPECT_EQ(data.GetTurnTableIndex(), 4);
  // An index past the end of the wheel becomes the last one, 7, rather than being wrapped or
  // refused.
  data.SetTurnTableIndex(9);
  EXPECT_EQ(data.GetTurnTableIndex(), 7);
}

TEST_F(PlayerDataTest, ProgressOfOneRunIsReadByTheNext) {
  auto& data = Data();
  data.AddGold(500, "level", false);
  data.AddCrystal(7, "ads", false);
  data.UseUndoTool();
  data.SetLevel(8);
  data.SetShowLevel();
  data.AddLevelFailTimes();
  data.SaveBuyToolGoods("Remap01");
  data.SetGuidePoint(EnumGuidePoint::Guide_SecondTask);
  data.SetIsRate();
  data.SetTurnTableIndex(3);
  const int gold = data.GetGoldNumber(), crystals = data.GetCrystalNumber();

  Restart(60);
  // The file the engine wrote keeps the stored kinds.
  auto file = FileOnDisk();
  EXPECT_EQ(file["GoldNumberv1"], gold);
  EXPECT_EQ(file["LFTv1"], "2,1");

  // Fetched again, because the earlier reference belongs to the run that has ended.
  auto& next = Data();
  EXPECT_EQ(next.GetGoldNumber(), gold);
  EXPECT_EQ(next.GetCrystalNumber(), crystals);
  EXPECT_EQ(next.GetUndoToolCount(), P().OriginUndoCount - 1);
  EXPECT_EQ(next.GetLevel(), 8);
  EXPECT_EQ(next.GetShowLevel(), 2);
  EXPECT_EQ(next.GetLevelFailTimes(), 1);
  EXPECT_TRUE(next.HasBuyToolPackage("Remap01"));
  EXPECT_TRUE(next.HasFinishGuide(EnumGuidePoint::Guide_SecondTask));
  EXPECT_TRUE(next.IsRate());
  EXPECT_EQ(next.GetTurnTableIndex(), 3);
}

// Values an earlier run (or a damaged file) left in the store.
TEST_F(PlayerDataTest, StoredValuesOfTheWrongKindReadAsTheirValueOrTheDefaultAndAreLogged) {
  host::LogCapture log;
  WriteStoreFile({{"GoldNumberv1", "abc"},
                  {"CrystalNumberv1", "75"},
                  {"TipsToolv1", 4.0},
                  {"Levelv1", "9999999999999"},
                  {"TurnTablev1", "two"},
                  {"LFTv1", "x,1"},
                  {"StoryIdv1", 5},
                  {"UnLimitLifeTimev1", "later"},
                  {"Guidev1", "Guide_MainTask"}});
  auto& data = Data();
  EXPECT_EQ(data.GetGoldNumber(), P().OriginGoldNum);
  EXPECT_EQ(data.GetCrystalNumber(), 75);
  EXPECT_EQ(data.GetTipsToolCount(), 4);
  // The 13-digit text does not fit an int and falls back to 1; a JSON number past the range goes
  // to the nearest end instead, as the next test shows.
  EXPECT_EQ(data.GetLevel(), 1);
  EXPECT_EQ(data.GetTurnTableIndex(), 0);
  EXPECT_EQ(data.GetLevelFailTimes(), 0);
  EXPECT_EQ(data.GetStory(), "5");
  EXPECT_EQ(data.GetUnLimitTimeSpan(), 0);
  EXPECT_TRUE(data.HasFinishGuide(EnumGuidePoint::Guide_MainTask));

  // Readable values are rewritten in their own kind, unreadable ones give way
  // to the default (or go, where the default is not written).
  EXPECT_EQ(Stored("GoldNumberv1"), "<int " + std::to_string(P().OriginGoldNum) + ">");
  EXPECT_EQ(Stored("CrystalNumberv1"), "<int 75>");
  EXPECT_EQ(Stored("TipsToolv1"), "<int 4>");
  EXPECT_EQ(Stored("Levelv1"), "<int 1>");
  // No default is written for this key, so the unreadable text is removed and the key is missing,
  // as on a new install.
  EXPECT_EQ(Stored("TurnTablev1"), "<missing>");
  EXPECT_EQ(Stored("LFTv1"), "1,0");
  EXPECT_EQ(Stored("StoryIdv1"), "5");
  EXPECT_EQ(Stored("UnLimitLifeTimev1"), "<missing>");
  for (const char* key : {"GoldNumberv1", "Levelv1", "TurnTablev1", "LFTv1", "UnLimitLifeTimev1"}) {
    EXPECT_TRUE(log.ContainsError(key)) << key;
  }
  EXPECT_FALSE(log.ContainsError("CrystalNumberv1"));
}

// Counts stored past the int range (an edited file, an older build) read as
// its nearest end rather than wrapping to a negative amount.
TEST_F(PlayerDataTest, CountsPastTheIntRangeStopAtItsEnds) {
  struct Case {
    nlohmann::ordered_json stored;
    int gold;
  };
  // Plain narrowing would turn 3000000000 into -1294967296 and the largest 64-bit value into -1.
  // The negative case ends at 0, the floor of a balance, and not at INT_MIN.
  for (const Case& c : {Case{3000000000LL, INT_MAX}, Case{-3000000000LL, 0},
                        Case{9223372036854775807LL, INT_MAX}, Case{924, 924}}) {
    WriteStoreFile({{"GoldNumberv1", c.stored}, {"Levelv1", 38}});
    EXPECT_EQ(Data().GetGoldNumber(), c.gold) << c.stored.dump();
    EXPECT_EQ(Data().GetLevel(), 38) << c.stored.dump();
  }
}

// Values no play can reach (a hand-edited or damaged save) are brought into
// their range when the save loads, each with a log line; a value in range is
// kept as it is, silently.
TEST_F(PlayerDataTest, StoredValuesOutsideTheirRangeAreBroughtIntoItAtLoad) {
  struct Case {
    const char* key;
    nlohmann::ordered_json stored;
    int loaded;
  };
  const int max = P().MaxLifeValue;
  // Rows whose two numbers are equal are in range and must stay silent. The valid levels have a
  // gap: 40 and 101 are kept, but 60 drops to 40, and 99999 stops at 101.
  const Case cases[] = {
      {"GoldNumberv1", -500, 0}, {"CrystalNumberv1", -1, 0}, {"TipsToolv1", -10, 0},
      {"UndoToolv1", -1, 0},     {"RempapToolv1", -7, 0},    {"TaskScorev1", -100, 0},
      {"GetScorev1", -1, 0},     {"Levelv1", 99999, 101},    {"Levelv1", 0, 1},
      {"Levelv1", -5, 1},        {"Levelv1", 60, 40},        {"ShowLevelv1", -3, 1},
      {"ShowLevelv1", 0, 1},     {"LifeCountv1", -2, 0},     {"LifeCountv1", max + 4, max},
      {"TurnTablev1", -1, 0},    {"TurnTablev1", 99, 7},     {"GoldNumberv1", 0, 0},
      {"TipsToolv1", 3, 3},      {"Levelv1", 40, 40},        {"Levelv1", 101, 101},
      {"LifeCountv1", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.dump());
    nlohmann::ordered_json file = {{c.key, c.stored}};
    // A time of full lives max periods ahead fits a count of 0. With a time already reached the
    // lives would count as all back, and the low counts could not be seen.
    if (std::string(c.key) == "LifeCountv1")  // lives on their way back, so the count stands
      file["LifeTimev1"] = std::to_string(kStart + std::int64_t{max} * P().LifeRecoverTime);
    WriteStoreFile(file);
    host::LogCapture log;
    Data();  // the load
    EXPECT_EQ(Stored(c.key), "<int " + std::to_string(c.loaded) + ">");
    const bool changed = c.stored != c.loaded;
    EXPECT_EQ(log.Contains(c.key), changed);
    // The file is read after a restart to show that the corrected value was saved, not only held
    // in memory.
    Restart();
    EXPECT_EQ(FileOnDisk()[c.key], c.loaded);
  }
  // Nothing negative is ever shown or spent, even after a use with none left.
  WriteStoreFile({{"GoldNumberv1", -500}, {"CrystalNumberv1", -1}, {"TipsToolv1", -10}});
  auto& data = Data();
  EXPECT_EQ(data.GetGoldNumber(), 0);
  EXPECT_FALSE(data.IsGoldEnough(1));
  EXPECT_FALSE(data.IsCrystalEnough(1));
  data.UseTipsTool();
  EXPECT_EQ(data.GetTipsToolCount(), 0);
  data.AddTipsTool(2);
  EXPECT_EQ(data.GetTipsToolCount(), 2);
}

}  // namespace
