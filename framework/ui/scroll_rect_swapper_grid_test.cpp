/*
 * Checks the grid's layout, its making of cells while scrolling, and its error messages on a real
 * canvas. The fixture prepares a 200 by 250 view, two lines of 100 by 50 cells and five items, but
 * adds none of them. Each test adjusts the settings, adds its items and then runs a pass, through
 * engine.Step or by calling ExcuteUpdate directly. Results are read from the content's size, the
 * cells' positions and the captured log.
 */
#include <gtest/gtest.h>

#include "framework/ui/scroll_rect_swapper_grid.h"
#include "host/log.h"
#include "host/ui/ui_test_fixture.h"

namespace {

using host::GameObject;
using host::Vec2;
namespace ui = host::ui;

// Records the number it is handed; -1 means that no item arrived.
class Cell : public host::Component, public ScrollCellReceiver {
 public:
  HOST_COMPONENT(Cell)
  int value = -1;
  void OnCellDataCreated(const std::shared_ptr<void>& data) override {
    // The shared_ptr<void> has lost its type, so the tests must add only items made as int.
    value = *static_cast<int*>(data.get());
  }
};

struct GridTest : ::testing::Test {
  // Declared first so that it exists before the objects below are created and is destroyed after
  // the other members.
  host::Engine engine;
  GameObject* canvas = ui::testing::MakeCanvas();
  GameObject* view = ui::testing::MakeRect("View", canvas, {0, 0}, {200, 250});
  GameObject* content = nullptr;
  ScrollRectSwapperGrid* grid = nullptr;
  std::vector<std::shared_ptr<void>> items;
  GridTest() {
    content = GameObject::Create("Content", view);
    content->transform().MakeRect();
    view->AddComponent<ui::ScrollRect>()->SetContent(content);
    // Comes after the ScrollRect because OnWake looks for that component on the same object.
    grid = view->AddComponent<ScrollRectSwapperGrid>();
    grid->LineCount = 2;
    grid->CellWidth = 100;
    grid->CellHeight = 50;
    grid->CellOffset = 10;
    grid->FromTop = true;
    // Lifts the upper limit on cells, so the layout tests do not depend on the view's height.
    grid->ShowAllCell = true;
    grid->onCreateCellItem = [] {
      auto* o = GameObject::Create("Cell");
      o->transform().MakeRect();
      o->AddComponent<Cell>();
      return o;
    };
    for (int i = 0; i < 5; ++i) items.push_back(std::make_shared<int>(i));
  }
  // Searches below the content, so a cell counts only if the grid has parented it there.
  std::vector<Cell*> Cells() const { return content->GetComponentsInChildren<Cell>(); }
};

TEST_F(GridTest, FilledOnceFromTheTopLaysOutEveryItem) {
  for (auto& i : items) grid->Add(i, true);
  // A sixth counted item would still fit into three rows, so the number of cells, not the content
  // size, shows that this one was left out.
  grid->Add(std::make_shared<int>(99), false);
  engine.Step();
  auto cells = Cells();
  ASSERT_EQ(cells.size(), 5u);
  // Content: two cells wide, three rows plus the offset tall.
  EXPECT_EQ(content->transform().rect().size(), (Vec2{200, 160}));
  // Start (100 - 200, 160 - 50 - 10) / 2 = (-50, 50); rows go down, columns right.
  struct Want {
    int value;
    Vec2 pos;
  } want[] = {{0, {-50, 50}}, {1, {50, 50}}, {2, {-50, 0}}, {3, {50, 0}}, {4, {-50, -50}}};
  // Pairs cells with expectations by position, which relies on the children being found in the
  // order they were made.
  for (std::size_t k = 0; k < cells.size(); ++k) {
    EXPECT_EQ(cells[k]->value, want[k].value);
    EXPECT_EQ(cells[k]->transform().anchoredPosition(), want[k].pos) << k;
    EXPECT_EQ(cells[k]->transform().localScale(), host::Vec3::One());
  }
  engine.Step();
  EXPECT_EQ(Cells().size(), 5u);  // nothing new while the view stays put
}

TEST_F(GridTest, EachOrientationSizesTheContentAndPlacesItsSlots) {
  // Two lines of 100 x 50 cells, an offset of 10, five items (three per line).
  struct Case {
    bool horizontal, fromTop;
    Vec2 size;
    // Indexed by dataIndex, which equals the slot as every item is shown. In the last case item 4
    // has q = 2 and r = 0, so its y is -50 + 2 * 50 = 50.
    Vec2 pos[5];
  } cases[] = {
      // Columns run left from the far end, the two lines upwards.
      {true, true, {310, 100}, {{100, -25}, {100, 25}, {0, -25}, {0, 25}, {-100, -25}}},
      {true, false, {310, 100}, {{-100, -25}, {-100, 25}, {0, -25}, {0, 25}, {100, -25}}},
      {false, false, {200, 160}, {{-50, -50}, {50, -50}, {-50, 0}, {50, 0}, {-50, 50}}},
  };
  for (const auto& c : cases) {
    // Makes the layout pending again; without it the new orientation would keep the old content
    // size and start position.
    grid->Clear();
    grid->IsHorizontal = c.horizontal;
    grid->FromTop = c.fromTop;
    for (auto& i : items) grid->Add(i, true);
    grid->ExcuteUpdate();
    SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << " fromTop " << c.fromTop);
    EXPECT_EQ(content->transform().rect().size(), c.size);
    ASSERT_EQ(grid->mCellBuffer.size(), 5u);
    for (auto& cell : grid->mCellBuffer)
      EXPECT_EQ(cell.gameObject->transform().anchoredPosition(), c.pos[cell.dataIndex])
          << cell.dataIndex;
  }
}

TEST_F(GridTest, ScrollingPlacesTheNextRowsBelowTheFirst) {
  grid->ShowAllCell = false;
  // Leaves the content where the test puts it, free of the scroll view's bounds.
  view->GetComponent<ui::ScrollRect>()->movementType = ui::ScrollRect::MovementType::Unrestricted;
  std::vector<std::shared_ptr<void>> many;
  for (int i = 0; i < 30; ++i) grid->Add(many.emplace_back(std::make_shared<int>(i)), true);
  grid->ExcuteUpdate();
  // A 250-high view shows five rows: rows 0 to 5 get cells.
  EXPECT_EQ(grid->mCellBuffer.size(), 12u);
  content->transform().SetAnchoredPosition({0, 100});  // two rows down
  // The first line is now 100 / 50 = 2, so the pass covers items 4 to 15. Items 4 to 11 already
  // have cells, and only 12 to 15 get new ones.
  grid->ExcuteUpdate();
  ASSERT_EQ(grid->mCellBuffer.size(), 16u);
  // 15 rows: content 760 high, start (-50, 350); row q sits 50 q lower.
  for (auto& cell : grid->mCellBuffer) {
    int q = cell.dataIndex / 2, r = cell.dataIndex % 2;
    EXPECT_EQ(
        cell.gameObject->transform().anchoredPosition(),
        (Vec2{-50.0f + 100.0f * static_cast<float>(r), 350.0f - 50.0f * static_cast<float>(q)}))
        << cell.dataIndex;
  }
}

TEST_F(GridTest, AWideViewGetsCellsForEveryColumnItShows) {
  grid->ShowAllCell = false;
  grid->IsHorizontal = true;
  // Width and height give different counts here: measured by height, 100 / 50 = 2 lines would lead
  // to only 2 * 3 = 6 cells.
  view->transform().SetSizeDelta({600, 100});
  for (int i = 0; i < 30; ++i) grid->Add(std::make_shared<int>(i), true);
  grid->ExcuteUpdate();
  // Six 100-wide columns show, one more is made ahead: seven columns of two.
  EXPECT_EQ(grid->mCellBuffer.size(), 14u);
}

TEST_F(GridTest, HidingAnItemShrinksTheContentAndClearStartsAfresh) {
  for (auto& i : items) grid->Add(i, true);
  engine.Step();
  grid->RefreshScrollView(items[4], true);
  EXPECT_EQ(grid->showItemsCount, 4);
  // Four items fill two rows: 2 * 50 + 10 = 110, down from 160 with three.
  EXPECT_EQ(content->transform().rect().height, 110);
  host::LogCapture capture;
  // Items are matched by pointer, so a newly made one is unknown to the grid whatever number it
  // holds.
  grid->RefreshScrollView(std::make_shared<int>(7), false);
  EXPECT_TRUE(capture.ContainsError("not in the grid"));
  grid->Clear();
  engine.Step();
  EXPECT_TRUE(Cells().empty());
  grid->Add(items[0], true);
  engine.Step();
  EXPECT_EQ(grid->showItemsCount, 1);
  // A single item still takes a whole row: 50 + 10 = 60.
  EXPECT_EQ(content->transform().rect().height, 60);
  EXPECT_EQ(Cells().size(), 1u);
}

TEST_F(GridTest, CellsWithoutAReceiverAreReported) {
  // Replaced before the first pass, since the factory is called only when a cell is needed.
  grid->onCreateCellItem = [] {
    auto* o = GameObject::Create("Plain");
    o->transform().MakeRect();
    return o;
  };
  grid->Add(items[0], true);
  host::LogCapture capture;
  engine.Step();
  EXPECT_TRUE(capture.ContainsError("OnCellDataCreated"));
}

}  // namespace
