// The pre-level popup over a level: one press of Play starts one level,
// unlimited-life time counts as lives, and the tool stocks shown are those of
// the showing.
#include <gtest/gtest.h>

#include <ctime>

#include "core/save/player_data.h"
#include "core/save/save_store.h"
#include "framework/nubo_utils.h"
#include "framework/scenes/loading_scene.h"
#include "host/engine.h"
#include "host/event_log.h"
#include "host/log.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/task_icon.h"
#include "puzzle/testing/puzzle_fixture.h"
#include "puzzle/ui_game.h"
#include "results/ui_life.h"

namespace {

class UIGameTest : public puzzle_testing::PuzzleRun {
 protected:
  void SetUp() override {
    PuzzleRun::SetUp();
    listener_ = engine().events().Listen([this](const host::HostEvent& e) {
      if (e.kind == "analytics") sent.push_back(e);
    });
  }
  void TearDown() override {
    engine().events().Unlisten(listener_);
    PuzzleRun::TearDown();
  }
  UIGame* Open() {
    auto* popup = UIGame::Create(scene->ccUIPopTransform());
    EXPECT_NE(popup, nullptr);
    popup->IsGame = true;
    popup->InType = "gameLose";
    popup->UIAppear();
    engine().Step();
    return popup;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : sent) n += e.name == name;
    return n;
  }
  std::vector<host::HostEvent> sent;
  int listener_ = 0;
};

TEST_F(UIGameTest, ADoubleTapOnPlayStartsOneLevel) {
  auto* popup = Open();
  auto* play = popup->ccButtonPlay_Button();
  play->Press();
  play->Press();
  EXPECT_EQ(Count("zq_end_lev"), 1);
  EXPECT_EQ(Count("zq_start_lev"), 1);
  EXPECT_TRUE(LoadingScene::Loading);
}

TEST_F(UIGameTest, UnlimitedLifeTimeWithNoHeartLeftStillPlays) {
  SaveStore::SetInt("LifeCount", 0);
  SaveStore::SetTime("LifeTime", std::time(nullptr) + 5 * 1800);
  PlayerData::Instance().SetUnLimitTimeSpan(600);
  auto* popup = Open();
  popup->ccButtonPlay_Button()->Press();
  EXPECT_EQ(Count("zq_start_lev"), 1);
  EXPECT_FALSE(UILife::Instance.get());
}

TEST_F(UIGameTest, ToolStocksAreRedrawnAtEveryShowing) {
  auto* popup = Open();
  const std::string before = popup->ccTool1Text_Text()->text();
  PlayerData::Instance().AddUndoTool(2);
  EXPECT_EQ(popup->ccTool1Text_Text()->text(), before);
  popup->UIAppear();
  EXPECT_EQ(popup->ccTool1Text_Text()->text(), std::to_string(std::stoi(before) + 2));
}

// Over a level the popup offers the level again after a loss, and says so;
// opened to start a level it does not.
TEST_F(UIGameTest, TheRetryMarkShowsOnlyOverALevel) {
  auto* popup = Open();
  auto* mark = NuboUtils::FindGameObjectByNameInAllChildren(popup->gameObject(), "RetryMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeInHierarchy());
  popup->IsGame = false;
  popup->UIAppear();
  EXPECT_FALSE(mark->activeSelf());
}

// Goal kinds that have no face of their own in the level's tile set: "0", a
// kind drawn at random (level 8), shows the question tile; 99, the special
// kind (level 101), shows the special face, as the board does.
class UIGameGoalIcon : public UIGameTest,
                       public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(UIGameGoalIcon, AGoalWithoutAFaceOfItsKindShowsItsOwnIcon) {
  auto [level, firstIcon] = GetParam();
  SaveStore::SetInt("Level", level);
  host::LogCapture log;
  auto* popup = Open();
  ASSERT_FALSE(popup->TaskIconList.empty());
  auto* icon = popup->TaskIconList.front();
  ASSERT_TRUE(icon && icon->Image_Icon && icon->Image_Icon->sprite());
  EXPECT_EQ(icon->Image_Icon->sprite()->name, firstIcon);
  EXPECT_FALSE(log.ContainsError("not in atlas"));
}

INSTANTIATE_TEST_SUITE_P(RandomAndSpecial, UIGameGoalIcon,
                         ::testing::Values(std::pair{8, UIGame::kRandomKindIcon},
                                           std::pair{101, ItemIconView::kSpecialFace}));

}  // namespace
