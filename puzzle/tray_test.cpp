// The tray, the per-frame elimination, goals, the win and loss tests and stages.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/event_log.h"

#include "host/ui/image.h"
#include "host/ui/ui_driver.h"
#include "puzzle/solver/board_solver.h"
#include "puzzle/solver/puzzle_autoplay.h"
#include "puzzle/task_icon_model.h"
#include "puzzle/testing/puzzle_fixture.h"

using namespace puzzle_testing;

namespace {

// Drives the tray by taps, checking the model's order straight after them and the views' places
// after settling. Tray slots are 108 apart, starting at x 0.
class TrayTest : public PuzzleRun {
 protected:
  // Taps the free tiles of these kinds in turn, all in one frame.
  void TapKinds(std::initializer_list<int> kinds) {
    // Takes the first free tile of the kind in board order. The search starts again for each tap,
    // since a tapped tile is no longer on the board.
    for (int k : kinds) {
      ItemIconView* pick = nullptr;
      for (auto* v : scene->BoardTiles())
        if (!pick && v->Type == k && v->IsSetIcon) pick = v;
      ASSERT_NE(pick, nullptr) << "no free tile of kind " << k;
      pick->ItemMove();
    }
  }
  // Local x of the tray's views in tray order, so a tile in the wrong slot and one still on its
  // way both show up.
  std::vector<float> TrayXs() const {
    std::vector<float> out;
    for (auto* v : scene->TrayTiles())
      out.push_back(v->gameObject()->transform().localPosition().x);
    return out;
  }
};

// In the last case the first four taps give 1 2 3 4; the next 3 goes in behind the 3, giving 1 2 3
// 3 4, and the final 1 behind the first, giving 1 1 2 3 3 4. No case reaches three alike, so
// settling removes nothing.
TEST_F(TrayTest, ATileGoesAfterTheLastOfItsKind) {
  struct Case {
    std::initializer_list<int> taps;
    std::vector<int> tray;
  } cases[] = {
      {{1, 2, 1}, {1, 1, 2}},
      {{1, 2, 3, 2}, {1, 2, 2, 3}},
      {{3, 2, 1}, {3, 2, 1}},
      {{1, 2, 3, 4, 3, 1}, {1, 1, 2, 3, 3, 4}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4})})));
    TapKinds(c.taps);
    EXPECT_EQ(TrayKinds(), c.tray);
    // Checked while the tiles still fly: views must already agree with the model on kind, even
    // though they are not in place yet.
    ExpectViewsMatchTheModel();
    Settle();
    std::vector<float> xs;
    for (std::size_t i = 0; i < c.tray.size(); ++i) xs.push_back(108.0f * i);
    EXPECT_EQ(TrayXs(), xs);
  }
}

// The third 1 takes the seventh and last slot, but the triple it makes is about to free three, so
// a full tray alone is not a loss. The four singles then move from slots 3 to 6 down to 0 to 3.
TEST_F(TrayTest, ThirdAlikeIntoASixTileTrayIsNoLossAndTheRestSlideBack) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5})})));
  TapKinds({1, 1, 2, 3, 4, 5});
  Settle();
  TapKinds({1});
  EXPECT_EQ(TrayKinds(), (std::vector<int>{1, 1, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(scene->IsGameOver);
  Settle();
  EXPECT_EQ(TrayKinds(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(TrayXs(), (std::vector<float>{0, 108, 216, 324}));
}

// Eight kinds allow eight singles with no triple. Without the extra slot the seventh ends the
// level; with it the seventh still fits and the eighth ends it.
TEST_F(TrayTest, SevenSinglesLoseAndTheExtraSlotTakesOneMore) {
  for (int extra : {0, 1}) {
    ASSERT_TRUE(Load(
        Board({Row({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8})})));
    scene->AddTileNumber = extra;
    TapKinds({1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(scene->IsGameOver);
    TapKinds({7});
    EXPECT_EQ(scene->IsGameOver, extra == 0);
    if (extra == 1) {
      TapKinds({8});
      EXPECT_TRUE(scene->IsGameOver);
    }
    // A loss is -1 and a win is 1.
    EXPECT_EQ(scene->LevelResult, -1);
    // Taps after the end do nothing.
    auto before = TrayKinds();
    for (auto* v : Layer(1))
      if (v->IsSetIcon) v->ItemMove();
    EXPECT_EQ(TrayKinds(), before);
  }
}

// The mask belongs to the flight as well: the kind appears only on landing, together with the
// small burst. The triple's own effect has to appear and later clean up after itself, so that
// clones do not pile up under the tiles' node.
TEST_F(TrayTest, AQuestionTileShowsItsKindOnArrivalAndATripleLeavesItsEffects) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1})})));
  auto* v = Layer(1).front();
  v->ShowMask = true;
  v->ShowMaskIcon();
  TapKinds({1});
  EXPECT_TRUE(v->ShowMask);  // still flying
  Settle(0.2f);
  EXPECT_FALSE(v->ShowMask);
  EXPECT_EQ(v->Image_Icon->sprite()->name, "tile_season01_1");
  EXPECT_NE(NuboUtils::FindGameObjectByNameInAllChildren(scene->ccTilesTransform(), "smallboom"),
            nullptr);
  TapKinds({1, 1});
  Settle(0.3f);
  EXPECT_NE(NuboUtils::FindGameObjectByNameInAllChildren(scene->ccTilesTransform(), "kill"),
            nullptr);
  Settle(1.5f);
  EXPECT_EQ(NuboUtils::FindGameObjectByNameInAllChildren(scene->ccTilesTransform(), "kill"),
            nullptr);
  Settle(3.5f);  // the meteor's clone goes 4 s after it lands
  EXPECT_EQ(scene->ccTilesTransform()->childCount(), 1);  // the meteor template alone
}

// Three alike are not removed while they are in the air, so a fourth may join them. When they
// land, three go and one is left, not all four.
TEST_F(TrayTest, AFourthAlikeWhileThreeFlyStays) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 1, 1, 1})})));
  TapKinds({1, 1, 1, 1});
  EXPECT_EQ(TrayKinds().size(), 4u);
  // Called directly, without a frame, so that no tile can land before the check.
  scene->RemoveFromEliminateList();  // still flying: nothing goes
  EXPECT_EQ(TrayKinds().size(), 4u);
  Settle();
  EXPECT_EQ(TrayKinds(), (std::vector<int>{1}));
}

// Only the rightmost run is considered on each pass. A left run that is ready has to wait while
// the right one flies, and the two never go in the same frame.
TEST_F(TrayTest, TheRightmostRunGoesFirstAndWaitsForItsTiles) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2})})));
  TapKinds({2, 2, 2, 1, 1, 1});
  EXPECT_EQ(TrayKinds(), (std::vector<int>{2, 2, 2, 1, 1, 1}));
  // Both runs are complete; the index is the start of the right one, in slots 3 to 5.
  EXPECT_EQ(scene->GetSameTypeIndex(), 3);
  // The left run has landed; the right one still flies: nothing goes.
  for (int i = 0; i < 3; ++i) scene->TrayTiles()[static_cast<std::size_t>(i)]->IsMoving = false;
  // The left run has been marked as landed by hand, so only the flying right run holds this pass
  // back.
  scene->RemoveFromEliminateList();
  EXPECT_EQ(TrayKinds().size(), 6u);
  // One triple per frame, the rightmost first.
  while (TrayKinds().size() == 6u) engine().Step();
  EXPECT_EQ(TrayKinds(), (std::vector<int>{2, 2, 2}));
  // The left run is at rest by now, so a single further frame is enough to remove it.
  engine().Step();
  EXPECT_TRUE(TrayKinds().empty());
}

TEST_F(TrayTest, TripleGoalWinsBeforeTheBoardIsEmpty) {
  // The goal is counted in tiles: 6 means two triples, and the board holds three.
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2, 3, 3, 3})}), DesignedRow("6")));
  TapKinds({1, 1, 1});
  Settle();
  EXPECT_FALSE(scene->IsGameOver);
  TapKinds({2, 2, 2});
  Settle();
  EXPECT_EQ(scene->LevelResult, 1);
  EXPECT_EQ(scene->GetTotalRemain(), 3);
}

// The board is empty as soon as the third tile is tapped, yet the win has to wait until the triple
// has landed and been removed.
TEST_F(TrayTest, TheLastBoardTileWinsOnlyWhenItsTripleVanishes) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1})})));
  TapKinds({1, 1, 1});
  EXPECT_EQ(scene->GetTotalRemain(), 0);
  EXPECT_FALSE(scene->IsGameOver);
  Settle();
  EXPECT_EQ(scene->LevelResult, 1);
}

TEST_F(TrayTest, PerKindGoalCountsOnlyItsKind) {
  auto row = DesignedRow();
  // The row does not take its kinds from the board, so loading deals them over the twelve cells of
  // kind 0: six of kind 3 for the goal and other kinds for the rest.
  row->IsLvAppoint = false;
  row->TaskType = EnumTaskType::EliminateTypeAndCount;
  row->LevelTileNumber = 3;
  row->TargetTileList = "3";
  row->CountList = "6";
  row->CountCreateList = "6";
  ASSERT_TRUE(Load(Board({Row({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}), row));
  ASSERT_EQ(scene->TaskIconDic.size(), 1u);
  auto* icon = scene->TaskIconDic.at(3);
  int other = 0;
  // Any kind but 3 will do. It must not be 0, which would mean that the load dealt no kinds.
  for (auto* v : Layer(1))
    if (v->Type != 3) other = v->Type;
  ASSERT_NE(other, 0);
  TapKinds({other, other, other});
  Settle();
  EXPECT_EQ(icon->CurrentCount, 0);
  TapKinds({3, 3, 3});
  Settle();
  // Progress is counted in tiles, so one triple brings the goal of 6 to 3.
  EXPECT_EQ(icon->CurrentCount, 3);
  EXPECT_FALSE(scene->IsGameOver);
  TapKinds({3, 3, 3});
  Settle();
  EXPECT_TRUE(icon->CheckFinishTarget());
  EXPECT_EQ(scene->LevelResult, 1);
}

// Plays the current stage with the solver's taps until it is won.
void PlayStage(GameScene& scene, host::Engine& engine) {
  // Remembered because the scene may move on to the next stage in the middle of the plan.
  const int stage = scene.CurrentLevelProgress;
  // The plan lists tile ids in tap order and covers the stage as it stands now, so it has to be
  // made anew for every stage.
  auto plan = BoardSolver::Solve(PuzzleAutoplay::BoardOf(scene));
  ASSERT_TRUE(plan);
  for (int id : *plan) {
    ItemIconView* tile = nullptr;
    // Looked up on the board first, so that an id no longer there fails the check instead of
    // tapping a tile in the tray.
    if (scene.BoardModel().Find(id)) tile = scene.ViewOf(id);
    ASSERT_NE(tile, nullptr);
    tile->ItemMove();
    // Lets the tile land and a finished triple go before the next tap, which keeps the tray as the
    // plan expects it.
    engine.RunFor(0.4f);
    // A goal can be met before the plan runs out; the ids that are left belong to a board that is
    // finished.
    if (scene.CurrentLevelProgress != stage || scene.IsGameOver) return;
  }
}

// Each stage has its own goal in the list: one triple for the first, and 300 tiles for the others,
// which therefore end by being cleared.
TEST_F(TrayTest, SeriesLevelWalksEveryStageAndClearsTheLastOnes) {
  auto row = DesignedRow("3,300,300");
  row->IsSeriesLv = true;
  row->LevelName = "Levels/Level001,Levels/Level002,Levels/Level009";
  // LoadStageFile is called directly, without the fixture's Load, so the tiles of the level loaded
  // at wake have to be cleared here.
  scene->ClearStageTiles();
  ASSERT_TRUE(scene->LoadStageFile(row, 1));
  EXPECT_EQ(scene->TotalLevelProgress, 3);
  // Stage 1 is won at its first triple with tiles left on the board.
  PlayStage(*scene, engine());
  EXPECT_FALSE(scene->IsGameOver);
  // Gives the next board time to slide in and the tools time to come back.
  engine().RunFor(2);
  EXPECT_EQ(scene->CurrentLevelProgress, 2);
  EXPECT_TRUE(scene->TrayModel().Empty());
  // Only the new stage's tiles are left in the scene.
  int views =
      static_cast<int>(scene->gameObject()->GetComponentsInChildren<ItemIconView>(true).size());
  EXPECT_EQ(views, scene->GetTotalRemain());
  // and only their slots: those of the tiles the first stage took away went too.
  int slots = 0;
  // Slots are children of the layers and outlive a tile that moved to the tray, so they are
  // counted separately from the views.
  for (auto* layer : scene->TransLayerList) slots += layer->childCount();
  EXPECT_EQ(slots, scene->GetTotalRemain());
  for (auto* b : {scene->ccUndo_CustomButton(), scene->ccTips_CustomButton()})
    EXPECT_TRUE(b->enabled());
  PlayStage(*scene, engine());
  engine().RunFor(2);
  EXPECT_EQ(scene->CurrentLevelProgress, 3);
  PlayStage(*scene, engine());
  engine().RunFor(1);
  EXPECT_EQ(scene->LevelResult, 1);
}

TEST_F(TrayTest, ANextStageSlidesInWithTheToolsPauseAndTheExtraSlotOff) {
  auto row = DesignedRow("3,300");
  row->IsSeriesLv = true;
  row->LevelName = "Levels/Level001,Levels/Level002";
  scene->ClearStageTiles();
  ASSERT_TRUE(scene->LoadStageFile(row, 1));
  auto* add = scene->ccAddButton_Button();
  ASSERT_NE(add, nullptr);
  ASSERT_TRUE(add->interactable());
  PlayStage(*scene, engine());
  // The stage number changes at the win, before the old board has left.
  ASSERT_EQ(scene->CurrentLevelProgress, 2);
  // Reads the five controls afresh on each call, in a fixed order: four tool and pause buttons,
  // then the extra slot, which is judged by whether it can be pressed.
  auto on = [&] {
    std::vector<bool> out;
    for (auto* b : {scene->ccRemapTripleTown_CustomButton(), scene->ccUndo_CustomButton(),
                    scene->ccTips_CustomButton(), scene->ccPause_CustomButton()})
      out.push_back(b->enabled());
    out.push_back(add->interactable());
    return out;
  };
  const std::vector<bool> none(5, false), all(5, true);
  EXPECT_EQ(on(), none);  // the old board is still there
  // Still off to the right after 0.6 s, so the controls have to stay off during the slide as well.
  engine().RunFor(0.6f);  // the new board slides in
  EXPECT_GT(scene->ccParentTransform()->localPosition().x, 100);
  EXPECT_EQ(on(), none);
  engine().RunFor(1.2f);
  EXPECT_FLOAT_EQ(scene->ccParentTransform()->localPosition().x, 0);
  EXPECT_EQ(on(), all);
}

// Nine tiles are three triples, so the first one shows 1/3. The count and the sound come at once,
// while the bar follows later.
TEST_F(TrayTest, ATripleOfACountGoalPlaysItsSoundAndFillsTheBarOverTime) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2, 3, 3, 3})}), DesignedRow("9")));
  auto* fill = scene->ccCharge()->GetComponent<host::ui::Image>();
  ASSERT_NE(fill, nullptr);
  std::vector<std::string> sounds;
  engine().events().Listen([&](const host::HostEvent& e) {
    if (e.kind == "sound") sounds.push_back(e.name);
  });
  const float before = fill->fillAmount();
  TapKinds({1, 1, 1});
  Settle(0.2f);  // the three have landed and gone
  ASSERT_EQ(scene->EliminateCount, 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sounds/fx_ui_update"), 1) << sounds.size();
  EXPECT_EQ(scene->ccTaskTarget_Text()->text(), "1/3");
  // The bar waits 0.17 s, then fills to a third over 0.5 s.
  EXPECT_FLOAT_EQ(fill->fillAmount(), before);
  // At most 0.55 s have passed since the taps; less the 0.17 s wait, that is no more than 0.38 s
  // of the 0.5 s fill, so the bar must be on its way but short of a third.
  engine().RunFor(0.35f);
  EXPECT_GT(fill->fillAmount(), before);
  EXPECT_LT(fill->fillAmount(), 1.0f / 3 - 0.02f);
  engine().RunFor(0.5f);
  EXPECT_NEAR(fill->fillAmount(), 1.0f / 3, 1e-4);
}

// A flying tile is still drawn over the board, so it must stop catching taps as soon as it leaves,
// or it would block the tile it has just uncovered.
TEST_F(TrayTest, ATileFlyingToTheTrayLetsTapsThroughToTheTilesBelow) {
  // Kind 1 on the upper layer covers a kind-2 tile of the layer below.
  puzzle_testing::LayerSpec top;
  top.cells.push_back({1, 1, 1});
  ASSERT_TRUE(Load(Board({Row({2, 2, 2, 1, 1}), top})));
  // Layers are numbered from 1, so the kind-1 tile on top is in layer 2 and the covered 2 in layer
  // 1, both on cell 1, 1.
  auto* upper = At(2, 1, 1);
  auto* below = At(1, 1, 1);
  ASSERT_TRUE(upper && below);
  ASSERT_FALSE(below->ButtonEnabled());
  // A slow flight, so the tile still lies over the board for the tap.
  scene->moveDuration = 10;
  upper->ItemMove();
  engine().Step();
  ASSERT_TRUE(below->ButtonEnabled());
  // The centre of the flying tile, still over the one below; the tap goes through the screen, not
  // straight to a view, so that whatever lies on top can catch it.
  const auto at = host::ui::ScreenCenterOf(engine(), upper->Button_Click->gameObject());
  EXPECT_TRUE(host::ui::TapAt(engine(), at));
  // The 2 has joined the tray, so the tap reached the lower tile.
  EXPECT_EQ(TrayKinds(), (std::vector<int>{1, 2}));
  // In the tray the tile takes no taps either.
  EXPECT_FALSE(upper->Button_Click->gameObject()->GetComponent<host::ui::Image>()->raycastTarget());
}

}  // namespace
