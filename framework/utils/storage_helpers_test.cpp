// Helpers that keep their state in the engine: the key counter, the time
// stamps and the random points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "framework/utils/key_helper.h"
#include "framework/utils/kivo_helper.h"
#include "host/engine.h"
#include "host/testing/test_support.h"

namespace {

// The cap applies to the stored value and not just to what is read: 7 is saved as 3, and adding to
// 3 leaves 3.
TEST(KeyHelperTest, CountIsCappedAtThreeAndSaved) {
  host::testing::TempDir dir;
  host::Engine engine({.dataDir = dir.path()});
  EXPECT_EQ(0, KeyHelper::GetCount());
  KeyHelper::AddCount();
  EXPECT_EQ(1, KeyHelper::GetCount());
  EXPECT_FALSE(engine.prefs().dirty());  // saved at once

  KeyHelper::SetCount(7);
  EXPECT_EQ(3, engine.prefs().GetInt("BoxKeyCount"));
  KeyHelper::AddCount();
  EXPECT_EQ(3, KeyHelper::GetCount());
  // There is no lower limit, so a negative count is kept as it is.
  KeyHelper::SetCount(-2);
  EXPECT_EQ(-2, KeyHelper::GetCount());
}

// No engine is created here, so the counter has no preferences to read and throws instead of
// returning 0.
TEST(KeyHelperTest, NeedsARunningEngine) {
  EXPECT_THROW(KeyHelper::GetCount(), std::logic_error);
}

// Runs a test body in a given time zone and restores the previous one.
class TimeZone {
 public:
  // The old value is copied into a string before setenv, which may invalidate the pointer from
  // getenv. tzset then makes the C library take up the new zone.
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", previous_.c_str(), 1);
    tzset();
  }

 private:
  // Empty means there is nothing to restore, and the destructor then unsets the variable.
  std::string previous_;
};

TEST(KivoHelperTimeTest, StampsAreLocalTicksSinceYearOne) {
  TimeZone utc("UTC0");
  // Epoch second 0 gives the ticks from year one to 1970. A second is 10,000,000 ticks, so one day
  // adds 864,000,000,000.
  EXPECT_EQ(621355968000000000, KivoHelper::LocalTicks(0));
  EXPECT_EQ(621355968000000000 + 86400ll * 10000000, KivoHelper::LocalTicks(86400));
  // POSIX zone offsets count westwards, so -2 lies east of UTC and adds 7200 seconds of ticks. The
  // two zones are undone in reverse order, which brings back the original one.
  TimeZone east("XYZ-2");  // two hours ahead of UTC
  EXPECT_EQ(621355968000000000 + 7200ll * 10000000, KivoHelper::LocalTicks(0));

  host::Engine engine;
  // A fixed clock makes the saved stamp predictable; it is stored as decimal text.
  engine.clock().SetFixed(1000);
  KivoHelper::SetNowTime("stamp");
  EXPECT_EQ(std::to_string(KivoHelper::LocalTicks(1000)), engine.prefs().GetString("stamp"));
}

// The wait is zero without a stamp and 18 hours once one is set. After one hour 17 remain, and one
// second past the end gives zero, not a negative time.
TEST(KivoHelperTimeTest, SpinTime) {
  host::Engine engine;
  engine.clock().SetFixed(1700000000);
  EXPECT_EQ(KivoHelper::Ticks::zero(), KivoHelper::GetSpinTime());
  KivoHelper::SetNextSpinTime();
  EXPECT_TRUE(engine.prefs().HasKey("NextSpinTime"));
  EXPECT_EQ(std::chrono::hours(18), KivoHelper::GetSpinTime());
  engine.clock().Advance(3600);
  EXPECT_EQ(std::chrono::hours(17), KivoHelper::GetSpinTime());
  engine.clock().Advance(17 * 3600 + 1);
  EXPECT_EQ(KivoHelper::Ticks::zero(), KivoHelper::GetSpinTime());
}

// A missing stamp counts as already passed, with 0 seconds elapsed.
TEST(KivoHelperTimeTest, OneTimeStamps) {
  host::Engine engine;
  engine.clock().SetFixed(1700000000);
  EXPECT_TRUE(KivoHelper::GetOneTime("offer"));
  EXPECT_TRUE(KivoHelper::GetTimeIsOut("offer", 100));
  EXPECT_EQ(0, KivoHelper::GetOneTimeInt("offer"));

  KivoHelper::SetOneTime("offer", 60);
  EXPECT_FALSE(KivoHelper::GetOneTime("offer"));
  // The result is now minus the stamp, so a stamp 60 seconds ahead gives -60.
  EXPECT_EQ(-60, KivoHelper::GetOneTimeInt("offer"));
  engine.clock().Advance(60);
  EXPECT_TRUE(KivoHelper::GetOneTime("offer"));  // not after now
  EXPECT_EQ(0, KivoHelper::GetOneTimeInt("offer"));

  KivoHelper::SetNowTime("seen");
  EXPECT_FALSE(KivoHelper::GetTimeIsOut("seen", 30));
  engine.clock().Advance(29);
  EXPECT_FALSE(KivoHelper::GetTimeIsOut("seen", 30));
  // The limit is inclusive: 29 seconds are not enough for 30, but exactly 30 are.
  engine.clock().Advance(1);
  EXPECT_TRUE(KivoHelper::GetTimeIsOut("seen", 30));
  EXPECT_EQ(30, KivoHelper::GetOneTimeInt("seen"));
}

TEST(KivoHelperTimeTest, WatchAdsTime) {
  host::Engine engine;
  engine.clock().SetFixed(1700000000);
  EXPECT_EQ(0, KivoHelper::GetWatchAdsEndTime());
  KivoHelper::SetWatchAdsBeginTime();
  EXPECT_EQ(0, KivoHelper::GetWatchAdsEndTime());  // not before now
  engine.clock().Advance(45);
  EXPECT_EQ(45, KivoHelper::GetWatchAdsEndTime());
  // The difference would be -100,000,000 seconds here, and it is reported as 0.
  engine.clock().SetFixed(1600000000);  // the clock went back
  EXPECT_EQ(0, KivoHelper::GetWatchAdsEndTime());
}

// Unlike a missing stamp, an unreadable one throws, and the stored text stays as it was.
TEST(KivoHelperTimeTest, MalformedStampsAreErrors) {
  host::Engine engine;
  engine.prefs().SetString("bad", "yesterday");
  EXPECT_THROW(KivoHelper::GetOneTime("bad"), std::invalid_argument);
  EXPECT_THROW(KivoHelper::GetOneTimeInt("bad"), std::invalid_argument);
  EXPECT_EQ("yesterday", engine.prefs().GetString("bad"));
}

// The arguments after the centre are the outer and the inner radius; the height is that of the
// centre.
TEST(KivoHelperRandomTest, FlatRandomPointsLieOnTheRing) {
  host::Engine engine;
  const host::Vec3 centre{1, 5, -2};
  for (int i = 0; i < 200; ++i) {
    host::Vec3 p = KivoHelper::GetYFlatRandomVector3(centre, 3, 2);
    EXPECT_FLOAT_EQ(5, p.y);
    const float r = std::hypot(p.x - centre.x, p.z - centre.z);
    // The margin allows for float rounding at the edges of the ring.
    EXPECT_GE(r, 2 - 1e-4f);
    EXPECT_LE(r, 3 + 1e-4f);
  }
  host::Random a(7), b(7);
  host::Vec3 first = KivoHelper::GetYFlatRandomVector3(a, centre, 3, 2);
  host::Vec3 second = KivoHelper::GetYFlatRandomVector3(b, centre, 3, 2);
  EXPECT_EQ(first, second);  // the same seed gives the same point
}

}  // namespace
