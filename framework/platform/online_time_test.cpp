/*
 * Drives the engine's clock by hand and checks the play-time events that a recording facade
 * collects. The fixture starts the facade and empties its event list, so each test sees just what
 * follows start-up. ReportedTime checks an event's name and parameters and hands back its time.
 */
#include "framework/platform/online_time.h"

#include <gtest/gtest.h>

#include "framework/platform/ab_test_manager.h"
#include "framework/platform/testing/platform_test_support.h"

namespace {

using platform_testing::RecordingFacade;

// Parameters are read by position, so their order is part of what the tests hold fixed.
float ReportedTime(const std::pair<std::string, AnalyticsParams>& event) {
  EXPECT_EQ(event.first, "Event_GameRunTime");
  EXPECT_EQ(event.second.size(), 3u);
  EXPECT_EQ(event.second[1].first, "AppTag");
  EXPECT_EQ(event.second[2].first, "ABT");
  return std::get<float>(event.second[0].second);
}

class OnlineTimeTest : public ::testing::Test {
 protected:
  OnlineTimeTest() {
    // Stored before the facade starts; the first test expects it back as AppTag.
    engine_.prefs().SetString("app_tag", "en_gp");
    app_ = platform_testing::StartFacade();
    app_->events.clear();  // the start-up's device information
  }
  host::Engine engine_;
  RecordingFacade* app_ = nullptr;
};

TEST_F(OnlineTimeTest, ReportsEveryThirtySeconds) {
  // 29.5 s stays short of the interval; one second more makes 30.5 and holds exactly one report.
  engine_.RunFor(29.5f);
  EXPECT_TRUE(app_->events.empty());
  engine_.RunFor(1);
  ASSERT_EQ(app_->events.size(), 1u);
  EXPECT_NEAR(ReportedTime(app_->events[0]), 30, 0.05);
  EXPECT_EQ(app_->events[0].second[1].second, NativeValue(std::string("en_gp")));
  EXPECT_EQ(app_->events[0].second[2].second, NativeValue(ABTestManager::abtValue()));
  engine_.RunFor(30);
  ASSERT_EQ(app_->events.size(), 2u);
  EXPECT_NEAR(ReportedTime(app_->events[1]), 30, 0.05);
}

TEST_F(OnlineTimeTest, TimeWithoutFocusIsNotCounted) {
  engine_.RunFor(20);
  engine_.SetFocus(false);
  ASSERT_EQ(app_->events.size(), 1u);
  EXPECT_NEAR(ReportedTime(app_->events[0]), 20, 0.05);
  engine_.Step(60);  // a minute in the background
  engine_.SetFocus(true);
  engine_.Step(0.5f);
  engine_.Step(0.5f);
  engine_.SetFocus(false);
  // The regular report may fall due in between; together they hold the one
  // focused second only.
  float counted = 0;
  // Starts at 1 because event 0 is the 20-second report checked above.
  for (std::size_t i = 1; i < app_->events.size(); ++i) counted += ReportedTime(app_->events[i]);
  EXPECT_NEAR(counted, 1, 0.05);

  engine_.SetFocus(true);
  engine_.Step(2);
  // Shutting down has to bring a last report, here of the 2 s since focus came back.
  engine_.Shutdown();
  EXPECT_NEAR(ReportedTime(app_->events.back()), 2, 0.05);
}

}  // namespace
