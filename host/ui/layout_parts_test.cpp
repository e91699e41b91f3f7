// A frame lays out again only the subtrees that changed (and the layout
// groups and fitters above them), and what it draws and hits is what a whole
// pass would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "host/ui/canvas_group.h"
#include "host/ui/layout_group.h"
#include "host/ui/mask.h"
#include "host/ui/text.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// What a frame shows and hits, to compare two passes.
struct Picture {
  struct Item {
    const Graphic* graphic;
    std::array<Vec2, 4> corners;
    Color color;
    bool clipped;
    Rect clip;
    const Sprite* sprite;
  };
  std::vector<Item> items;
  std::vector<GameObject*> hits;

  static Picture Of(UiSystem& ui) {
    Picture p;
    for (auto& d : ui.drawList())
      p.items.push_back(
          {d.graphic, d.corners, d.color, d.clipped, d.clipped ? d.clip : Rect{}, d.sprite.get()});
    for (float y = 5; y < 1280; y += 37)
      for (float x = 5; x < 720; x += 41) p.hits.push_back(ui.Raycast({x, y}));
    return p;
  }
};

void ExpectSame(const Picture& a, const Picture& b, const std::string& when) {
  ASSERT_EQ(a.items.size(), b.items.size()) << when;
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const auto &x = a.items[i], &y = b.items[i];
    EXPECT_EQ(x.graphic, y.graphic) << when << ", item " << i;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(x.corners[k].x, y.corners[k].x, 1e-3) << when << ", item " << i;
      EXPECT_NEAR(x.corners[k].y, y.corners[k].y, 1e-3) << when << ", item " << i;
    }
    EXPECT_EQ(x.color.r, y.color.r) << when << ", item " << i;
    EXPECT_EQ(x.color.a, y.color.a) << when << ", item " << i;
    EXPECT_EQ(x.clipped, y.clipped) << when << ", item " << i;
    EXPECT_EQ(x.clip, y.clip) << when << ", item " << i;
    EXPECT_EQ(x.sprite, y.sprite) << when << ", item " << i;
  }
  EXPECT_EQ(a.hits, b.hits) << when;
}

// The frames' own passes until the layout settles (a group sized by a
// fitter takes a second pass), then a whole pass over the same objects: both
// show the same.
void ExpectLikeAWholePass(Engine& engine, const std::string& when) {
  auto& ui = UiSystem::Of(engine);
  engine.Step();
  for (int i = 0; i < 4 && ui.NeedsLayout(); ++i) engine.Step();
  Picture partial = Picture::Of(ui);
  ui.Layout();
  ExpectSame(partial, Picture::Of(ui), when);
}

// Ten panels of ten cells, each cell with a badge: 221 nodes.
struct Board {
  Engine engine;
  UiSystem& ui = UiSystem::Of(engine);
  GameObject* canvas = MakeCanvas();
  std::vector<GameObject*> panels;
  std::vector<Image*> cells;

  Board() {
    for (int p = 0; p < 10; ++p) {
      auto* panel =
          MakeRect("Panel", canvas,
                   {static_cast<float>(p % 3) * 240, static_cast<float>(p / 3) * 300}, {230, 290});
      panels.push_back(panel);
      for (int c = 0; c < 10; ++c) {
        auto* cell =
            MakeImage("Cell", panel,
                      {static_cast<float>(c % 4) * 55, static_cast<float>(c / 4) * 70}, {50, 60});
        MakeImage("Badge", cell->gameObject(), {30, 40}, {18, 18});
        cells.push_back(cell);
      }
    }
    engine.RunFrames(3);
  }
};

TEST(LayoutParts, AChangeDeepInATreeLaysOutOnlyItsSubtree) {
  Board b;
  auto passes = b.ui.layoutPasses();
  b.cells[57]->transform().SetAnchoredPosition({7, 9});
  ExpectLikeAWholePass(b.engine, "a cell moved");
  EXPECT_EQ(b.ui.layoutPasses(), passes + 2);  // the frame's, and the whole one
  b.cells[57]->transform().SetAnchoredPosition({8, 9});
  b.engine.Step();
  EXPECT_EQ(b.ui.nodesLaidOut(), 2);  // the cell and its badge
  // Two changes in one panel and one in another: three small subtrees.
  b.cells[3]->transform().SetLocalScale({2, 2, 1});
  b.cells[5]->gameObject()->transform().GetChild(0)->SetAnchoredPosition({1, 1});
  b.cells[90]->SetColor({1, 0, 0, 1});  // a colour alone is no layout
  b.engine.Step();
  EXPECT_EQ(b.ui.nodesLaidOut(), 3);
  ExpectLikeAWholePass(b.engine, "after three changes");
  // A panel moved takes its cells along.
  b.panels[4]->transform().SetAnchoredPosition({300, 20});
  b.engine.Step();
  EXPECT_EQ(b.ui.nodesLaidOut(), 21);
  ExpectLikeAWholePass(b.engine, "a panel moved");
}

TEST(LayoutParts, AParentSizedByItsChildrenFollowsThem) {
  Engine engine;
  auto& ui = UiSystem::Of(engine);
  auto* canvas = MakeCanvas();
  MakeImage("Other", canvas, {600, 600}, {50, 50});
  // A column that fits its content, inside a row laid out by a group.
  auto* row = MakeRect("Row", canvas, {10, 800}, {700, 300});
  auto* hg = row->AddComponent<HorizontalLayoutGroup>();
  hg->spacing = 5;
  auto* column = MakeRect("Column", row, {0, 0}, {100, 100});
  auto* vg = column->AddComponent<VerticalLayoutGroup>();
  vg->childControlHeight = true;
  auto* fit = column->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  column->AddComponent<Image>();
  std::vector<LayoutElement*> rows;
  for (int i = 0; i < 3; ++i) {
    auto* r = MakeImage("Item", column, {0, 0}, {80, 20})->gameObject();
    auto* e = r->AddComponent<LayoutElement>();
    e->preferredHeight = 30;
    rows.push_back(e);
  }
  auto* after = MakeImage("After", row, {0, 0}, {60, 60});
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(column->transform().rect().height, 90);

  rows[1]->preferredHeight = 50;  // a setting written directly
  ExpectLikeAWholePass(engine, "a child asked for more");
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(column->transform().rect().height, 110);
  // The text in the column grows: the column, and the row around it, follow.
  auto* label = MakeRect("Label", column, {0, 0}, {80, 20})->AddComponent<Text>();
  label->SetText("one");
  engine.RunFrames(2);
  const float height = column->transform().rect().height;
  label->SetText("one\ntwo\nthree");
  engine.RunFrames(2);
  EXPECT_GT(column->transform().rect().height, height);
  ExpectLikeAWholePass(engine, "a text grew");
  // The row's group placed the image after the column; a wider column moves it.
  const float x = after->transform().localPosition().x;
  column->transform().SetSizeDelta({160, column->transform().sizeDelta().y});
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(after->transform().localPosition().x, x + 60);
  ExpectLikeAWholePass(engine, "a wider column");
  // Only the row and what it holds were laid out, not the other image.
  column->transform().SetSizeDelta({150, column->transform().sizeDelta().y});
  engine.Step();
  EXPECT_LT(ui.nodesLaidOut(), 10);
}

TEST(LayoutParts, ChildrenRemovedAddedMovedAndReorderedAreShownAsAWholePassWould) {
  Board b;
  struct Case {
    const char* what;
    void (*change)(Board&);
  } cases[] = {
      {"destroyed", [](Board& b) { GameObject::Destroy(b.cells[12]->gameObject()); }},
      {"hidden", [](Board& b) { b.cells[20]->gameObject()->SetActive(false); }},
      {"shown again", [](Board& b) { b.cells[20]->gameObject()->SetActive(true); }},
      {"added",
       [](Board& b) {
         MakeImage("New", b.panels[2], {5, 5}, {40, 40});
       }},
      {"added deep",
       [](Board& b) {
         MakeImage("Deeper", b.cells[33]->gameObject(), {1, 1}, {9, 9});
       }},
      {"moved to another panel",
       [](Board& b) { b.cells[44]->transform().SetParent(&b.panels[8]->transform(), true); }},
      {"moved to the canvas",
       [](Board& b) { b.cells[45]->transform().SetParent(&b.canvas->transform(), false); }},
      {"brought forward", [](Board& b) { b.cells[60]->transform().SetAsLastSibling(); }},
      {"panel sent back", [](Board& b) { b.panels[9]->transform().SetAsFirstSibling(); }},
      {"a disabled graphic", [](Board& b) { b.cells[70]->SetEnabled(false); }},
      {"a masked panel", [](Board& b) { b.panels[1]->AddComponent<RectMask2D>(); }},
      {"a faded panel", [](Board& b) { b.panels[3]->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
      {"a transparent cell", [](Board& b) { b.cells[80]->SetAlpha(0); }},
      {"a panel destroyed", [](Board& b) { GameObject::Destroy(b.panels[5]); }},
      // Two insertions at one place: at the end of a panel's last cell, and
      // after that cell in the panel.
      {"added at one place twice",
       [](Board& b) {
         auto& panel = b.panels[6]->transform();
         auto* last = panel.GetChild(panel.childCount() - 1);
         MakeImage("Last", last->gameObject(), {3, 3}, {5, 5});
         b.cells[71]->transform().SetParent(&panel, false);
       }},
  };
  for (auto& c : cases) {
    c.change(b);
    ExpectLikeAWholePass(b.engine, c.what);
  }
}

// Random changes, several frames apart: what the frames' own passes build up
// is what a whole pass shows.
TEST(LayoutParts, ManyRandomChangesAddUpToAWholePass) {
  Board b;
  std::mt19937 random(27);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<Image*> alive = b.cells;
  for (int round = 0; round < 90; ++round) {
    for (int frame = 0; frame <= round % 3; ++frame) {
      for (int k = 0; k < 4; ++k) {
        Image* cell = alive[pick(alive.size())];
        auto& t = cell->transform();
        switch (pick(7)) {
          case 0:
            t.SetAnchoredPosition({static_cast<float>(pick(200)), static_cast<float>(pick(250))});
            break;
          case 1:
            cell->gameObject()->SetActive(!cell->gameObject()->activeSelf());
            break;
          case 2:
            t.SetParent(&b.panels[pick(b.panels.size())]->transform(), false);
            break;
          case 3:
            t.SetSiblingIndex(static_cast<int>(pick(12)));
            break;
          case 4:
            cell->SetColor({0.5f, 0.25f, 1, pick(2) ? 1.0f : 0.0f});
            break;
          case 5:
            t.SetSizeDelta({static_cast<float>(10 + pick(60)), 40});
            break;
          default:
            alive.push_back(MakeImage("Added", cell->gameObject(), {2, 2}, {8, 8}));
            break;
        }
      }
      b.engine.Step();
    }
    ExpectLikeAWholePass(b.engine, "round " + std::to_string(round));
    if (::testing::Test::HasFailure()) break;
  }
}

// Colours changed alone repaint only the items of the graphics changed, and
// those items are the ones a whole pass gives: also when a graphic changed
// while hidden, or its item went to another graphic in the same frame.
TEST(LayoutParts, ColoursChangedAreRepaintedAsAWholePassWould) {
  Board b;
  std::mt19937 random(41);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto shade = [&] { return 0.1f + static_cast<float>(pick(9)) * 0.1f; };
  for (int round = 0; round < 60; ++round) {
    const auto repaintsBefore = b.ui.repaints(), passesBefore = b.ui.layoutPasses();
    bool laidOut = false;
    for (int k = 0; k < 6; ++k) {
      Image* cell = b.cells[pick(b.cells.size())];
      switch (pick(5)) {
        case 0:
        case 1:
          cell->SetColor({shade(), shade(), 1, shade()});
          break;
        case 2:
          cell->SetTint({shade(), 1, 1, 1});
          break;
        case 3:  // hidden or shown, and its colour changed in the same frame
          cell->gameObject()->SetActive(!cell->gameObject()->activeSelf());
          cell->SetColor({shade(), 0, 0, 1});
          laidOut = true;
          break;
        default:  // its item may go to a cell after it
          cell->gameObject()->SetActive(false);
          b.cells[pick(b.cells.size())]->SetColor({0, shade(), 0, 1});
          laidOut = true;
          break;
      }
    }
    ExpectLikeAWholePass(b.engine, "round " + std::to_string(round));
    if (!laidOut) {
      EXPECT_EQ(b.ui.layoutPasses(), passesBefore + 1) << "only the whole pass compared with";
      EXPECT_GT(b.ui.repaints(), repaintsBefore) << "round " << round;
    }
    if (::testing::Test::HasFailure()) break;
  }
}

// A colour set while another engine is the running one still reaches the
// interface that drew the graphic, beside one queued the usual way.
TEST(LayoutParts, AColourSetWhileAnotherEngineRunsIsPaintedByItsOwn) {
  Board b;
  b.cells[0]->SetColor({0.2f, 0.3f, 0.4f, 1});
  Engine other;
  UiSystem::Of(other);
  b.cells[1]->SetColor({0.5f, 0.6f, 0.7f, 1});
  ExpectLikeAWholePass(b.engine, "after a colour set under another engine");
  const auto& items = b.ui.drawList();
  auto it = std::find_if(items.begin(), items.end(),
                         [&](const auto& d) { return d.graphic == b.cells[1]; });
  ASSERT_NE(it, items.end());
  EXPECT_EQ(it->color.g, 0.6f);
}

// What a node redone holds besides its graphic (canvas groups here) is kept
// apart; what nodes gone held does not pile up without end: a whole pass
// now and then starts it again, and shows what the partial ones showed.
TEST(LayoutParts, WhatRedoneNodesHeldDoesNotPileUp) {
  Engine engine;
  auto& ui = UiSystem::Of(engine);
  auto* canvas = MakeCanvas();
  std::vector<GameObject*> cells;
  for (int c = 0; c < 20; ++c) {
    auto* cell = MakeImage("Cell", canvas, {c * 30.0f, 100}, {25, 25})->gameObject();
    cell->AddComponent<CanvasGroup>()->SetAlpha(0.5f + c * 0.02f);
    cells.push_back(cell);
  }
  engine.RunFrames(2);
  int active = 20, wholePasses = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    auto* cell = cells[static_cast<std::size_t>(frame % 20)];
    const bool show = !cell->activeSelf();
    cell->SetActive(show);
    active += show ? 1 : -1;
    engine.Step();
    // A cell shown is one node redone, a cell hidden none; a whole pass
    // lays out the canvas and every cell shown.
    const auto laidOut = ui.nodesLaidOut();
    if (laidOut != (show ? 1 : 0)) {
      EXPECT_EQ(laidOut, 1 + active) << "frame " << frame;
      ++wholePasses;
    }
  }
  EXPECT_GT(wholePasses, 0);
  EXPECT_LT(wholePasses, 30) << "most frames redo one cell or none";
  ExpectLikeAWholePass(engine, "after the toggles");
}

// Objects that only move (or turn, scale, resize) are placed again without
// being gathered: under a mask that hides some of them, in a layout group
// that places them back, in a faded group, a turned panel, and with other
// changes to the same objects in the same frame.
TEST(LayoutParts, MovesArePlacedAgainAsAWholePassWould) {
  Engine engine;
  auto& ui = UiSystem::Of(engine);
  auto* canvas = MakeCanvas();
  auto* masked = MakeImage("Masked", canvas, {20, 20}, {300, 300})->gameObject();
  masked->AddComponent<Mask>();
  auto* column = MakeRect("Column", canvas, {400, 20}, {200, 600});
  column->AddComponent<VerticalLayoutGroup>()->spacing = 4;
  auto* faded = MakeRect("Faded", canvas, {20, 700}, {300, 300});
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* turned = MakeRect("Turned", canvas, {400, 700}, {250, 250});
  turned->transform().SetLocalEulerAngles({0, 0, 30});
  std::vector<GameObject*> panels{masked, column, faded, turned};
  std::vector<Transform*> moving;
  for (auto* panel : panels)
    for (int c = 0; c < 6; ++c) {
      auto* cell = MakeImage("Cell", panel, {c * 45.0f, c * 30.0f}, {40, 40})->gameObject();
      MakeImage("Badge", cell, {20, 20}, {12, 12});
      moving.push_back(&cell->transform());
    }
  for (auto* panel : panels) moving.push_back(&panel->transform());
  engine.RunFrames(3);

  // One cell under the mask moves: it and its badge, nothing else.
  moving[2]->SetAnchoredPosition({250, 120});
  engine.Step();
  EXPECT_EQ(ui.nodesLaidOut(), 2);
  ExpectLikeAWholePass(engine, "a masked cell moved");

  std::mt19937 random(5);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 60; ++round) {
    for (int k = 0; k < 5; ++k) {
      Transform& t = *moving[static_cast<std::size_t>(pick(static_cast<int>(moving.size())))];
      switch (pick(6)) {
        case 0:  // partly or wholly out of the mask, too
          t.SetAnchoredPosition({pick(420) - 60.0f, pick(420) - 60.0f});
          break;
        case 1:
          t.SetLocalEulerAngles({0, 0, static_cast<float>(pick(360))});
          break;
        case 2:
          t.SetLocalScale({0.5f + pick(3) * 0.5f, 0.5f + pick(3) * 0.5f, 1});
          break;
        case 3:
          t.SetSizeDelta({20.0f + pick(300), 20.0f + pick(300)});
          break;
        case 4:  // a move and a change below it in one frame
          t.SetAnchoredPosition({pick(200) * 1.0f, pick(200) * 1.0f});
          MakeImage("Added", t.gameObject(), {1, 1}, {6, 6});
          break;
        default:  // a move and the object itself shown or hidden
          t.SetAnchoredPosition({pick(200) * 1.0f, pick(200) * 1.0f});
          if (t.gameObject() != canvas) t.gameObject()->SetActive(!t.gameObject()->activeSelf());
          break;
      }
    }
    ExpectLikeAWholePass(engine, "round " + std::to_string(round));
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(LayoutParts, AnItemKeepsItsTrianglesUntilItMoves) {
  Board b;
  auto meshOf = [&](const Graphic* g) -> const Mesh* {
    for (auto& d : b.ui.drawList())
      if (d.graphic == g) return &ImageMesh(d);
    return nullptr;
  };
  const Mesh* still = meshOf(b.cells[10]);
  const Mesh* moving = meshOf(b.cells[11]);
  ASSERT_TRUE(still && moving);
  const MeshVertex* kept = still->vertices.data();
  const Vec2 was = moving->vertices.at(0).position;
  b.cells[11]->transform().SetAnchoredPosition({100, 3});
  // A change elsewhere that changes the number of items before both.
  GameObject::Destroy(b.cells[0]->gameObject());
  b.engine.RunFrames(2);
  still = meshOf(b.cells[10]);
  moving = meshOf(b.cells[11]);
  ASSERT_TRUE(still && moving);
  EXPECT_EQ(still->vertices.data(), kept);
  EXPECT_NE(moving->vertices.at(0).position.x, was.x);
  for (auto& d : b.ui.drawList()) {
    const Mesh fresh = BuildImageMesh(d);
    const Mesh& cached = ImageMesh(d);
    ASSERT_EQ(cached.vertices.size(), fresh.vertices.size());
    for (std::size_t i = 0; i < fresh.vertices.size(); ++i) {
      EXPECT_EQ(cached.vertices[i].position, fresh.vertices[i].position);
      EXPECT_EQ(cached.vertices[i].uv, fresh.vertices[i].uv);
    }
    EXPECT_EQ(cached.indices, fresh.indices);
  }
}

}  // namespace
}  // namespace host::ui
