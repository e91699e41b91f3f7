#pragma once
// A grid of cells inside a scroll view (on the scroll view's object): data
// items are added, and cells are made for them (by onCreateCellItem) and
// placed as the view scrolls, each item in the slot of its place among the
// items that may be shown. A placed cell is handed its item through the
// ScrollCellReceiver of one of its components ("OnCellDataCreated"). Cells
// are made as needed and kept; they are not reused for other items.
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/ui/scroll_rect.h"

class ScrollCellReceiver {
 public:
  virtual ~ScrollCellReceiver() = default;
  virtual void OnCellDataCreated(const std::shared_ptr<void>& data) = 0;
};

class ScrollRectSwapperGrid : public host::Component {
 public:
  HOST_COMPONENT(ScrollRectSwapperGrid)
  struct CellBuffer {
    int dataIndex = 0;
    host::Handle<host::GameObject> gameObject;
    bool free = false;
  };
  struct UserData {
    std::shared_ptr<void> data;
    bool free = true;  // not yet placed in a cell
    bool canShow = true;
  };

  ScrollRectSwapperGrid() = default;
  // Cells and data belong to the original.

  // Settings (template properties of the same names).
  HOST_PROPERTIES(ScrollRectSwapperGrid,
                  host::Field("IsHorizontal", &ScrollRectSwapperGrid::IsHorizontal),
                  host::Field("LineCount", &ScrollRectSwapperGrid::LineCount),
                  host::Field("CellHeight", &ScrollRectSwapperGrid::CellHeight),
                  host::Field("CellWidth", &ScrollRectSwapperGrid::CellWidth),
                  host::Field("CellScale", &ScrollRectSwapperGrid::CellScale),
                  host::Field("CellOffset", &ScrollRectSwapperGrid::CellOffset),
                  host::Field("CellPosOffsetX", &ScrollRectSwapperGrid::CellPosOffsetX),
                  host::Field("CellPosOffsetY", &ScrollRectSwapperGrid::CellPosOffsetY),
                  host::Field("FromTop", &ScrollRectSwapperGrid::FromTop),
                  host::Field("ShowAllCell", &ScrollRectSwapperGrid::ShowAllCell))
  bool IsHorizontal = false;
  int LineCount = 1;
  float CellHeight = 100;
  float CellWidth = 100;
  float CellScale = 1;
  float CellOffset = 0;
  float CellPosOffsetX = 0;
  float CellPosOffsetY = 0;
  bool FromTop = false;
  bool ShowAllCell = false;

  std::function<host::GameObject*()> onCreateCellItem;

  void OnWake() override;
  void OnFrame() override { ExcuteUpdate(); }

  void Add(std::shared_ptr<void> obj, bool canShow);
  void Clear();
  void RefreshScrollView(const std::shared_ptr<void>& obj, bool needHide);
  void ExcuteUpdate();
  void InitImmediate();
  CellBuffer* GetFreeCell();

  // State.
  host::Vec2 mStartPosition{};
  bool mNeedInit = true;
  int mLastIndex = INT_MIN;
  host::ui::ScrollRect* mScrollRect = nullptr;
  host::Transform* mScrollRectTransform = nullptr;
  std::vector<CellBuffer> mCellBuffer;
  std::vector<UserData> mDatas;
  int showItemsCount = 0;

 private:
  host::Vec2 SlotPosition(int slot) const;
};
