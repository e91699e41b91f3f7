/*
 * Checks the group draw, the archive that backs it and the texts built from it. The tests write
 * archive keys directly to play the part of an earlier run, then call SetWithWeights and compare
 * Get with what the archive holds. One test adds a recording facade to supply the version behind
 * the default name.
 */
#include "framework/platform/ab_test_manager.h"

#include <gtest/gtest.h>

#include "framework/archive.h"
#include "framework/platform/testing/platform_test_support.h"
#include "host/log.h"

namespace {

class ABTestTest : public ::testing::Test {
 protected:
  host::Engine engine_;
};

TEST_F(ABTestTest, WeightsGiveTheirShares) {
  std::vector<int> hits(3);
  const int runs = 6000;
  for (int i = 0; i < runs; ++i) {
    // Without this the first draw would be kept from the archive and all 6000 rounds would land in
    // one group.
    Archive::DeleteKey("abtest_t");
    ABTestManager::SetWithWeights("t", {40, 30, 30});
    ++hits[static_cast<std::size_t>(ABTestManager::Get("t"))];
  }
  // The spread of a share over 6000 draws is about 0.006, so a margin of 0.03 leaves chance
  // failures very rare.
  EXPECT_NEAR(hits[0] / double(runs), 0.4, 0.03);
  EXPECT_NEAR(hits[1] / double(runs), 0.3, 0.03);
  EXPECT_NEAR(hits[2] / double(runs), 0.3, 0.03);
  EXPECT_EQ(Archive::GetInt("abtest_t", -1), ABTestManager::Get("t"));
}

TEST_F(ABTestTest, AStoredGroupIsKeptOnlyWhileItIsAGroup) {
  Archive::SetInt("abtest_t", 2);
  ABTestManager::SetWithWeights("t", {40, 30, 30});
  EXPECT_EQ(ABTestManager::Get("t"), 2);

  // Group 5 does not exist among three weights, as after a test lost variants, so a new group is
  // drawn and replaces the stored one.
  Archive::SetInt("abtest_t", 5);
  ABTestManager::SetWithWeights("t", {40, 30, 30});
  EXPECT_LT(ABTestManager::Get("t"), 3);
  EXPECT_EQ(Archive::GetInt("abtest_t"), ABTestManager::Get("t"));

  // Zero weights leave no group to draw: the group past the last one.
  ABTestManager::SetWithWeights("zero", {0, 0});
  EXPECT_EQ(ABTestManager::Get("zero"), 2);
  ABTestManager::SetWithWeights("none", {});
  EXPECT_EQ(ABTestManager::Get("none"), 0);
  ABTestManager::Set("even", 1);
  EXPECT_EQ(ABTestManager::Get("even"), 0);
  EXPECT_EQ(ABTestManager::Get("never"), 0);
}

TEST_F(ABTestTest, DefaultTestFollowsTheAppVersion) {
  auto facade = std::make_unique<platform_testing::RecordingFacade>();
  facade->settings.configServiceUrl = platform_testing::kNowhere;
  facade->settings.version = "1.2.0";
  host::GameObject::Create("app")->AddComponent(std::move(facade));
  EXPECT_EQ(ABTestManager::autoName(), "v1.2.0");

  Archive::SetInt("abtest_v1.2.0", 1);
  ABTestManager::SetWithWeights({40, 30, 30});
  EXPECT_EQ(ABTestManager::abtValue(), "v1.2.0.1");
  EXPECT_EQ(ABTestManager::ToString(), "v1.2.0-1");

  // Fixed holds for this run only.
  ABTestManager::Fixed(2);
  // The map now says 2 while the archive still says 1, which is why the draw after Reset returns
  // to 1.
  EXPECT_EQ(ABTestManager::abtValue(), "v1.2.0.2");
  EXPECT_EQ(Archive::GetInt("abtest_v1.2.0"), 1);
  ABTestManager::Reset();  // a restart
  ABTestManager::SetWithWeights({40, 30, 30});
  EXPECT_EQ(ABTestManager::abtValue(), "v1.2.0.1");

  ABTestManager::Fixed("other", 3);
  // The map is ordered by name, so "other" precedes "v1.2.0" although it was added later.
  EXPECT_EQ(ABTestManager::ToString(), "other-3,v1.2.0-1");

  host::LogCapture log;
  ABTestManager::Log("group");
  EXPECT_TRUE(log.Contains("<color=#FFFF00>group</color>"));
}

}  // namespace
