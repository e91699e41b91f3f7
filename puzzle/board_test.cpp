// The level file, the board layout and the cover test.
#include <gtest/gtest.h>

#include "host/log.h"
#include "host/ui/image.h"
#include "puzzle/testing/puzzle_fixture.h"

using namespace puzzle_testing;

namespace {

class BoardTest : public PuzzleRun {};

// Reads the slot's position local to its parent, so the scale set on ccParentTransform does not
// enter into the expected numbers.
host::Vec3 Pos(ItemIconView* v) {
  return v->OriginParent->localPosition();
}

// Columns 1 and 7 lie 648 apart, six steps of 108, and so do rows 1 and 7. Seven cells of 108 fill
// 756, which is why the scale stays one. Rows count upwards: row 7 has the larger y.
TEST_F(BoardTest, CornersOfAnUnscaledSevenGrid) {
  ASSERT_TRUE(Load(Board({{{{1, 1, 1}, {7, 7, 1}, {4, 4, 1}}}})));
  EXPECT_EQ(Pos(At(1, 1, 1)), host::Vec3(-324, -167.5f, 0));
  EXPECT_EQ(Pos(At(1, 7, 7)), host::Vec3(324, 480.5f, 0));
  EXPECT_EQ(scene->ccParentTransform()->localScale(), host::Vec3::One());
}

// The narrower rect changes the scale and not the slots: y comes to 13 - 350 + 54 - 28 - 6.5 + 150
// = -167.5, the same corner as on the unscaled board. The scale is 700 / 756, about 0.926, in x
// and y, while z has to stay 1.
TEST_F(BoardTest, NarrowRectScalesTheBoardAndKeepsItTwoDimensional) {
  ASSERT_TRUE(Load(Board({{{{1, 1, 1}, {2, 1, 1}, {3, 1, 1}}}}, 7, 700)));
  float s = 700.0f / 756.0f;
  EXPECT_EQ(scene->ccParentTransform()->localScale(), host::Vec3(s, s, 1));
  // d = (700 - 756) / 2 = -28; h = 350: x = 0 + 54 - 350 - 28.
  EXPECT_EQ(Pos(At(1, 1, 1)), host::Vec3(-324, 13 - 350 + 54 - 28 - 6.5f + 150, 0));
}

// Three layers go in and two are kept, so the third one is reached under key 2 and hangs on the
// second container. Had the empty layer counted, the shift would be two steps, (-26, 26), instead
// of one.
TEST_F(BoardTest, EmptyLayerTakesNoKeyAndNoShift) {
  LayerSpec a{{{4, 4, 2}, {1, 7, 2}, {2, 7, 2}}}, empty{},
      c{{{4, 4, 1}, {1, 1, 1}, {2, 1, 1}}, 0, 0, 1, 1};
  ASSERT_TRUE(Load(Board({a, empty, c})));
  EXPECT_EQ(scene->RealTotalLayer, 2);
  ASSERT_EQ(Layer(2).size(), 3u);
  // Shifted once (one kept layer below): -13 in x, +13 in y.
  EXPECT_EQ(Pos(At(2, 4, 4)), Pos(At(1, 4, 4)) + host::Vec3(-13, 13, 0));
  EXPECT_EQ(At(2, 4, 4)->OriginParent->parent(), scene->TransLayerList[1]);
}

// With three kept layers below, a shift flag moves the top layer three steps of 13: 39 to the left
// for layerX, 39 up for layerY. An offset counts half cells, so 1 moves a tile by 54 whatever its
// layer. Kind 2 is spread over the two middle layers to make up its three tiles.
TEST_F(BoardTest, LayerOffsetsAndShiftFlags) {
  struct Case {
    int offsetX, offsetY, layerX, layerY;
    host::Vec3 moved;  // of the fourth kept layer's tile against the first's
  } cases[] = {
      {0, 0, 1, 0, {-39, 0, 0}},
      {0, 0, 0, 1, {0, 39, 0}},
      {1, -1, 0, 0, {54, -54, 0}},
  };
  for (const auto& c : cases) {
    LayerSpec base{{{4, 4, 1}, {5, 1, 1}, {6, 1, 1}}};
    LayerSpec top{{{4, 4, 3}, {1, 1, 3}, {1, 2, 3}}, c.offsetX, c.offsetY, c.layerX, c.layerY};
    ASSERT_TRUE(Load(Board({base, LayerSpec{{{1, 7, 2}}}, LayerSpec{{{2, 7, 2}, {3, 7, 2}}}, top})))
        << c.offsetX;
    EXPECT_EQ(Pos(At(4, 4, 4)) - Pos(At(1, 4, 4)), c.moved) << c.offsetX << c.layerX;
  }
}

// Cell (1, 1) is listed twice in the first layer, yet four entries make three tiles. Slot numbers
// start again from a higher base on the next layer: x 2, y 1 on the first gives 44, and x 3, y 1
// on the second gives 49 + 42 + 3 = 94.
TEST_F(BoardTest, SlotIdsAreUniqueAndCellsListedTwiceMakeOneTile) {
  ASSERT_TRUE(Load(Board(
      {{{{1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}}}, {{{1, 1, 2}, {2, 1, 2}, {3, 1, 2}}}})));
  ASSERT_EQ(Layer(1).size(), 3u);
  // Layer n (from 0) numbers its slots n*S*S + (S - y)*S + x.
  EXPECT_EQ(At(1, 2, 1)->Data.Id, 0 * 49 + 6 * 7 + 2);
  EXPECT_EQ(At(2, 3, 1)->Data.Id, 1 * 49 + 6 * 7 + 3);
}

// The offsets are in half cells and apply to a whole layer; highX and highY are the grid cell of
// the upper tile. The lower tile stays at (4, 4).
struct CoverCase {
  const char* what;
  int lowOffX, lowOffY, highOffX, highOffY, highX, highY;
  bool covered;
};

// A tile is covered when the upper one lies less than a full cell away in both x and y. Column 5
// with offset 1 is one and a half cells off and leaves it open; equal offsets on both layers
// cancel out. The further tiles in rows 7 and 1 bring each kind to three without touching the
// tested pair.
TEST_F(BoardTest, CoverTest) {
  const CoverCase cases[] = {
      {"same cell", 0, 0, 0, 0, 4, 4, true},
      {"half a cell in x", 0, 0, 1, 0, 4, 4, true},
      {"half a cell in x and y", 0, 0, 1, 1, 4, 4, true},
      {"half a cell left and down", 0, 0, -1, -1, 4, 4, true},
      {"one cell in x", 0, 0, 0, 0, 5, 4, false},
      {"a cell and a half", 0, 0, 1, 0, 5, 4, false},
      {"both layers offset alike", 1, 0, 1, 0, 4, 4, true},
      {"both offset, a cell apart", 1, 0, 1, 0, 5, 4, false},
  };
  for (const auto& c : cases) {
    LayerSpec low{{{4, 4, 1}, {1, 7, 1}, {2, 7, 1}}, c.lowOffX, c.lowOffY};
    LayerSpec high{{{c.highX, c.highY, 2}, {1, 1, 2}, {2, 1, 2}}, c.highOffX, c.highOffY};
    ASSERT_TRUE(Load(Board({low, high}))) << c.what;
    auto* lower = At(1, 4, 4);
    EXPECT_EQ(!lower->IsSetIcon, c.covered) << c.what;
    EXPECT_EQ(lower->ButtonEnabled(), !c.covered) << c.what;
    EXPECT_TRUE(At(2, c.highX, c.highY)->IsSetIcon) << c.what;
  }
}

// The second layer is empty at (4, 4) but not elsewhere: its tile at (1, 1) keeps it as a layer of
// its own. Cover must therefore be looked for in all higher layers, not just in the next one.
TEST_F(BoardTest, ThirdLayerCoversTheFirstThroughAnEmptySecond) {
  ASSERT_TRUE(Load(Board({{{{4, 4, 1}}}, {{{1, 1, 1}}}, {{{4, 4, 1}}}}), [] {
    auto row = DesignedRow();
    row->IsLvAppoint = false;
    return row;
  }()));
  EXPECT_FALSE(At(1, 4, 4)->IsSetIcon);
  EXPECT_TRUE(At(2, 1, 1)->IsSetIcon);
}

TEST_F(BoardTest, GridCoverTestAgreesWithEveryPairOnRandomBoards) {
  // The fixed seed gives the same boards on each run, so a failing round can be repeated.
  host::Random random(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<LayerSpec> layers;
    for (int l = 0; l < 5; ++l) {
      LayerSpec spec;
      spec.offsetX = random.Range(-1, 2);
      spec.offsetY = random.Range(-1, 2);
      for (int y = 1; y <= 7; ++y)
        for (int x = 1; x <= 7; ++x)
          if (random.Range(0, 3) == 0) spec.cells.push_back({x, y, 1});
      layers.push_back(spec);
    }
    auto row = DesignedRow();
    row->IsLvAppoint = false;  // kinds dealt: any count of tiles is fine here
    TripleTownData data = Board(layers);
    int n = 0;
    for (auto& l : data.LayerInfoList) n += static_cast<int>(l.IconDataList.size());
    // Tiles come off the top layer until the total divides by three; 80 would go down to 78.
    while (n % 3) {
      data.LayerInfoList.back().IconDataList.pop_back();
      --n;
    }
    ASSERT_TRUE(Load(data, row));
    // The flags left by the load are copied before the pairwise pass, since that pass writes the
    // same IsSetIcon. Comparing afterwards without the copy would compare the result with itself.
    std::vector<bool> grid;
    for (auto* v : scene->BoardTiles()) grid.push_back(v->IsSetIcon);
    scene->ShowAllMask();
    // Walks each pair of an upper and a lower layer once; five kept layers make 4 + 3 + 2 + 1 = 10
    // calls. RealTotalLayer leaves out empty layers, which have no key.
    for (int high = scene->RealTotalLayer; high >= 1; --high)
      for (int low = high - 1; low >= 1; --low) scene->ChangeStatus(high, low);
    std::vector<bool> pairs;
    for (auto* v : scene->BoardTiles()) pairs.push_back(v->IsSetIcon);
    EXPECT_EQ(grid, pairs) << "round " << round;
  }
}

// Follows one tile through its faces: covered, it shows its own kind in grey; with ShowMask set it
// shows the grey question face. Moving the tile above away uncovers it, but the question stays and
// only changes to its active look, so the kind is not given away.
TEST_F(BoardTest, CoveredFacesAndQuestionFaces) {
  ASSERT_TRUE(
      Load(Board({{{{4, 4, 5}, {1, 1, 5}, {2, 1, 5}}}, {{{4, 4, 6}, {6, 6, 6}, {7, 7, 6}}}})));
  auto* covered = At(1, 4, 4);
  EXPECT_EQ(covered->Image_Icon->sprite()->name, "tile_season01_5_unactive");
  EXPECT_EQ(covered->Image_Bg->sprite()->name, "baseboard_grey");
  covered->ShowMask = true;
  covered->ShowMaskIcon();
  EXPECT_EQ(covered->Image_Icon->sprite()->name, "tile_question_unactive");
  EXPECT_EQ(covered->Image_Bg->sprite()->name, "baseboard_grey");
  At(2, 4, 4)->ItemMove();
  EXPECT_TRUE(covered->IsSetIcon);
  EXPECT_EQ(covered->Image_Icon->sprite()->name, "tile_question");
  EXPECT_EQ(covered->Image_Bg->sprite()->name, "questionboard");
}

// --- Levels that cannot be built ----------------------------------------------------

TEST_F(BoardTest, BrokenStagesAreRefusedWithTheLevelNamed) {
  struct Case {
    const char* what;
    TripleTownData data;
    const char* logged;
  };
  std::vector<LayerSpec> many;
  // Each layer gets one tile, walking along the rows: i = 8 lands on (2, 2). The cells stay inside
  // the grid, so the number of layers is what the expected message names.
  for (int i = 0; i < 40; ++i) many.push_back({{{1 + i % 7, 1 + (i / 7) % 7, 1}}});
  Case cases[] = {
      {"cells outside the grid", Board({{{{0, 1, 1}, {1, 1, 1}, {2, 1, 1}}}}), "outside the grid"},
      {"more layers than containers", Board(many), "containers"},
      {"a kind of two tiles", Board({{{{1, 1, 1}, {2, 1, 1}, {3, 1, 2}}}}), "never all clear"},
      // Offsets that once aborted the load or grew the cover grid to hundreds of megabytes.
      {"offsets of 46,400 half cells", Board({{{{1, 1, 1}, {2, 1, 1}, {3, 1, 1}}, 46400, 46400}}),
       "off the 7 x 7 board"},
      {"offsets of 20,000 on a higher layer",
       Board({{{{1, 1, 1}, {2, 1, 1}, {3, 1, 1}}}, {{{1, 7, 1}, {2, 7, 1}, {3, 7, 1}}, -20000}}),
       "layer 2 offset (-20000, 0)"},
      {"a full row a cell right", Board({{{{5, 1, 1}, {6, 1, 1}, {7, 1, 1}}, 2}}),
       "off the 7 x 7 board"},
  };
  // Each case captures its own log, so a message from an earlier stage cannot satisfy a later one.
  // A refused stage must also leave the board model without layers, not half built.
  for (auto& c : cases) {
    host::LogCapture log;
    LoadingScene::Loading = true;  // stays in the scene (the trip home is tested below)
    EXPECT_FALSE(Load(c.data)) << c.what;
    EXPECT_TRUE(log.ContainsError(c.logged)) << c.what;
    EXPECT_TRUE(log.ContainsError("level 1")) << c.what;
    EXPECT_TRUE(scene->BoardModel().Layers().empty()) << c.what;
  }
}

// The limit applies to where a tile ends up, not to the offset alone. On a grid of 7, offset 1
// puts column 7 at 7.5 and passes, while 2 puts it at 8 and fails. Offset 11 is accepted for
// column 1, which lands at 6.5, and -11 for row 7, which lands at 1.5. A size given as text is
// refused, not converted.
TEST_F(BoardTest, LevelFileParseRefusesBadSizes) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":[]})", true},
      {R"({"Size":0,"ScaleRect":756,"LayerInfoList":[]})", false},
      {R"({"Size":-3,"ScaleRect":756,"LayerInfoList":[]})", false},
      {R"({"Size":100000,"ScaleRect":756,"LayerInfoList":[]})", false},
      {R"({"Size":7,"ScaleRect":0,"LayerInfoList":[]})", false},
      {R"({"Size":"7","ScaleRect":756,"LayerInfoList":[]})", false},
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":{}})", false},
      {R"([1,2])", false},
      // Layer offsets keep every tile's centre within half a cell of the grid.
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":[{"offsetX":1000000000,
          "IconDataList":[{"X":1,"Y":1}]}]})",
       false},
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":[{"offsetY":-46400,
          "IconDataList":[{"X":1,"Y":1}]}]})",
       false},
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":[{"offsetX":1,"offsetY":-1,
          "IconDataList":[{"X":1,"Y":1},{"X":7,"Y":7}]}]})",
       true},
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":[{"offsetX":2,
          "IconDataList":[{"X":7,"Y":7}]}]})",
       false},
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":[{"offsetX":-2,
          "IconDataList":[{"X":1,"Y":1}]}]})",
       false},
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":[{"offsetX":11,"offsetY":-11,
          "IconDataList":[{"X":1,"Y":7}]}]})",
       true},
      // An empty layer builds nothing, whatever its offset.
      {R"({"Size":7,"ScaleRect":756,"LayerInfoList":[{"offsetX":46400,"IconDataList":[]}]})", true},
      {R"(not json)", false},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(TripleTownData::Parse(c.text, error).has_value(), c.ok) << c.text << " " << error;
  }
}

// Covers two failures: a level without a row, and a known level whose second stage has no file.
// Loading is checked before the engine runs on, so the trip home has to begin within the failing
// calls; the 3 s then let it reach StoreScene. The tool count and the level must come out
// unchanged.
TEST_F(BoardTest, MissingRowOrStageFileGoesHomeAndKeepsTheSave) {
  PlayerData::Instance().AddUndoTool(2);
  int undo = PlayerData::Instance().GetUndoToolCount();
  host::LogCapture log;
  scene->ClearStageTiles();
  EXPECT_FALSE(scene->LoadGameMap("9999", 1));
  EXPECT_TRUE(log.ContainsError("level 9999"));
  EXPECT_FALSE(scene->LoadGameMap("1", 2));
  EXPECT_TRUE(log.ContainsError("no file for this stage"));
  EXPECT_TRUE(LoadingScene::Loading);
  engine().RunFor(3);
  EXPECT_EQ(engine().scenes().activeSceneName(), "StoreScene");
  EXPECT_EQ(PlayerData::Instance().GetUndoToolCount(), undo);
  EXPECT_EQ(PlayerData::Instance().GetLevel(), 1);
}

}  // namespace
