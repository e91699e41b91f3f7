// The Undo, Remap and Tips tools, their locks and stocks.
#include <gtest/gtest.h>

#include <set>

#include "core/config/difference_template.h"
#include "core/ui/popup_openers.h"
#include "framework/nubo_utils.h"
#include "host/log.h"
#include "host/ui/image.h"
#include "puzzle/rv_balloon.h"
#include "puzzle/testing/puzzle_fixture.h"

using namespace puzzle_testing;

namespace {

// Runs the tools on small boards with five more of each in stock. Tests compare against a stock
// read just before the click, since the five are added to whatever the player already had.
class ToolsTest : public PuzzleRun {
 protected:
  void SetUp() override {
    PuzzleRun::SetUp();
    auto& data = PlayerData::Instance();
    data.AddUndoTool(5);
    data.AddRemapTool(5);
    data.AddTipsTool(5);
  }
  // Gives the first uncovered board tile of that kind, or null when there is none or all of them
  // are covered.
  ItemIconView* Free(int kind) {
    for (auto* v : scene->BoardTiles())
      if (v->Type == kind && v->IsSetIcon) return v;
    return nullptr;
  }
  // Taps without stepping the engine, so all the tapped tiles are in flight together until the
  // test settles. Each tile is looked up afresh, because a tapped one has left the board. A failed
  // assertion here ends only this helper, not the test that called it.
  void Tap(std::initializer_list<int> kinds) {
    for (int k : kinds) {
      auto* v = Free(k);
      ASSERT_NE(v, nullptr) << k;
      v->ItemMove();
    }
  }
  // A board whose kind-1 tiles lie under kind-9 ones, to pull covered tiles.
  TripleTownData CoveredBoard() {
    // Layer 1 holds three 1s at y 1 and three 2s at y 3; layer 2 puts a 9 on the cell of each 1.
    // The 2s therefore stay free.
    return Board({{{{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {1, 3, 2}, {3, 3, 2}, {5, 3, 2}}},
                  {{{1, 1, 9}, {3, 1, 9}, {5, 1, 9}}}});
  }
};

TEST_F(ToolsTest, UndoReturnsTheLastTileIn) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2})})));
  Tap({1, 2, 2});
  Settle(0.3f);
  // Taken before the click, as the undo is about to bring this tile back and the checks below need
  // its view.
  auto* second = scene->UndoTiles().back();
  int stock = PlayerData::Instance().GetUndoToolCount();
  scene->OnClickUndo();
  // The tray's model changes with the click itself; the view needs the next 0.3 s to fly home.
  EXPECT_EQ(TrayKinds(), (std::vector<int>{1, 2}));
  Settle(0.3f);
  EXPECT_EQ(second->gameObject()->transform().parent(), second->OriginParent);
  EXPECT_EQ(second->gameObject()->transform().localPosition(), host::Vec3(0, 0, 0));
  EXPECT_TRUE(second->IsSetIcon);
  EXPECT_TRUE(second->ButtonEnabled());
  EXPECT_EQ(PlayerData::Instance().GetUndoToolCount(), stock - 1);
  // Locked for a second, then the next Undo walks further back.
  scene->OnClickUndo();
  // Only 0.3 s have passed since the first undo, so this click falls within the lock and the tray
  // keeps both tiles.
  EXPECT_EQ(TrayKinds().size(), 2u);
  // Brings the time since the first undo to 1.3 s, past the lock.
  Settle(1.0f);
  scene->OnClickUndo();
  EXPECT_EQ(TrayKinds(), (std::vector<int>{1}));
  ExpectViewsMatchTheModel();
}

// An undo that finds no tile must cost nothing and must still give the lock back, or the tool
// would stay blocked.
TEST_F(ToolsTest, UndoWithNothingToReturnSpendsNothing) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1})})));
  Tap({1, 1, 1});
  Settle();  // eliminated: never comes back
  int stock = PlayerData::Instance().GetUndoToolCount();
  // Clearing the only three tiles also wins the level, so the lock is set by hand and the undo
  // step is called directly, not through its button.
  scene->CanResetMap = false;
  scene->RemoveFormBateList();
  EXPECT_EQ(PlayerData::Instance().GetUndoToolCount(), stock);
  EXPECT_TRUE(scene->CanResetMap);
}

// The second 1 goes in at slot 1 and pushes the 2 to slot 2. Undoing it in mid-flight moves the 2
// back to slot 1, so the flight of the 2 must end at its new place, x 108, and not at 216.
TEST_F(ToolsTest, UndoOfAFlyingTileSendsTheOthersToTheirOwnSlots) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2})})));
  Tap({1, 2, 1});  // all three in flight: 1 1 2, the last 1 went in at 1
  scene->OnClickUndo();
  Settle();
  EXPECT_EQ(TrayKinds(), (std::vector<int>{1, 2}));
  std::vector<float> xs;
  for (auto* v : scene->TrayTiles()) xs.push_back(v->gameObject()->transform().localPosition().x);
  EXPECT_EQ(xs, (std::vector<float>{0, 108}));
}

// A question tile shows its kind when it lands in the tray. One called back before landing never
// arrived, so its mask must survive the whole round trip.
TEST_F(ToolsTest, UndoKeepsAFlyingQuestionTileAQuestion) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1})})));
  auto* v = Free(1);
  v->ShowMask = true;
  v->ShowMaskIcon();
  v->ItemMove();
  scene->OnClickUndo();
  Settle();
  EXPECT_TRUE(v->ShowMask);
  EXPECT_EQ(v->Image_Icon->sprite()->name, "tile_question");
}

// Remap moves tiles between cells of the board and leaves the tray alone. Three 3s are cleared
// first to empty layer 2, then one 2 goes to the tray, which leaves 1, 1, 1, 2, 2 on layer 1.
TEST_F(ToolsTest, RemapSwapsPairsKeepsKindsAndEveryLayerKey) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2}), {{{7, 7, 3}, {6, 7, 3}, {5, 7, 3}}}})));
  Tap({3, 3, 3});
  Settle();  // layer 2 is now empty
  Tap({2});
  Settle(0.3f);
  // Keyed by view, since a tile keeps its view while its cell changes; the old cell is what the
  // later count of moves compares with.
  std::map<ItemIconView*, std::pair<int, int>> before;
  // A multiset, because kinds repeat and the number of each has to stay the same too.
  std::multiset<int> kinds;
  for (auto* v : Layer(1)) {
    before[v] = {v->Data.X, v->Data.Y};
    kinds.insert(v->Type);
  }
  ASSERT_EQ(before.size(), 5u);
  scene->OnClickButtonRemapTripleTown();
  Settle();
  int moved = 0;
  std::multiset<int> after;
  for (auto* v : Layer(1)) {
    if (before.at(v) != std::make_pair(v->Data.X, v->Data.Y)) ++moved;
    after.insert(v->Type);
    EXPECT_EQ(v->gameObject()->transform().parent(), v->OriginParent);
  }
  EXPECT_EQ(moved, 4);  // two pairs exchange, one tile stays
  EXPECT_EQ(after, kinds);
  EXPECT_EQ(TrayKinds(), (std::vector<int>{2}));
  // The emptied layer must keep its key in the model.
  EXPECT_EQ(scene->BoardModel().Layers().count(2), 1u);
  // Five on the board; the 2 in the tray is not counted.
  EXPECT_EQ(scene->GetTotalRemain(), 5);
  ExpectViewsMatchTheModel();
}

// The lone 2 in the tray decides the kind, and the hint adds the two it lacks. The model holds all
// three at once, before any flight ends.
TEST_F(ToolsTest, TipsCompletesTheFirstTrayKindFromCoveredTiles) {
  ASSERT_TRUE(Load(CoveredBoard()));
  ASSERT_EQ(Free(1), nullptr);  // every kind-1 tile is covered
  Tap({2});
  Settle(0.3f);
  int stock = PlayerData::Instance().GetTipsToolCount();
  scene->OnClickTips();
  EXPECT_EQ(TrayKinds(), (std::vector<int>{2, 2, 2}));
  // The temporary slots are open while the pulled tiles are in the tray and closed again once the
  // triple has gone.
  EXPECT_EQ(scene->AddTileNumberTemp, 100);
  Settle();
  EXPECT_TRUE(TrayKinds().empty());
  EXPECT_EQ(scene->AddTileNumberTemp, 0);
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), stock - 1);
}

// How many tiles a hint pulls depends on what the tray will hold after its triples go. Four alike
// lose three and leave one, so two more are needed; exactly three leave nothing to complete, so
// the hint is free.
TEST_F(ToolsTest, TipsCases) {
  struct Case {
    const char* what;
    std::initializer_list<int> taps;  // into the tray first, in one frame
    int pulled;                       // tiles the hint adds to the tray
    bool spent;
  } cases[] = {
      {"empty tray: three of a board kind", {}, 3, true},
      {"a triple about to go", {2, 2, 2}, 0, false},
      {"four alike: two more", {2, 2, 2, 2}, 2, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Load(Board({Row({2, 2, 2, 2, 2, 2, 4, 4, 4})})));
    Tap(c.taps);
    int stock = PlayerData::Instance().GetTipsToolCount();
    // No frame has run since the taps, so a triple is still counted here and the difference below
    // is the hint's own tiles.
    std::size_t before = TrayKinds().size();
    // Set by hand so that each case starts with hints allowed, whatever the one before left
    // behind.
    scene->CanTipsAction = true;
    scene->OnClickTips();
    EXPECT_EQ(TrayKinds().size() - before, static_cast<std::size_t>(c.pulled)) << c.what;
    EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), stock - (c.spent ? 1 : 0)) << c.what;
    if (!c.spent) {
      EXPECT_EQ(scene->AddTileNumberTemp, 0) << c.what;
    }
    Settle();
  }
}

TEST_F(ToolsTest, TipsThatCannotCompleteATripleSpendsNothingAndKeepsTheLoss) {
  // The tray's 2 finds no partner on the board (taken off it by hand).
  ASSERT_TRUE(Load(Board({Row({2, 2, 2, 5, 5, 5})})));
  Tap({2});
  Settle(0.3f);
  // The first call takes one 2 off the board, so the second lookup finds the other; with the third
  // in the tray, none is left to pull.
  scene->RemoveFromAllIconInfoDic(Free(2));
  scene->RemoveFromAllIconInfoDic(Free(2));
  int stock = PlayerData::Instance().GetTipsToolCount();
  scene->OnClickTips();
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), stock);
  EXPECT_EQ(scene->AddTileNumberTemp, 0);
  // A refused hint must not leave extra slots open: at a capacity of seven, a seventh single tile
  // still loses the level.
  EXPECT_EQ(scene->TrayCapacity(), 7);
}

// With the stock at zero the click must lead to the offer and leave the tray as it was.
TEST_F(ToolsTest, EmptyStockOpensTheOfferAndRunsNoTool) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1})})));
  Tap({1});
  Settle(0.3f);
  auto& data = PlayerData::Instance();
  while (data.GetUndoToolCount() > 0) data.UseUndoTool();
  host::LogCapture log;
  scene->OnClickUndo();
  EXPECT_EQ(TrayKinds().size(), 1u);
  EXPECT_TRUE(log.Contains("Undo stock is empty"));
}

TEST_F(ToolsTest, TheOfferIsTheShopWithPurchasesElseTheFreeTool) {
  std::vector<std::string> opened;
  // The same recorder stands in for both popups and notes name and argument, so the final
  // comparison checks which one opened, with what, and in which order.
  for (PopupId id : {PopupId::UIBuyTool, PopupId::UIGetTool})
    PopupOpeners::Register(id, [&opened, id](const std::string& argument) {
      opened.push_back(std::string(PopupName(id)) + " " + argument);
      return true;
    });
  ASSERT_TRUE(Load(Board({Row({1, 1, 1})})));
  auto& data = PlayerData::Instance();
  while (data.GetRemapToolCount() > 0) data.UseRempapTool();
  while (data.GetTipsToolCount() > 0) data.UseTipsTool();
  auto& gm = GameManager::Instance();
  auto channel = std::make_shared<DifferenceTemplate>();
  channel->CanIap = true;
  // The click reads the channel settings at that moment, so swapping them between two clicks is
  // enough to test both offers.
  gm.difference = channel;
  scene->OnClickButtonRemapTripleTown();  // packages left, purchases on: the shop
  auto noIap = std::make_shared<DifferenceTemplate>();
  noIap->CanIap = false;
  gm.difference = noIap;
  scene->OnClickTips();  // purchases off: the free tool
  // The openers hold a reference to the local list, so they have to be removed before the test
  // returns.
  PopupOpeners::Register(PopupId::UIBuyTool, nullptr);
  PopupOpeners::Register(PopupId::UIGetTool, nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"UIBuyTool 5", "UIGetTool 3"}));
}

TEST_F(ToolsTest, TheLastToolSpentOffersMoreASecondLater) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2})})));
  auto& data = PlayerData::Instance();
  while (data.GetTipsToolCount() > 1) data.UseTipsTool();
  host::LogCapture log;
  // The tray is empty, so this hint pulls three of a board kind and uses up the last one in stock.
  scene->OnClickTips();
  EXPECT_FALSE(log.Contains("Tips stock is empty"));
  // Just over the second after which the offer comes; the check before it shows that it does not
  // come with the click.
  Settle(1.1f);
  EXPECT_TRUE(log.Contains("Tips stock is empty"));
}

TEST_F(ToolsTest, EveryToolSpentIsReported) {
  GameApplication::StartupScene = "";
  // Once an application object exists, the fixture's own ticker stands back, so the timers are not
  // run twice per frame.
  auto* app = StartApp();
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2, 3, 3, 3})})));
  Tap({1});
  Settle(0.3f);
  scene->OnClickUndo();
  // Long enough for the undo's one-second lock to end before the next tool is used.
  Settle(1.1f);
  scene->OnClickButtonRemapTripleTown();
  Settle(0.5f);
  scene->OnClickTips();
  std::vector<std::string> types;
  for (const auto& e : app->Named("zq_lev_tooluse")) {
    types.push_back(e.Text("tooltype"));
    EXPECT_EQ(e.Text("ABT"), ABTestManager::abtValue());
  }
  EXPECT_EQ(types, (std::vector<std::string>{"undo", "remap", "tips"}));
}

// The tool belongs to the player once the video is watched, so it must arrive exactly once whether
// the balloon lives on, goes before the answer, or goes while the reward is flying.
TEST_F(ToolsTest, ABalloonsVideoWatchedToTheEndGivesItsToolOnceEvenWhenTheBalloonGoes) {
  GameApplication::StartupScene = "";
  auto* app = StartApp();
  app->videoAvailable = true;
  auto& data = PlayerData::Instance();
  // The balloon itself says which tool it carries, so stock and label are both looked up by its
  // position; a position that is neither remap nor undo is read as tips.
  auto stock = [&data](EnumAdPosition p) {
    return p == EnumAdPosition::BalloonReMapToolGet  ? data.GetRemapToolCount()
           : p == EnumAdPosition::BalloonUndoToolGet ? data.GetUndoToolCount()
                                                     : data.GetTipsToolCount();
  };
  auto counter = [this](EnumAdPosition p) {
    auto* label = p == EnumAdPosition::BalloonReMapToolGet  ? scene->ccExchangeNumber_Text()
                  : p == EnumAdPosition::BalloonUndoToolGet ? scene->ccUndoNumber_Text()
                                                            : scene->ccTipsNumber_Text();
    return label ? label->text() : std::string();
  };
  enum class Gone { Never, BeforeTheAnswer, DuringTheFlight };
  for (Gone gone : {Gone::Never, Gone::BeforeTheAnswer, Gone::DuringTheFlight}) {
    SCOPED_TRACE(static_cast<int>(gone));
    auto* object = NuboUtils::Instantiate(RvBalloon::kTemplate);
    ASSERT_NE(object, nullptr);
    object->transform().SetParent(scene->ccBalloonPointTransform(), true);
    auto* balloon = object->GetComponent<RvBalloon>();
    ASSERT_NE(balloon, nullptr);
    balloon->InitBalloon();
    engine().Step();
    // Copied now, because the balloon may be destroyed before the final checks.
    const EnumAdPosition position = balloon->AdPosition;
    const int before = stock(position);
    balloon->OnClickAd();
    if (gone == Gone::BeforeTheAnswer) {
      host::GameObject::Destroy(object);
      // Lets the destruction take effect before the video answers.
      engine().Step();
    }
    app->FinishVideo(true);
    if (gone == Gone::DuringTheFlight) {
      // Halfway through the flight, so the reward is neither unsent nor already landed when the
      // balloon goes.
      Settle(RvBalloon::kFlight / 2);
      host::GameObject::Destroy(object);
    }
    // Runs past the end of a full flight, so that a second grant would show up in the stock as
    // well.
    Settle(RvBalloon::kFlight + 0.5f);
    EXPECT_EQ(stock(position), before + 1);
    EXPECT_EQ(counter(position), std::to_string(before + 1));
  }
}

// The loss is declared directly instead of by filling the tray. Stocks are read after it, so the
// comparison covers only the three clicks.
TEST_F(ToolsTest, ToolsDoNothingOnceTheLevelIsOver) {
  ASSERT_TRUE(Load(Board({Row({1, 1, 1, 2, 2, 2})})));
  Tap({1});
  Settle(0.3f);
  scene->GameOverFuc(false);
  int undo = PlayerData::Instance().GetUndoToolCount();
  int tips = PlayerData::Instance().GetTipsToolCount();
  scene->OnClickUndo();
  scene->OnClickTips();
  scene->OnClickButtonRemapTripleTown();
  EXPECT_EQ(TrayKinds().size(), 1u);
  EXPECT_EQ(PlayerData::Instance().GetUndoToolCount(), undo);
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), tips);
  EXPECT_FALSE(scene->ccUndo_CustomButton()->enabled());
}

}  // namespace
