// GameScene: the Undo, Remap and Tips tools and the offer when a stock is empty.
#include <algorithm>

#include "core/config/difference_template.h"
#include "core/save/player_data.h"
#include "core/ui/popup_openers.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/ui/debug_tool.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"
#include "puzzle/auto_disappear.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/model/remap.h"

namespace {

// Passed as the delay before an Undo or a tip may be used again. Remap does not use it: its own
// lock lasts as long as its slide.
constexpr float kToolLock = 1.0f;

// The three stock readers share one signature, so OfferLater can take any of them as a plain
// function pointer.
int UndoStock() {
  return PlayerData::Instance().GetUndoToolCount();
}
int RemapStock() {
  return PlayerData::Instance().GetRemapToolCount();
}
int TipsStock() {
  return PlayerData::Instance().GetTipsToolCount();
}

// Only the log text uses this name; a position that is neither Tips nor Undo reads as "Remap".
const char* ToolName(EnumAdPosition position) {
  switch (position) {
    case EnumAdPosition::TipsToolGet:
      return "Tips";
    case EnumAdPosition::UndoToolGet:
      return "Undo";
    default:
      return "Remap";
  }
}

}  // namespace

void GameScene::TrackToolUse(const std::string& type) {
  GameManager::Instance().Track("zq_lev_tooluse",
                                {{"ABT", ABTestManager::abtValue()}, {"tooltype", type}});
}

// The purchase popup opens only when the tool's package is still to be had and the configuration
// allows purchases; a missing configuration counts as not allowed. With a package left but CanIap
// false, UIGetTool opens instead. The popup receives the position as decimal text.
void GameScene::OpenToolOffer(EnumAdPosition position) {
  auto& data = PlayerData::Instance();
  bool packageLeft = position == EnumAdPosition::TipsToolGet   ? data.HasTipsPackageBuy()
                     : position == EnumAdPosition::UndoToolGet ? data.HasUndoPackageBuy()
                                                               : data.HasRemapPackageBuy();
  auto& gm = GameManager::Instance();
  bool canIap = gm.difference && gm.difference->CanIap;
  const PopupId popup = packageLeft && canIap ? PopupId::UIBuyTool : PopupId::UIGetTool;
  host::Log::Info(std::string("GameScene: the ") + ToolName(position) + " stock is empty; " +
                  std::string(PopupName(popup)) + " offers more");
  // The tool popups live above the puzzle; without them this only logs.
  PopupOpeners::Open(popup, std::to_string(static_cast<int>(position)));
}

// Callers spend the tool first, so the stock read here is what the use left: from 1 to 0 brings
// the offer, from 2 to 1 does not. The stock is tested at once, while the end of the game is
// tested again when the delay is over, since the level may finish in between.
void GameScene::OfferLater(EnumAdPosition position, int (*stock)()) {
  if (stock() > 0) return;
  GameManager::Instance().DelayDoAction(
      1, this,
      [this, position] {
        if (!IsGameOver) OpenToolOffer(position);
      },
      "delaydo");
}

// --- Undo -----------------------------------------------------------------------

void GameScene::OnClickUndo() {
  if (IsGameOver || !CanUndoAction) return;
  if (UndoStock() <= 0) {
    OpenToolOffer(EnumAdPosition::UndoToolGet);
    return;
  }
  // The lock is set before the work, so a second tap cannot undo twice. CanResetMap keeps Remap
  // from collecting board places while the tile is still flying back; the end of that flight
  // allows Remap again.
  CanUndoAction = false;
  DebugTool::Instance()->Log("撤销");
  CanResetMap = false;
  RemoveFormBateList();
  UpdateUI();
  GameManager::Instance().DelayDoAction(
      kToolLock, this, [this] { CanUndoAction = true; }, "delaydo");
}

// Takes the last tile back from the tray to the board. With nothing to take back it returns before
// UseUndoTool, so no tool is spent and Remap is released at once.
void GameScene::RemoveFormBateList() {
  auto* tray = ccTilesTransform();
  if (tray_.UndoList().empty() || !tray) {
    CanResetMap = true;
    host::Log::Info("已经消除过撤销列表清空");
    return;
  }
  // The result is dereferenced without a test, which relies on the check for an empty undo list
  // above. The copy supplies the id that finds the view and the layer the tile returns to.
  const puzzle::Tile back = *tray_.Undo();
  ItemIconView* t = ViewOf(back.id);
  if (!t) return;
  // ItemMove switched the button off when the tile left the board; this also makes it catch taps
  // again.
  t->SetButtonEnabled(true);
  AddToDic(back.layer, t);
  auto& tt = t->gameObject()->transform();
  // The tile stays a child of the tray during the flight, so its old place is converted into the
  // tray's local space. On landing it is parented to OriginParent at local zero, which is the same
  // point, so it does not jump. Without an OriginParent it ends where it stands.
  host::Vec3 target = t->OriginParent ? tray->InverseTransformPoint(t->OriginParent->position())
                                      : tt.localPosition();
  // The flight into the tray stops where it is; its arrival does not run.
  host::tween::KillTarget(tt);
  // The tile or the scene may be destroyed before the flight ends; the handles then give null and
  // the landing does nothing.
  host::Handle<ItemIconView> tile(t);
  host::Handle<GameScene> self(this);
  host::tween::Scale(tt, host::Vec3::One(), moveDuration);
  host::tween::MoveLocal(tt, target, moveDuration).OnComplete([tile, self] {
    auto* s = self.get();
    auto* v = tile.get();
    if (!s || !v) return;
    if (v->OriginParent) {
      v->gameObject()->transform().SetParent(v->OriginParent, false);
      v->gameObject()->transform().SetLocalPosition({0, 0, 0});
      v->gameObject()->transform().SetLocalScale(host::Vec3::One());
    }
    // A flight stopped halfway never ran its arrival, so the flag it would have cleared is cleared
    // here.
    v->IsMoving = false;
    s->UpdateMaskStatus();
    s->CanResetMap = true;
  });
  // The tiles behind close the gap: each to its own slot, wherever its own
  // flight stands.
  CloseTrayGaps();
  // The spending comes before OfferLater, which reads the stock that is left.
  PlayerData::Instance().UseUndoTool();
  TrackToolUse("undo");
  OfferLater(EnumAdPosition::UndoToolGet, &UndoStock);
}

// --- Remap -------------------------------------------------------------------------

void GameScene::OnClickButtonRemapTripleTown() {
  // CanResetMap is false while an undone tile flies back, MoveOver while an earlier Remap still
  // slides. MoveOver is tested after the stock, so an empty stock brings the offer even during a
  // slide.
  if (IsGameOver || !CanResetMap) return;
  if (RemapStock() <= 0) {
    OpenToolOffer(EnumAdPosition::ReMapToolGet);
    return;
  }
  if (!MoveOver) return;
  MoveOver = false;
  DebugTool::Instance()->Log("重新排序");
  // The two lists run in parallel: OriginList[i] is a tile and ReplaceList[i] the place it holds.
  // Only the places are shuffled; tiles keep their id and kind.
  ReplaceList.clear();
  OriginList.clear();
  for (int key = 1; key <= RealTotalLayer; ++key) {
    for (auto* tile : BoardTiles(key)) {
      OriginList.push_back(tile);
      SortItemData slot;
      slot.ID = tile->Data.Id;
      slot.Layer = tile->Layer;
      slot.X = tile->Data.X;
      slot.Y = tile->Data.Y;
      slot.Pos = tile->gameObject()->transform().localPosition();
      slot.Parent = tile->OriginParent;
      ReplaceList.push_back(slot);
    }
  }
  // ChangeList reorders its argument and returns a reference to it, so this assigns the list to
  // itself and changes nothing more.
  ReplaceList = ChangeList(ReplaceList);
  // Every layer keeps its key, also when Remap leaves it empty.
  board_.ClearTiles();
  // The tiles were read from the board before it was cleared, and each is now entered again under
  // its new layer.
  for (std::size_t i = 0; i < OriginList.size(); ++i) {
    auto* tile = OriginList[i];
    const auto& slot = ReplaceList[i];
    tile->Layer = slot.Layer;
    auto& t = tile->gameObject()->transform();
    // The world position is kept on the change of parent, so the tile slides from where it stands.
    // slot.Pos is local to the slot's parent, hence the parent is set before the move.
    if (slot.Parent) t.SetParent(slot.Parent, true);
    host::tween::MoveLocal(t, slot.Pos, kToolMoveDuration);
    tile->OriginParent = slot.Parent;
    tile->Data.X = slot.X;
    tile->Data.Y = slot.Y;
    AddToDic(tile->Layer, tile);
  }
  // Runs once all tiles have their new layer and cell, without waiting for the slides.
  UpdateMaskStatus();
  GameManager::Instance().DelayDoAction(
      kToolMoveDuration, this, [this] { MoveOver = true; }, "delaydo");
  PlayerData::Instance().UseRempapTool();
  TrackToolUse("remap");
  UpdateUI();
  OfferLater(EnumAdPosition::ReMapToolGet, &RemapStock);
}

// Position i receives the entry at from[i]. With places A, B, C and from = 2, 0, 1 the list
// becomes C, A, B, so the first tile moves to the third tile's place. The entries are copied into
// AllItems before the list is cleared, so no place is overwritten before it is read.
std::vector<SortItemData>& GameScene::ChangeList(std::vector<SortItemData>& list) {
  const auto from = puzzle::RemapPairs(list.size(), &GameScene::RandomRange);
  AllItems.clear();
  for (std::size_t i = 0; i < list.size(); ++i)
    AllItems.push_back(ChangeItem{static_cast<int>(from[i]), from[i] != i, list[from[i]]});
  list.clear();
  for (const auto& item : AllItems) list.push_back(item.IIV);
  return list;
}

// --- Tips --------------------------------------------------------------------------

void GameScene::OnClickTips() {
  if (IsGameOver || !CanTipsAction) return;
  if (TipsStock() <= 0) {
    OpenToolOffer(EnumAdPosition::TipsToolGet);
    return;
  }
  CanTipsAction = false;
  // Set before the selection, because the selection puts it back to 0 when it pulls nothing. After
  // a pull it stays until RemoveFromEliminateList takes a triple out of the tray.
  AddTileNumberTemp = 100;
  DebugTool::Instance()->Log("提示");
  // The tool is spent inside this call and only if a kind was found; the lock below runs either
  // way.
  RandomSelectIconToEliminate(true, true);
  UpdateUI();
  GameManager::Instance().DelayDoAction(
      kToolLock, this, [this] { CanTipsAction = true; }, "delaydo");
}

// A hint that costs nothing: the stock is neither tested nor reduced, and no use is tracked. It
// can still bring the offer when the stock is empty.
void GameScene::ForceTips() {
  if (IsGameOver || !CanTipsAction) return;
  CanTipsAction = false;
  AddTileNumberTemp = 100;
  RandomSelectIconToEliminate(false, true);
  GameManager::Instance().DelayDoAction(
      kToolLock, this, [this] { CanTipsAction = true; }, "delaydo");
}

void GameScene::ReviveLevel() {
  // Cleared before ForceTips, since both ForceTips and ItemMove do nothing while the game is over.
  // CanTipsAction is set as well, because the lock of an earlier hint may still hold.
  IsGameOver = false;
  LevelResult = 0;
  CanTipsAction = true;
  ForceTips();
  SetToolButtonsEnabled(true);
}

// Like ForceTips, but without the offer afterwards.
void GameScene::BoomUseTips() {
  if (IsGameOver || !CanTipsAction) return;
  CanTipsAction = false;
  AddTileNumberTemp = 100;
  RandomSelectIconToEliminate(false, false);
  GameManager::Instance().DelayDoAction(
      kToolLock, this, [this] { CanTipsAction = true; }, "delaydo");
}

// usetool decides whether a tool is spent and tracked, showBuyUi whether an empty stock leads to
// the offer. Both take effect only after tiles were asked for, so a hint that finds nothing costs
// nothing.
void GameScene::RandomSelectIconToEliminate(bool usetool, bool showBuyUi) {
  // The kind to complete: the first tray kind whose missing tiles the board
  // holds (a tray kind with a whole triple waits for its elimination).
  int kind = 0, need = 0;
  if (!tray_.Empty()) {
    if (tray_.TripleWaiting()) {
      DebugTool::Instance()->LogError("正在消除无法使用提示");
      AddTileNumberTemp = 0;
      return;
    }
    // Lets the tray ask how many tiles of a kind can be pulled. With two of kind 7 in the tray and
    // one on the board, kind 7 can be completed with need 1.
    auto onBoard = [this](int k) { return static_cast<int>(GetSameTypeItem(k).size()); };
    if (auto complete = tray_.KindToComplete(onBoard)) {
      kind = complete->kind;
      need = complete->missing;
    }
  } else {
    auto kinds = KindsOnBoard();
    if (!kinds.empty()) {
      // The list has one entry per tile, not per kind, so a kind with six tiles takes up twice as
      // many entries as one with three.
      kind = kinds[static_cast<std::size_t>(RandomRange(0, static_cast<int>(kinds.size())))];
      need = 3;
    }
  }
  if (kind == 0 || need == 0) {
    // Nothing the board holds completes a triple: nothing is pulled or spent.
    host::Log::Info("GameScene: no hint completes a triple now");
    AddTileNumberTemp = 0;
    return;
  }
  EliminatePointTypeTo(kind, need);
  if (usetool) {
    PlayerData::Instance().UseTipsTool();
    TrackToolUse("tips");
  }
  UpdateMaskStatus();
  if (showBuyUi) OfferLater(EnumAdPosition::TipsToolGet, &TipsStock);
}

// Pulls at most count tiles, fewer if the board has fewer. The list is a separate vector, so tiles
// leaving the board during the loop do not disturb it.
void GameScene::EliminatePointTypeTo(int type, int count) {
  auto tiles = GetSameTypeItem(type);
  for (int i = 0; i < count && i < static_cast<int>(tiles.size()); ++i) {
    auto* t = tiles[static_cast<std::size_t>(i)];
    // A covered tile can be pulled too, since ItemMove does not test for cover; it gets its
    // uncovered face before it flies.
    t->ForceShowIcon();
    t->ItemMove();
  }
}

// Layers outside 1 to RealTotalLayer are skipped, as in GetTotalRemain, and so are tiles without a
// view. The order is shuffled, so a caller that takes the first few gets a mixed pick.
std::vector<ItemIconView*> GameScene::GetSameTypeItem(int type) {
  std::vector<ItemIconView*> out;
  for (const auto& [key, layer] : board_.Layers()) {
    if (key < 1 || key > RealTotalLayer) continue;
    for (const auto& t : layer.tiles)
      if (t.kind == type)
        if (auto* view = ViewOf(t.id)) out.push_back(view);
  }
  return Shuffle(out);
}

std::vector<int> GameScene::KindsOnBoard() const {
  std::vector<int> kinds;
  for (const auto& t : board_.Tiles()) kinds.push_back(t.kind);
  return kinds;
}

// Removes tiles of a kind where they are, without a flight to the tray. With inEliminateList the
// tray gives up its tiles of that kind and the board supplies the rest of three: two from the tray
// leave one for the board.
void GameScene::EliminatePointType(int type, bool inEliminateList) {
  auto board = GetSameTypeItem(type);
  int fromBoard = 3;
  if (inEliminateList) {
    const auto taken = tray_.TakeKind(type);
    for (auto* v : ViewsOf(taken)) v->gameObject()->AddComponent<AutoDisappear>();
    CloseTrayGaps();
    fromBoard = 3 - static_cast<int>(taken.size());
  }
  for (int i = 0; i < fromBoard && i < static_cast<int>(board.size()); ++i) {
    auto* t = board[static_cast<std::size_t>(i)];
    // The tile leaves the board's data here, so the win test below no longer counts it.
    RemoveFromAllIconInfoDic(t);
    t->gameObject()->AddComponent<AutoDisappear>();
  }
  CheckIsGameOver();
}
