/*
 * Launches bursts between two differently placed subtrees and inspects the ResFly component on
 * each icon for its path and flight time. The checks depend on engine time: icons are counted
 * while the burst is still launching, and again after the longest possible flight.
 */
#include "core/ui/icon_burst.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/app/testing/core_test_support.h"
#include "core/ui/res_fly.h"

namespace {

using host::Vec3;

class IconBurstTest : public core_testing::CoreRun {
 protected:
  // The counter's world position is (-300 + 20, 400 + 30) = (-280, 430). In the space, moved by
  // (100, -50) and scaled by 2, that is (-190, 240), so a landing point taken over without
  // conversion would miss clearly.
  IconBurstTest() {
    StartApp();
    ServeTemplate("UI/Prefabs/TestIconFly", host::Json{{"name", "TestIconFly"}});
    // The flight space and the counter lie in different subtrees, moved and
    // scaled differently.
    space = host::GameObject::Create("Space");
    space->transform().SetLocalPosition({100, -50, 0});
    space->transform().SetLocalScale({2, 2, 1});
    auto* bar = host::GameObject::Create("Bar");
    bar->transform().SetLocalPosition({-300, 400, 0});
    counter = host::GameObject::Create("Counter", bar);
    counter->transform().SetLocalPosition({20, 30, 0});
  }

  // Goes through the direct children of the space; the carrier is one of them but has no ResFly,
  // so it is not counted.
  std::vector<ResFly*> Icons() const {
    std::vector<ResFly*> out;
    for (const auto& c : space->children())
      if (auto* fly = c->GetComponent<ResFly>()) out.push_back(fly);
    return out;
  }

  IconBurst* Launch(int count) {
    return IconBurst::Launch({"UI/Prefabs/TestIconFly",
                              &space->transform(),
                              {5, 6, 0},
                              &counter->transform(),
                              count,
                              false});
  }

  host::GameObject* space = nullptr;
  host::GameObject* counter = nullptr;
};

TEST_F(IconBurstTest, IconsLeaveOneEveryTwentiethOfASecondAndLandOnTheCounter) {
  ASSERT_NE(Launch(5), nullptr);
  EXPECT_EQ(Icons().size(), 1u);  // the first at once
  // Icons leave at 0, 0.05 and 0.10 s, which makes 3 by 0.11 s. The fifth leaves at 0.20 s, and as
  // no flight is shorter than 1.5 s, all five are still there at 0.31 s.
  engine().RunFor(0.11f);
  EXPECT_EQ(Icons().size(), 3u);
  engine().RunFor(0.2f);
  auto icons = Icons();
  ASSERT_EQ(icons.size(), 5u);
  const Vec3 counterWorld = counter->transform().position();
  for (auto* fly : icons) {
    EXPECT_EQ(fly->StartPoint, Vec3(5, 6, 0));
    // EndPoint is local to the space, so it is taken back to world coordinates before it is
    // compared with the counter.
    const Vec3 landing = space->transform().TransformPoint(fly->EndPoint);
    EXPECT_NEAR(landing.x, counterWorld.x, 1e-3);
    EXPECT_NEAR(landing.y, counterWorld.y, 1e-3);
    // Subtracting the start leaves the random offset alone, which must be a whole number within
    // the half-open ranges.
    const Vec3 bend = fly->MiddlePos - fly->StartPoint;
    EXPECT_TRUE(bend.x >= -230 && bend.x < 230 && bend.x == std::floor(bend.x)) << bend.x;
    EXPECT_TRUE(bend.y >= -530 && bend.y < 230 && bend.y == std::floor(bend.y)) << bend.y;
    EXPECT_TRUE(fly->TotalTime >= 1.5f && fly->TotalTime <= 2.5f) << fly->TotalTime;
  }
  // The last icon leaves at 0.20 s and flies at most 2.5 s, so by 3.31 s every icon has landed and
  // gone.
  engine().RunFor(3);
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(space->Find("IconBurst"), nullptr);  // the carrier went too
}

TEST_F(IconBurstTest, AMovingCounterIsMeasuredAsEachIconLeavesAndAGoneOneKeepsItsLastPoint) {
  // The first icon is measured inside Launch, before the counter moves. The second leaves at 0.05
  // s and sees the move, 100 in the world and 50 in the space; the third leaves at 0.10 s, after
  // the counter is destroyed, and reuses the second's point.
  Launch(3);
  counter->transform().SetLocalPosition({120, 30, 0});
  engine().RunFor(0.06f);
  host::GameObject::Destroy(counter);
  engine().RunFor(0.1f);
  auto icons = Icons();
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_NE(icons[0]->EndPoint, icons[1]->EndPoint);
  EXPECT_EQ(icons[1]->EndPoint, icons[2]->EndPoint);
}

// Both refusals return null: a count of 0 with a valid space, and a count of 3 without one.
TEST_F(IconBurstTest, NothingToFlyOrNowhereToFlyStartsNothing) {
  EXPECT_EQ(Launch(0), nullptr);
  EXPECT_EQ(IconBurst::Launch({"UI/Prefabs/TestIconFly", nullptr, {}, nullptr, 3, false}), nullptr);
  EXPECT_TRUE(Icons().empty());
}

}  // namespace
