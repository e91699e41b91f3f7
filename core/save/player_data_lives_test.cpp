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

// The device clock set back between two launches (or during one) takes no
// lives: the time of full lives is brought forward to what the lives stored
// at the last update allow from now.
TEST_F(LivesTest, AClockSetBackTakesNoLives) {
  struct Case {
    int lives;          // stored at the last update
    std::int64_t back;  // how far the clock goes back
    bool whileRunning;  // within one launch, else between two
  };
  for (const Case& c : {Case{2, 3600, false}, Case{3, 7200, false}, Case{Max - 1, 86400, false},
                        Case{1, 600, true}, Case{0, std::int64_t{3650} * 86400, false}}) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.back) + " s back");
    const std::int64_t ahead = std::int64_t{Max - c.lives} * R;
    WriteStoreFile({{"LifeCountv1", c.lives},
                    {"LifeTimev1", std::to_string(kStart + ahead)},
                    {"ShowLevelv1", 50}});
    if (c.whileRunning) {
      EXPECT_EQ(Data().GetLifeCount(), c.lives);
      engine_->clock().SetFixed(kStart - c.back);
    } else {
      EndRun();
      StartRun(kStart - c.back);
    }
    host::LogCapture log;
    EXPECT_EQ(Data().GetLifeCount(), c.lives);
    EXPECT_EQ(Data().GetLifeTimeSharp(), c.lives == Max ? 0 : R);
    EXPECT_EQ(FullAt(), Now() + ahead);
    EXPECT_TRUE(log.Contains("brought forward"));
    // The lives come back on time from there, and a level start still costs one.
    Advance(R);
    EXPECT_EQ(Data().GetLifeCount(), std::min(c.lives + 1, Max));
    Data().CostLife();
    EXPECT_EQ(Data().GetLifeCount(), c.lives);
  }
}

// Unlimited lives granted for a while never last longer than that grant
// because the clock went back.
TEST_F(LivesTest, AClockSetBackDoesNotLengthenUnlimitedLives) {
  for (std::int64_t back : {std::int64_t{60}, std::int64_t{86400}, std::int64_t{3650} * 86400}) {
    SCOPED_TRACE(back);
    WriteStoreFile({{"ShowLevelv1", 50}});
    Data().SetUnLimitTimeSpan(600);
    Advance(100);
    Restart(-back);
    host::LogCapture log;
    EXPECT_EQ(Data().GetUnLimitTimeSpan(), back > 500 ? 600 : 500 + back);
    Advance(600);
    EXPECT_LE(Data().GetUnLimitTimeSpan(), 0);
  }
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
                        Case{"9223372036854775807", 1}, Case{"4611686018427387904", 1}}) {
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
    if (c.lives == 1) {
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
