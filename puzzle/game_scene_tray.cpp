// GameScene: the tray, the per-frame elimination, goals, the win and loss
// tests and the stages of a series level.
#include <algorithm>

#include "core/save/player_data.h"
#include "framework/ui/debug_tool.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/image.h"
#include "puzzle/auto_disappear.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/task_icon_model.h"

namespace {

// Local to the tray: slot 0 is its origin and slot 2 lies two TILE_SHARP to the right.
host::Vec3 SlotPosition(int i) {
  return {static_cast<float>(GameManager::TILE_SHARP * i), 0, 0};
}

}  // namespace

// Puts the tile into the tray's data at once and lets the view follow by tween. IsMoving marks the
// time between, during which RemoveFromEliminateList leaves a triple alone.
void GameScene::AddToEliminateList(ItemIconView* iiv) {
  auto* tray = ccTilesTransform();
  if (!iiv || !tray) return;
  iiv->IsMoving = true;
  auto& t = iiv->gameObject()->transform();
  // Keeping the world position makes the flight start where the tile lay on the board.
  t.SetParent(tray, true);
  t.SetLocalScale(host::Vec3::One());
  host::Handle<ItemIconView> tile(iiv);
  auto arrive = [tile] {
    if (auto* v = tile.get()) {
      v->IsMoving = false;
      // Must come before ShowMask is cleared: ShowUnMaskIcon reads it to decide whether a question
      // tile is being revealed.
      v->ShowUnMaskIcon();
      v->ShowMask = false;
    }
  };
  // Read before Insert, after which the tray is no longer empty.
  const bool first = tray_.Empty();
  SetView(iiv->Data.Id, iiv);
  const int p = tray_.Insert(TileOf(*iiv));
  if (first) {
    host::tween::MoveLocal(t, SlotPosition(0), moveDuration).OnComplete(arrive);
    return;
  }
  // Tested with the new tile already counted. GameOver is empty during a stage change, so an
  // overflow then ends nothing.
  if (tray_.Overflows(TrayCapacity()) && GameOver) GameOver(false);
  const auto views = TrayTiles();
  // Puts the views in the same sibling order as the slots, as the new tile may have gone in
  // between others.
  for (auto* v : views) v->gameObject()->transform().SetAsLastSibling();
  // Only tiles behind the new one make room. With p = 2 in a tray that now holds five, those in
  // slots 3 and 4 move. They get no arrival callback, since they are already in the tray.
  for (std::size_t i = static_cast<std::size_t>(p) + 1; i < views.size(); ++i)
    host::tween::MoveLocal(views[i]->gameObject()->transform(), SlotPosition(static_cast<int>(i)),
                           moveDuration);
  host::tween::MoveLocal(t, SlotPosition(p), moveDuration).OnComplete(arrive);
}

int GameScene::GetSameTypeIndex() const {
  return tray_.RunStart();
}

// Takes one waiting triple out, but only when its three tiles have all landed; until then each
// call returns without a change.
void GameScene::RemoveFromEliminateList() {
  const int s = GetSameTypeIndex();
  if (s < 0) return;
  // Views and kind are read before TakeTriple, while s still points at the triple in both.
  const auto views = TrayTiles();
  for (int i = s; i < s + 3; ++i)
    if (views[static_cast<std::size_t>(i)]->IsMoving) return;
  const int kind = tray_.Tiles()[static_cast<std::size_t>(s)].kind;
  tray_.TakeTriple(s);
  for (int i = s; i < s + 3; ++i)
    views[static_cast<std::size_t>(i)]->gameObject()->AddComponent<AutoDisappear>();
  // The tiles behind move up three slots: with s = 2 the tile in slot 5 goes to slot 2. The delay
  // holds them back for one moveDuration after the triple is taken.
  for (std::size_t j = static_cast<std::size_t>(s) + 3; j < views.size(); ++j)
    host::tween::MoveLocal(views[j]->gameObject()->transform(),
                           SlotPosition(static_cast<int>(j) - 3), moveDuration)
        .SetDelay(moveDuration);
  auto& gm = GameManager::Instance();
  const auto progress = goals_.OnTriple(kind);
  // A level counts either triples of whatever kind or collected tiles per kind; only the second
  // has icons to update.
  if (levelRow_ && goals_.CountsTriples()) {
    EliminateCount = goals_.TriplesDone();
    gm.TileEffectFly(s + 2, levelRow_->IsSeriesLv);
  } else if (levelRow_) {
    auto it = TaskIconDic.find(kind);
    if (progress.advanced && it != TaskIconDic.end() && it->second) {
      // at() throws for a kind without an entry, so it is reached only when this triple advanced a
      // goal.
      it->second->CurrentCount = goals_.Kinds().at(kind).collected;
      gm.TileEffectFlyType(&it->second->gameObject()->transform(), s + 2, levelRow_->IsSpecialLevel,
                           progress.finished);
      if (levelRow_->IsSpecialLevel && !UseBoom) ShowNormalHitEffect(progress.finished);
    }
    gm.EliminateEffect(s);
  }
  UpdateUI();
  GameManager::PlaySoundEffect("2006");
  AddTileNumberTemp = 0;
  // Comes last, so the win test sees the goals and tray after this triple.
  CheckIsGameOver();
}

void GameScene::RemoveFromEliminateList(ItemIconView* iiv) {
  if (iiv) tray_.Remove(iiv->Data.Id);
}

// The board entry goes only if its layer matches the view's; a tile the board does not hold is
// left alone.
void GameScene::RemoveFromAllIconInfoDic(ItemIconView* iiv) {
  if (!iiv) return;
  const auto* tile = board_.Find(iiv->Data.Id);
  if (tile && tile->layer == iiv->Layer) board_.Remove(iiv->Data.Id);
}

// Sends each view to the slot of its current index, so call it after the tray's data has changed.
void GameScene::CloseTrayGaps() {
  const auto views = TrayTiles();
  for (std::size_t i = 0; i < views.size(); ++i)
    host::tween::MoveLocal(views[i]->gameObject()->transform(), SlotPosition(static_cast<int>(i)),
                           moveDuration);
}

int GameScene::GetTotalRemain() const {
  int total = 0;
  for (const auto& [key, layer] : board_.Layers())
    if (key >= 1 && key <= RealTotalLayer) total += static_cast<int>(layer.tiles.size());
  return total;
}

// Finds wins only; a loss is reported by AddToEliminateList on overflow. IsGameOver is set later,
// in GameOverFuc.
void GameScene::CheckIsGameOver() {
  if (IsGameOver) return;
  if (!goals_.Won(GetTotalRemain())) return;
  DebugTool::Instance()->Log("GameOver");
  if (GameOver) GameOver(true);
}

// A win ends the level only at its last stage: at progress 1 of 2 it leads on, at 2 of 2 it is
// final. A loss is final at every stage.
void GameScene::GameOverFuc(bool isWin) {
  if (isWin && CurrentLevelProgress < TotalLevelProgress) {
    // With the callback empty, no win or loss is reported until the next stage has slid in and set
    // it again.
    GameOver = nullptr;
    NextSeriousLevel();
    return;
  }
  IsGameOver = true;
  LevelResult = isWin ? 1 : -1;
  SetToolButtonsEnabled(false);
  host::Log::Info(std::string("GameScene: level ") + levelId_ + (isWin ? " won" : " lost"));
  StartSequence(WaitShowWinLose(isWin));
}

void GameScene::NextSeriousLevel() {
  // Every further file of the row is a further stage.
  CurrentLevelProgress = std::min(CurrentLevelProgress + 1, TotalLevelProgress);
  if (auto* balloon = ccBalloonPointTransform()) host::tween::MoveLocalX(*balloon, -1500, 0.5f);
  if (auto* bar = ccLvImageProgress()) {
    if (auto* image = bar->GetComponent<host::ui::Image>()) {
      host::Handle<GameScene> self(this);
      host::tween::FillAmount(*image, 1, 0.5f).OnComplete([self] {
        if (auto* s = self.get())
          if (auto* mark = s->ccImageLv2()) mark->SetActive(true);
      });
    }
  }
  SetStageChangeButtonsEnabled(false);
  // The delay equals the slide-out time, so the old stage is cleared after it has left to the
  // left. The new one is loaded while its parent waits at 1500 on the right.
  GameManager::Instance().DelayDoAction(
      0.5f, this,
      [this] {
        if (auto* balloon = ccBalloonPointTransform(); balloon && balloon->childCount() > 0)
          host::GameObject::Destroy(balloon->GetChild(0)->gameObject());
        if (auto* parent = ccParentTransform()) parent->SetLocalPosition({1500, 0, 0});
        ClearStageTiles();
        ClearBeforeLevelData();
        if (!LoadStageFile(levelRow_, CurrentLevelProgress)) return;
        AddTileNumberTemp = 0;
        SetStageChangeButtonsEnabled(false);
        if (auto* balloon = ccBalloonPointTransform()) {
          auto p = balloon->localPosition();
          balloon->SetLocalPosition({0, p.y, p.z});
        }
        host::Handle<GameScene> self(this);
        // Hands control back to the player when the slide ends, or at once if there is no parent
        // to slide.
        auto done = [self] {
          if (auto* s = self.get()) {
            s->SetStageChangeButtonsEnabled(true);
            s->GameOver = [s](bool isWin) { s->GameOverFuc(isWin); };
          }
        };
        if (auto* parent = ccParentTransform()) {
          host::tween::MoveLocalX(*parent, 0, 1)
              .SetEase(host::tween::Ease::InOutCubic)
              .OnComplete(done);
        } else {
          done();
        }
      },
      "delaydo");
}

void GameScene::SetLvProgress() {
  bool series = levelRow_ && levelRow_->IsSeriesLv;
  if (series) {
    if (auto* bar = ccTaskBarPoint()) bar->SetActive(false);
    if (auto* bar = ccLevelBarPoint()) bar->SetActive(true);
    // Reset only at the first stage; later stages keep the fill and mark that NextSeriousLevel
    // set.
    if (CurrentLevelProgress == 1) {
      if (auto* p = ccLvImageProgress())
        if (auto* image = p->GetComponent<host::ui::Image>()) image->SetFillAmount(0);
      if (auto* mark = ccImageLv2()) mark->SetActive(false);
    }
  } else if (auto* bar = ccLevelBarPoint()) {
    bar->SetActive(false);
  }
}
