// The overlays of a level's start: a special level's title after the goal
// banner, and the tile guide that closes on its button or by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "framework/nubo_utils.h"
#include "host/engine.h"
#include "host/event_log.h"
#include "host/ui/button.h"
#include "puzzle/testing/puzzle_fixture.h"
#include "puzzle/ui_tiles_guide.h"

namespace {

class BannerTest : public puzzle_testing::PuzzleRun {
 protected:
  void SetUp() override {
    PuzzleRun::SetUp();
    listener_ = engine().events().Listen([this](const host::HostEvent& e) {
      if (e.kind == "popup" && e.name == "UITilesGuide") guideShown.push_back(e.params["shown"]);
    });
  }
  void TearDown() override {
    engine().events().Unlisten(listener_);
    PuzzleRun::TearDown();
  }
  std::vector<bool> guideShown;
  int listener_ = 0;
};

TEST_F(BannerTest, ASpecialLevelsTitleFollowsTheBannerAndGoesWhenPlayStarts) {
  auto* level = EnterLevel(7);
  ASSERT_NE(level, nullptr);
  auto title = [level] {
    return NuboUtils::FindGameObjectByNameInAllChildren(level->ccUIPop(), "UITooltilesTitle");
  };
  // The banner slides in (0.5 s), stays (1 s) and slides out (0.5 s).
  engine().RunFor(1.9f);
  EXPECT_EQ(title(), nullptr);
  engine().RunFor(0.3f);
  ASSERT_NE(title(), nullptr);
  EXPECT_FALSE(level->IsGameStart);
  EXPECT_TRUE(level->ccGameMaskPoint()->activeSelf());
  // Play starts 4 s after the banner came; the title is gone with it.
  engine().RunFor(2.0f);
  EXPECT_TRUE(level->IsGameStart);
  EXPECT_FALSE(level->ccGameMaskPoint()->activeSelf());
  engine().RunFor(0.1f);
  EXPECT_EQ(title(), nullptr);
}

TEST_F(BannerTest, TheBannerSlidOutShowsNothingWhileItWaitsToGo) {
  auto* level = EnterLevel(3);
  ASSERT_NE(level, nullptr);
  auto banner = [level] {
    return NuboUtils::FindGameObjectByNameInAllChildren(level->ccUIPop(), "TaskPanel");
  };
  engine().RunFor(1.0f);  // in view
  ASSERT_NE(banner(), nullptr);
  auto shownParts = [&] {
    int shown = 0;
    for (const auto& part : banner()->children()) shown += part->activeSelf() ? 1 : 0;
    return shown;
  };
  EXPECT_GT(shownParts(), 0);
  engine().RunFor(1.2f);  // slid out, gone 2 s later
  ASSERT_NE(banner(), nullptr);
  EXPECT_EQ(shownParts(), 0);
  engine().RunFor(2.1f);
  EXPECT_EQ(banner(), nullptr);
}

TEST_F(BannerTest, TheTileGuideClosedByItsButtonStaysClosedAndUnmarked) {
  auto* guide = UITilesGuide::Create();
  ASSERT_NE(guide, nullptr);
  guide->UIAppear();
  engine().RunFor(1);
  auto* close = NuboUtils::FindComponent<host::ui::Button>(guide->gameObject(), "ButtonClose");
  ASSERT_NE(close, nullptr);
  close->Press();
  engine().RunFor(0.6f);
  EXPECT_FALSE(guide->gameObject()->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI.IsOpen(guide));
  // Past the self-close of the showing: nothing more happens to the guide.
  engine().RunFor(5);
  EXPECT_EQ(guideShown, (std::vector<bool>{true, false}));
  // Shown again and left alone, it closes by itself after its 5 s.
  guide->UIAppear();
  engine().RunFor(5.2f);
  EXPECT_TRUE(guide->gameObject()->activeSelf());
  engine().RunFor(0.5f);
  EXPECT_FALSE(guide->gameObject()->activeSelf());
  EXPECT_EQ(guideShown, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
