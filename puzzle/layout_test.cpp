// The level's layout on a 720 x 1280 screen, for every level of the table:
// the tray's eight slots and the board show whole, no board tile lies over
// the tray or the goal display, and a special level's NPC and bomb stand
// clear of its board.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/nubo_utils.h"
#include "host/ui/image.h"
#include "host/ui/ui_system.h"
#include "puzzle/meteor_fly.h"
#include "puzzle/testing/puzzle_fixture.h"

namespace {

// Starts inverted, with its minimum at 1e9 and its maximum at -1e9, so the first corner added sets
// all four sides. Until then the box overlaps nothing.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(const host::Transform& t) {
    for (const auto& c : t.GetWorldCorners()) {
      x0 = std::min(x0, c.x);
      y0 = std::min(y0, c.y);
      x1 = std::max(x1, c.x);
      y1 = std::max(y1, c.y);
    }
  }
  // Strict comparisons: boxes that only share an edge, one ending at x 100 and the other starting
  // there, count as apart.
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << "]";
}

class LevelLayoutTest : public puzzle_testing::PuzzleRun {
 protected:
  static constexpr float kWidth = 720, kHeight = 1280;

  // Replaces the level on the running scene. Tiles and per-level data are cleared first, so
  // nothing from the previous level gets into the boxes. The key must be a number, as std::stoi
  // throws on other text.
  bool Open(const std::string& level) {
    PlayerData::Instance().SetLevel(std::stoi(level));
    scene->ClearStageTiles();
    scene->ClearBeforeLevelData();
    scene->CurrentLevelProgress = 1;
    if (!scene->LoadGameMap(level, 1)) return false;
    // One frame and then a layout pass, so that corners read after Open come from the new level's
    // positions.
    engine().Step();
    host::ui::UiSystem::Of(engine()).LayoutIfNeeded();
    return true;
  }
  // A null object yields the untouched inverted box instead of a crash.
  Box Of(host::GameObject* o) {
    Box b;
    if (o) b.Add(o->transform());
    return b;
  }
  // One box round all the tiles, so gaps between them count as board too. This makes the overlap
  // checks stricter than a test tile by tile.
  Box Tiles() {
    Box b;
    for (auto* v : scene->BoardTiles()) b.Add(v->gameObject()->transform());
    return b;
  }
  bool OnScreen(const Box& b) const {
    return b.x0 >= 0 && b.x1 <= kWidth && b.y0 >= 0 && b.y1 <= kHeight;
  }
};

TEST_F(LevelLayoutTest, EveryLevelsBoardTrayAndHudShowWholeAndApart) {
  host::ui::UiSystem::Of(engine()).SetScreenSize({kWidth, kHeight});
  int special = 0, levels = 0;
  for (const auto& [key, row] : LevelTemplate::Dic()) {
    // The table may hold keys that are not plain numbers; Open could not convert them.
    if (key.empty() || !std::all_of(key.begin(), key.end(), ::isdigit)) continue;
    ASSERT_TRUE(Open(key)) << "level " << key;
    ++levels;
    // The background is looked up next to the tile container, under their shared parent.
    const Box tray = Of(scene->ccTilesTransform()->parent()->Find("TrayBg")->gameObject());
    const Box extra = Of(scene->ccAddButton());
    const Box board = Tiles();
    EXPECT_TRUE(OnScreen(tray)) << "level " << key << ": tray " << tray;
    EXPECT_TRUE(OnScreen(extra)) << "level " << key << ": extra slot " << extra;
    EXPECT_TRUE(OnScreen(board)) << "level " << key << ": board " << board;
    EXPECT_FALSE(board.Overlaps(tray))
        << "level " << key << ": board " << board << " tray " << tray;
    // The goal is shown in one of two places, depending on the task type, so the board is measured
    // against the one this level uses.
    const Box goal = row->TaskType == EnumTaskType::EliminateCount
                         ? Of(scene->ccTaskBarPoint())
                         : Of(scene->ccTaskIconGroupPoint());
    // Compares the board's largest y with the goal's smallest, so the board must end before the
    // goal begins, whatever their x ranges.
    EXPECT_LT(board.y1, goal.y0) << "level " << key << ": board " << board << " goal " << goal;
    if (row->IsSpecialLevel) {
      ++special;
      auto* npc = NuboUtils::FindGameObjectByNameInAllChildren(scene->Obj_Spine.get(), "Body");
      // Needed before the overlap check: Of(nullptr) gives an empty box, which would pass without
      // any NPC being there.
      ASSERT_NE(npc, nullptr);
      EXPECT_FALSE(board.Overlaps(Of(npc)))
          << "level " << key << ": NPC " << Of(npc) << " board " << board;
      EXPECT_FALSE(board.Overlaps(Of(scene->ccButtonBoom())))
          << "level " << key << ": bomb " << Of(scene->ccButtonBoom());
    }
  }
  // Without these two counts an empty table, or one with no special level, would pass with nothing
  // checked.
  EXPECT_GT(levels, 10);
  EXPECT_GT(special, 0);
}

TEST_F(LevelLayoutTest, TheEighthSlotOfTheExtraSlotShowsInTheTray) {
  host::ui::UiSystem::Of(engine()).SetScreenSize({kWidth, kHeight});
  ASSERT_TRUE(Open("3"));
  auto* tiles = scene->ccTilesTransform();
  const Box tray = Of(tiles->parent()->Find("TrayBg")->gameObject());
  // Slots are 108 local units apart, so slot 0 is at x 0 and slot 7 at 756. With both outer
  // centres inside the tray, those between them are inside too.
  for (int i : {0, 7}) {
    const auto at = tiles->TransformPoint({108.0f * static_cast<float>(i), 0, 0});
    EXPECT_GT(at.x, tray.x0) << i;
    EXPECT_LT(at.x, tray.x1) << i;
  }
  // The extra slot's button stands where the eighth tile goes.
  const auto eighth = tiles->TransformPoint({108.0f * 7, 0, 0});
  const Box extra = Of(scene->ccAddButton());
  EXPECT_NEAR((extra.x0 + extra.x1) / 2, eighth.x, 1);
  EXPECT_TRUE(scene->ccAddButton()->activeSelf());
}

// The tray marks its seven slots where the tiles settle, each inside the
// tray and apart from its neighbours and from the extra slot's button.
TEST_F(LevelLayoutTest, TheTrayMarksItsSevenSlotsClearOfTheExtraSlot) {
  host::ui::UiSystem::Of(engine()).SetScreenSize({kWidth, kHeight});
  ASSERT_TRUE(Open("3"));
  auto* tiles = scene->ccTilesTransform();
  auto* marks = tiles->parent()->Find("SlotMarks");
  ASSERT_NE(marks, nullptr);
  ASSERT_EQ(marks->childCount(), 7);
  const Box tray = Of(tiles->parent()->Find("TrayBg")->gameObject());
  const Box extra = Of(scene->ccAddButton());
  // Holds the mark of the slot before, so each mark is compared with its direct neighbour only.
  Box previous;
  for (int i = 0; i < marks->childCount(); ++i) {
    const Box mark = Of(marks->GetChild(i)->gameObject());
    // The child order matters: mark i must be centred on slot i, for example mark 3 on local x
    // 324.
    const auto slot = tiles->TransformPoint({108.0f * static_cast<float>(i), 0, 0});
    EXPECT_NEAR((mark.x0 + mark.x1) / 2, slot.x, 1) << i;
    EXPECT_NEAR((mark.y0 + mark.y1) / 2, slot.y, 1) << i;
    EXPECT_TRUE(mark.x0 >= tray.x0 && mark.x1 <= tray.x1) << i << ": " << mark << " " << tray;
    EXPECT_FALSE(mark.Overlaps(extra)) << i << ": " << mark << " extra slot " << extra;
    if (i > 0) {
      EXPECT_FALSE(mark.Overlaps(previous)) << i;
    }
    previous = mark;
  }
}

TEST_F(LevelLayoutTest, ACountGoalsMeteorFliesToTheEndOfTheBarsFill) {
  host::ui::UiSystem::Of(engine()).SetScreenSize({kWidth, kHeight});
  ASSERT_TRUE(Load(puzzle_testing::Board({puzzle_testing::Row({1, 1, 1, 2, 2, 2})})));
  auto* fill = scene->ccCharge()->GetComponent<host::ui::Image>();
  ASSERT_NE(fill, nullptr);
  // Set before the triple is collected, because the meteor's end point is worked out from the fill
  // at that moment.
  fill->SetFillAmount(0.5f);
  for (int x : {1, 2, 3}) At(1, x, 1)->ItemMove();
  MeteorFly* flight = nullptr;
  // Looks for a launched meteor after each frame, for up to 30 frames. StartMove turns false on
  // landing, so checking only at the end could miss the flight.
  for (int frame = 0; frame < 30 && !flight; ++frame) {
    engine().Step();
    auto* tiles = scene->ccTilesTransform();
    for (int i = 0; i < tiles->childCount(); ++i)
      if (auto* m = tiles->GetChild(i)->gameObject()->GetComponent<MeteorFly>(); m && m->StartMove)
        flight = m;
  }
  ASSERT_NE(flight, nullptr);
  auto* charge = scene->ccChargeTransform();
  const auto aim = charge->TransformPoint({0, 0, 0});
  // EndPoint is local to the meteor's parent, here the tile container, so it is converted to world
  // space before it is compared with the bar.
  const auto end = scene->ccTilesTransform()->TransformPoint(flight->EndPoint);
  // Half way along the bar, at its height (the fill read when the triple went).
  EXPECT_NEAR(end.x, aim.x, 2);
  EXPECT_NEAR(end.y, aim.y, 2);
}

}  // namespace
