// Save data: lives on the wall clock, across hours and launches, and unlimited lives.
#include <climits>

#include "core/save/player_data_test_support.h"

namespace {

class LivesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    R = P().LifeRecoverTime;
    Max = P().MaxLifeValue;
    ASSERT_GT(R, 0);
    ASSERT_GE(Max, 3);
    // Past the free levels, so that starting a level costs a life.
    for (int i = 0; i < P().StartCostLifeLv; ++i) Data().SetShowLevel();
  }

  void CostLives(int n) {
    for (int i = 0; i < n; ++i) Data().CostLife();
  }

  std::int64_t FullAt() { return std::stoll(Stored("LifeTimev1")); }

  int R = 0;
  int Max = 0;
};

TEST_F(LivesTest, ALevelStartTakesOneLifeAndItComesBackAfterOnePeriod) {
  auto& data = Data();
  data.CostLife();
  EXPECT_EQ(data.GetLifeCount(), Max - 1);
  EXPECT_FALSE(data.IsMaxLifeCount());
  EXPECT_EQ(data.GetLifeTimeSharp(), R);
  EXPECT_EQ(FullAt(), Now() + R);

  Advance(1);
  EXPECT_EQ(data.GetLifeTimeSharp(), R - 1);
  EXPECT_EQ(data.GetLifeCount(), Max - 1);

  Advance(R - 2);
  EXPECT_EQ(data.GetLifeTimeSharp(), 1);
  EXPECT_EQ(data.GetLifeCount(), Max - 1);

  Advance(1);
  EXPECT_EQ(data.GetLifeCount(), Max);
  EXPECT_EQ(data.GetLifeTimeSharp(), 0);
  EXPECT_EQ(FullAt(), Now());
}

TEST_F(LivesTest, ARefillBringsEveryLifeBackAtOnceAndIsStored) {
  auto& data = Data();
  CostLives(3);
  data.RefillLives();
  EXPECT_EQ(FullAt(), Now());
  EXPECT_TRUE(data.IsMaxLifeCount());
  EXPECT_EQ(data.GetLifeCount(), Max);
  EXPECT_EQ(data.GetLifeTimeSharp(), 0);
}

TEST_F(LivesTest, LivesComeBackOnePerPeriodAcrossHours) {
  auto& data = Data();
  CostLives(3);
  EXPECT_EQ(data.GetLifeCount(), Max - 3);
  EXPECT_EQ(FullAt(), Now() + 3 * R);

  struct Step {
    std::int64_t advance;
    int lives;
    int nextIn;
  };
  for (const Step& s : {Step{R / 2, Max - 3, R - R / 2},  // half a period in
                        Step{R / 2, Max - 2, R},          // the first life is back
                        Step{R + 10, Max - 1, R - 10},    // the second, with 10 s more
                        Step{5 * R, Max, 0}}) {           // long after: all back
    Advance(s.advance);
    EXPECT_EQ(data.GetLifeTimeSharp(), s.nextIn) << "after " << s.advance;
    EXPECT_EQ(data.GetLifeCount(), s.lives) << "after " << s.advance;
  }
  // Once full, a cost counts from now again.
  data.CostLife();
  EXPECT_EQ(FullAt(), Now() + R);
}

TEST_F(LivesTest, TheLivesClockRunsOnWhileTheGameIsClosed) {
  CostLives(2);
  const std::int64_t full = FullAt();
  Restart(R + 5);
  EXPECT_EQ(FileOnDisk()["LifeTimev1"], std::to_string(full));  // stored as decimal text
  auto& data = Data();
  EXPECT_EQ(data.GetLifeCount(), Max - 1);
  EXPECT_EQ(data.GetLifeTimeSharp(), R - 5);

  Restart(3 * R);
  EXPECT_EQ(Data().GetLifeCount(), Max);
  EXPECT_EQ(FullAt(), Now());
}

TEST_F(LivesTest, AWonLevelOrAVideoGivesOneLifeBack) {
  auto& data = Data();
  CostLives(3);
  Advance(R / 2);
  data.AddLife();
  EXPECT_EQ(data.GetLifeCount(), Max - 2);
  EXPECT_EQ(FullAt(), Now() + 2 * R - R / 2);

  // With less than one period left, all lives are back at once.
  data.AddLife();
  data.AddLife();
  EXPECT_EQ(data.GetLifeCount(), Max);
  EXPECT_EQ(FullAt(), Now());
  // And with full lives nothing more happens.
  data.AddLife();
  EXPECT_EQ(data.GetLifeCount(), Max);
  EXPECT_EQ(FullAt(), Now());
}

TEST_F(LivesTest, FreeLevelsAndUnlimitedLivesCostNothing) {
  auto& data = Data();
  Prefs().SetInt("ShowLevelv1", 1);
  for (int level = 1; level <= P().StartCostLifeLv; ++level) {
    ASSERT_EQ(data.GetShowLevel(), level);
    data.CostLife();
    EXPECT_EQ(data.GetLifeCount(), Max) << "shown level " << level;
    data.SetShowLevel();
  }
  data.CostLife();
  EXPECT_EQ(data.GetLifeCount(), Max - 1);

  data.SetUnLimitTimeSpan(600);
  CostLives(2);
  EXPECT_EQ(data.GetLifeCount(), Max - 1);
  Advance(601);
  data.CostLife();
  EXPECT_EQ(data.GetLifeCount(), Max - 2);
}

TEST_F(LivesTest, UnlimitedLivesRunOnTheWallClockAndAShorterGrantKeepsALongerPeriod) {
  auto& data = Data();
  EXPECT_EQ(data.GetUnLimitTimeSpan(), 0);
  data.SetUnLimitTimeSpan(7200);
  EXPECT_EQ(data.GetUnLimitTimeSpan(), 7200);
  EXPECT_EQ(Stored("UnLimitLifeTimev1"), std::to_string(Now() + 7200));

  Advance(600);
  data.SetUnLimitTimeSpan(1800);  // would end before the running period
  EXPECT_EQ(data.GetUnLimitTimeSpan(), 6600);
  data.SetUnLimitTimeSpan(9000);  // ends later: replaces it
  EXPECT_EQ(data.GetUnLimitTimeSpan(), 9000);

  Restart(8000);
  EXPECT_EQ(Data().GetUnLimitTimeSpan(), 1000);
  Advance(1001);
  EXPECT_EQ(Data().GetUnLimitTimeSpan(), -1);
}

TEST_F(LivesTest, LivesNeverGoBelowNoneWhenTheClockGoesBackOrNoneAreLeft) {
  auto& data = Data();
  CostLives(Max + 2);  // two more starts than there are lives
  EXPECT_EQ(data.GetLifeCount(), 0);
  EXPECT_EQ(FullAt(), Now() + std::int64_t{Max} * R);

  // The device clock set back a day.
  Restart(-86400);
  EXPECT_EQ(Data().GetLifeCount(), 0);
  EXPECT_EQ(Data().GetLifeTimeSharp(), R);
  Advance(R);
  EXPECT_EQ(Data().GetLifeCount(), 1);
}

TEST_F(LivesTest, ARefillWrittenAsNowAndAnUnreadableTimeBothGiveFullLives) {
  auto& data = Data();
  CostLives(2);
  Prefs().SetString("LifeTimev1", std::to_string(Now()));  // the lives popup's crystal refill
  EXPECT_EQ(data.GetLifeCount(), Max);

  CostLives(2);
  host::LogCapture log;
  Prefs().SetString("LifeTimev1", "soon");
  EXPECT_EQ(data.GetLifeCount(), Max);
  EXPECT_TRUE(log.ContainsError("LifeTimev1"));
  EXPECT_EQ(FullAt(), Now());
}


// Times an edited or damaged save may hold, at the ends of the 64-bit range.
TEST_F(LivesTest, StoredTimesAtTheEndsOfTheRangeNeitherOverflowNorLoseLives) {
  struct Case {
    const char* lifeTime;
    int lives;
  };
  for (const Case& c : {Case{"-9223372036854775808", Max}, Case{"-9223372036854775807", Max},
                        Case{"9223372036854775807", 0}, Case{"4611686018427387904", 0}}) {
    WriteStoreFile({{"LifeTimev1", c.lifeTime},
                    {"LifeCountv1", 1},
                    {"UnLimitLifeTimev1", c.lifeTime},
                    {"ShowLevelv1", 50}});
    auto& data = Data();
    EXPECT_EQ(data.GetLifeCount(), c.lives) << c.lifeTime;
    int next = data.GetLifeTimeSharp();
    EXPECT_GE(next, 0) << c.lifeTime;
    EXPECT_LE(next, R) << c.lifeTime;
    int unlimited = data.GetUnLimitTimeSpan();
    if (c.lives == 0) {
      EXPECT_EQ(unlimited, INT_MAX) << c.lifeTime;
    } else {
      EXPECT_EQ(unlimited, INT_MIN) << c.lifeTime;
    }
    data.AddLife();
    data.CostLife();
    data.SetUnLimitTimeSpan(60);
    EXPECT_GE(data.GetLifeCount(), 0) << c.lifeTime;
  }
}

// A screen that shows the lives reads them every frame: that must not make
// the store write anything until a life actually comes back.
TEST_F(LivesTest, ReadingTheLivesWritesNothingUntilTheyChange) {
  auto& data = Data();
  std::vector<std::string> writes;
  Prefs().onWrite = [&](const std::string& key, const host::Prefs::Value&) {
    writes.push_back(key);
  };
  auto readFor = [&](int seconds) {
    for (int s = 0; s < seconds; ++s) {
      for (int frame = 0; frame < 3; ++frame) {
        data.GetLifeCount();
        data.GetLifeTimeSharp();
        data.IsMaxLifeCount();
      }
      Advance(1);
    }
  };
  data.GetLifeCount();
  writes.clear();
  readFor(5);  // full lives
  EXPECT_TRUE(writes.empty());

  data.CostLife();
  writes.clear();
  readFor(R - 1);  // one life on its way back
  EXPECT_TRUE(writes.empty());
  readFor(2);  // it is back
  EXPECT_EQ(writes, (std::vector<std::string>{"LifeCountv1"}));
  Prefs().onWrite = nullptr;
}

}  // namespace
