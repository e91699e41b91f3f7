/*
 * Lays data items out in lines on a scroll view's content and makes cells for the lines near the
 * view. Add only stores an item; ExcuteUpdate, run each frame, first settles a pending layout
 * through InitImmediate, then derives the first line from the content's position and places cells
 * if that line has changed. Add resets neither mNeedInit nor mLastIndex, so items belong before
 * the first pass or after Clear. The scan range counts indices in mDatas, while positions count
 * only items that may be shown.
 */
#include "framework/ui/scroll_rect_swapper_grid.h"

#include <algorithm>
#include <cmath>

#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/props.h"

void ScrollRectSwapperGrid::OnWake() {
  mScrollRect = gameObject()->GetComponent<host::ui::ScrollRect>();
  mScrollRectTransform = mScrollRect ? &mScrollRect->transform() : nullptr;
}

void ScrollRectSwapperGrid::Add(std::shared_ptr<void> obj, bool canShow) {
  mDatas.push_back({std::move(obj), true, canShow});
  if (canShow) ++showItemsCount;
}

void ScrollRectSwapperGrid::InitImmediate() {
  // Without a scroll view or content the layout stays pending, as mNeedInit is cleared only at the
  // end.
  if (!mNeedInit || !mScrollRect || !mScrollRect->content()) return;
  int lines = std::max(1, LineCount);
  // A partly filled line takes a whole one: 5 items in 2 lines give ceil(2.5) = 3.
  float n = std::ceil(static_cast<float>(showItemsCount) / static_cast<float>(lines));
  host::Vec2 size, start;
  if (IsHorizontal) {
    // With 3 columns of 100, 2 lines of 50 and CellOffset 10 the size is 310 by 100, and start is
    // (310 - 100 - 10, 50 - 100) = (200, -50), halved below to (100, -25).
    size = {CellOffset + CellWidth * n - CellPosOffsetX, CellHeight * static_cast<float>(lines)};
    start = {size.x - CellWidth - CellOffset, CellHeight - size.y};
    if (!FromTop) start.x = -start.x;
  } else {
    size = {CellWidth * static_cast<float>(lines), CellOffset + CellHeight * n - CellPosOffsetY};
    start = {CellWidth - size.x, size.y - CellHeight - CellOffset};
    if (!FromTop) start.y = -start.y;
  }
  mScrollRect->content()->SetSize(size);
  mStartPosition = start * 0.5f;
  mNeedInit = false;
}

host::Vec2 ScrollRectSwapperGrid::SlotPosition(int s) const {
  int lines = std::max(1, LineCount);
  // q counts along the scrolling direction and r across it: with 2 lines, slot 5 has q = 2 and r =
  // 1. FromTop reverses only the q direction.
  float q = static_cast<float>(s / lines), r = static_cast<float>(s % lines);
  if (FromTop && IsHorizontal)
    return {CellPosOffsetX - q * CellWidth, CellPosOffsetY + r * CellHeight};
  if (FromTop) return {CellPosOffsetX + r * CellWidth, CellPosOffsetY - q * CellHeight};
  if (IsHorizontal) return {CellPosOffsetX + q * CellWidth, CellPosOffsetY + r * CellHeight};
  return {CellPosOffsetX + r * CellWidth, CellPosOffsetY + q * CellHeight};
}

void ScrollRectSwapperGrid::ExcuteUpdate() {
  if (mDatas.empty() || !mScrollRect || !mScrollRect->content()) return;
  // Has to come before any placing, because it sets mStartPosition.
  InitImmediate();
  auto* content = mScrollRect->content();
  host::Vec2 pos = content->anchoredPosition();
  int first = IsHorizontal ? static_cast<int>(std::floor(pos.x / CellWidth))
                           : static_cast<int>(std::floor(pos.y / CellHeight));
  if (first == mLastIndex) return;
  mLastIndex = first;
  int lines = std::max(1, LineCount);
  // The lines the view shows across its scrolling direction.
  host::Rect view = mScrollRectTransform ? mScrollRectTransform->rect() : host::Rect{};
  int rows = static_cast<int>(IsHorizontal ? std::ceil(view.width / CellWidth)
                                           : std::ceil(view.height / CellHeight));
  // Both ends are item indices. With 2 lines, 5 visible rows and first = 2 the range is 4 to 2 *
  // (2 + 5 + 1) - 1 = 15, one row beyond the view. ShowAllCell lifts only the upper end.
  int from = std::max(0, lines * first);
  int to = ShowAllCell ? static_cast<int>(mDatas.size()) : lines * (first + rows + 1) - 1;
  // An item's slot is its place among the items that may be shown, so that
  // cells placed in later passes (while scrolling) line up with the first.
  int slot = static_cast<int>(std::count_if(
      mDatas.begin(), mDatas.begin() + std::min(from, static_cast<int>(mDatas.size())),
      [](const UserData& d) { return d.canShow; }));
  host::Handle<host::Component> self(this);
  for (int i = from; i <= to && i < static_cast<int>(mDatas.size()); ++i) {
    if (!mDatas[i].canShow) continue;
    // Counted before the test for placed items, since those still occupy their slots.
    int itemSlot = slot++;
    if (!mDatas[i].free) continue;
    auto* cell = GetFreeCell();
    if (!cell) return;
    cell->dataIndex = i;
    cell->free = false;
    auto* obj = cell->gameObject.get();
    obj->transform().SetAnchoredPosition(mStartPosition + SlotPosition(itemSlot));
    bool received = false;
    // The copy keeps the item alive if the receiver changes mDatas, and lets the check after the
    // call tell whether index i still holds the same item.
    auto data = mDatas[i].data;
    for (auto& c : obj->components())
      if (auto* r = dynamic_cast<ScrollCellReceiver*>(c.get())) {
        r->OnCellDataCreated(data);
        received = true;
        break;
      }
    if (!self) return;  // a receiver destroyed the grid
    if (!received) host::Log::Error("OnCellDataCreated has no receiver on " + obj->name());
    if (i >= static_cast<int>(mDatas.size()) || mDatas[i].data != data) return;  // cleared
    mDatas[i].free = false;
  }
}

// The result points into mCellBuffer, so it is good only until the next cell is added or the grid
// is cleared.
ScrollRectSwapperGrid::CellBuffer* ScrollRectSwapperGrid::GetFreeCell() {
  for (auto& c : mCellBuffer)
    if (c.free && c.gameObject) return &c;
  if (!onCreateCellItem) {
    host::Log::Error("ScrollRectSwapperGrid on " + name() + " has no onCreateCellItem");
    return nullptr;
  }
  auto* cell = onCreateCellItem();
  if (!cell) return nullptr;
  auto* content = mScrollRect ? mScrollRect->content() : nullptr;
  if (content) cell->SetParent(content->gameObject(), false);
  // Rotation and scale are set after parenting, so they are the final local values under the
  // content.
  cell->transform().SetLocalEulerAngles({0, 0, 0});
  cell->transform().SetLocalScale(host::Vec3::One() * CellScale);
  mCellBuffer.push_back({0, cell, false});
  return &mCellBuffer.back();
}

void ScrollRectSwapperGrid::Clear() {
  for (auto& c : mCellBuffer)
    if (auto* o = c.gameObject.get()) host::GameObject::Destroy(o);
  mCellBuffer.clear();
  mDatas.clear();
  // Also forget the shown count and the layout, so new items start afresh.
  showItemsCount = 0;
  mNeedInit = true;
  // No line index equals this in practice, so the next pass with items runs even if the view has
  // not moved.
  mLastIndex = INT_MIN;
}

void ScrollRectSwapperGrid::RefreshScrollView(const std::shared_ptr<void>& obj, bool needHide) {
  // Forgetting the last line lets the pass below run without any scrolling.
  mLastIndex = -100;
  auto it =
      std::find_if(mDatas.begin(), mDatas.end(), [&](const UserData& d) { return d.data == obj; });
  if (it == mDatas.end()) {
    host::Log::Error("RefreshScrollView: the item is not in the grid on " + name());
    return;
  }
  if (needHide) {
    // Hiding an already hidden item must not lower the count twice.
    if (it->canShow) --showItemsCount;
    it->canShow = false;
  } else {
    // Copied before erase, which invalidates the iterator. The free flag travels along, so an item
    // that was already placed gets no second cell.
    UserData moved = *it;
    mDatas.erase(it);
    mDatas.push_back(std::move(moved));
  }
  mNeedInit = true;
  ExcuteUpdate();
}
