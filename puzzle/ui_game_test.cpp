// The pre-level popup over a level: one press of Play starts one level,
// unlimited-life time counts as lives, and the tool stocks shown are those of
// the showing.
#include <gtest/gtest.h>

#include <ctime>

#include "core/save/player_data.h"
#include "core/save/save_store.h"
#include "framework/scenes/loading_scene.h"
#include "host/engine.h"
#include "host/event_log.h"
#include "host/ui/text.h"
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

}  // namespace
