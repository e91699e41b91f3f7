#include <gtest/gtest.h>

#include "framework/ui/scroll_rect_swapper_grid.h"
#include "host/log.h"
#include "host/ui/ui_test_fixture.h"

namespace {

using host::GameObject;
using host::Vec2;
namespace ui = host::ui;

class Cell : public host::Component, public ScrollCellReceiver {
 public:
  HOST_COMPONENT(Cell)
  int value = -1;
  void OnCellDataCreated(const std::shared_ptr<void>& data) override {
    value = *static_cast<int*>(data.get());
  }
};

struct GridTest : ::testing::Test {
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
    grid = view->AddComponent<ScrollRectSwapperGrid>();
    grid->LineCount = 2;
    grid->CellWidth = 100;
    grid->CellHeight = 50;
    grid->CellOffset = 10;
    grid->FromTop = true;
    grid->ShowAllCell = true;
    grid->onCreateCellItem = [] {
      auto* o = GameObject::Create("Cell");
      o->transform().MakeRect();
      o->AddComponent<Cell>();
      return o;
    };
    for (int i = 0; i < 5; ++i) items.push_back(std::make_shared<int>(i));
  }
  std::vector<Cell*> Cells() const { return content->GetComponentsInChildren<Cell>(); }
};

TEST_F(GridTest, FilledOnceFromTheTopLaysOutEveryItem) {
  for (auto& i : items) grid->Add(i, true);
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
  for (std::size_t k = 0; k < cells.size(); ++k) {
    EXPECT_EQ(cells[k]->value, want[k].value);
    EXPECT_EQ(cells[k]->transform().anchoredPosition(), want[k].pos) << k;
    EXPECT_EQ(cells[k]->transform().localScale(), host::Vec3::One());
  }
  engine.Step();
  EXPECT_EQ(Cells().size(), 5u);  // nothing new while the view stays put
}

TEST_F(GridTest, HidingAnItemShrinksTheContentAndClearStartsAfresh) {
  for (auto& i : items) grid->Add(i, true);
  engine.Step();
  grid->RefreshScrollView(items[4], true);
  EXPECT_EQ(grid->showItemsCount, 4);
  EXPECT_EQ(content->transform().rect().height, 110);
  host::LogCapture capture;
  grid->RefreshScrollView(std::make_shared<int>(7), false);
  EXPECT_TRUE(capture.ContainsError("not in the grid"));
  grid->Clear();
  engine.Step();
  EXPECT_TRUE(Cells().empty());
  grid->Add(items[0], true);
  engine.Step();
  EXPECT_EQ(grid->showItemsCount, 1);
  EXPECT_EQ(content->transform().rect().height, 60);
  EXPECT_EQ(Cells().size(), 1u);
}

TEST_F(GridTest, CellsWithoutAReceiverAreReported) {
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
