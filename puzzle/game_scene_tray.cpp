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

host::Vec3 SlotPosition(int i) {
  return {static_cast<float>(GameManager::TILE_SHARP * i), 0, 0};
}

}  // namespace

void GameScene::AddToEliminateList(ItemIconView* iiv) {
  auto* tray = ccTilesTransform();
  if (!iiv || !tray) return;
  iiv->IsMoving = true;
  auto& t = iiv->gameObject()->transform();
  t.SetParent(tray, true);
  t.SetLocalScale(host::Vec3::One());
  host::Handle<ItemIconView> tile(iiv);
  auto arrive = [tile] {
    if (auto* v = tile.get()) {
      v->IsMoving = false;
      v->ShowUnMaskIcon();
      v->ShowMask = false;
    }
  };
  if (EliminateList.empty()) {
    EliminateList.push_back(iiv);
    BateList.push_back(iiv);
    host::tween::MoveLocal(t, SlotPosition(0), moveDuration).OnComplete(arrive);
    return;
  }
  std::size_t p = EliminateList.size();
  for (std::size_t i = EliminateList.size(); i-- > 0;) {
    if (EliminateList[i]->Type == iiv->Type) {
      p = i + 1;
      break;
    }
  }
  BateList.push_back(iiv);
  EliminateList.insert(EliminateList.begin() + static_cast<std::ptrdiff_t>(p), iiv);
  if (GetSameTypeIndex() == -1 && static_cast<int>(EliminateList.size()) >= TrayCapacity() &&
      GameOver)
    GameOver(false);
  for (auto* v : EliminateList) v->gameObject()->transform().SetAsLastSibling();
  for (std::size_t i = p + 1; i < EliminateList.size(); ++i)
    host::tween::MoveLocal(EliminateList[i]->gameObject()->transform(),
                           SlotPosition(static_cast<int>(i)), moveDuration);
  host::tween::MoveLocal(t, SlotPosition(static_cast<int>(p)), moveDuration).OnComplete(arrive);
}

int GameScene::GetSameTypeIndex() const {
  int result = -1;
  const int n = static_cast<int>(EliminateList.size());
  for (int i = 0; i < n; ++i) {
    int kind = EliminateList[static_cast<std::size_t>(i)]->Type;
    int count = 0, last = i;
    for (int j = 0; j < n; ++j) {
      if (EliminateList[static_cast<std::size_t>(j)]->Type == kind) {
        ++count;
        last = j;
      }
    }
    if (count >= 3) result = last - count + 1;
  }
  return result;
}

void GameScene::RemoveFromEliminateList() {
  const int s = GetSameTypeIndex();
  if (s < 0) return;
  for (int i = s; i < s + 3; ++i)
    if (EliminateList[static_cast<std::size_t>(i)]->IsMoving) return;
  for (int i = s; i < s + 3; ++i) {
    auto* v = EliminateList[static_cast<std::size_t>(i)];
    v->gameObject()->AddComponent<AutoDisappear>();
    BateList.erase(std::remove(BateList.begin(), BateList.end(), v), BateList.end());
  }
  for (std::size_t j = static_cast<std::size_t>(s) + 3; j < EliminateList.size(); ++j)
    host::tween::MoveLocal(EliminateList[j]->gameObject()->transform(),
                           SlotPosition(static_cast<int>(j) - 3), moveDuration)
        .SetDelay(moveDuration);
  auto& gm = GameManager::Instance();
  if (levelRow_ && levelRow_->TaskType == EnumTaskType::EliminateCount) {
    EliminateCount += 1;
    gm.TileEffectFly(s + 2, levelRow_->IsSeriesLv);
  } else if (levelRow_) {
    int kind = EliminateList[static_cast<std::size_t>(s)]->Type;
    auto it = TaskIconDic.find(kind);
    if (it != TaskIconDic.end() && it->second && !it->second->CheckFinishTarget()) {
      it->second->CurrentCount += 3;
      bool finalHit = it->second->CheckFinishTarget();
      gm.TileEffectFlyType(&it->second->gameObject()->transform(), s + 2, levelRow_->IsSpecialLevel,
                           finalHit);
      if (levelRow_->IsSpecialLevel && !UseBoom) ShowNormalHitEffect(finalHit);
    }
    gm.EliminateEffect(s);
  }
  UpdateUI();
  GameManager::PlaySoundEffect("2006");
  EliminateList.erase(EliminateList.begin() + s, EliminateList.begin() + s + 3);
  AddTileNumberTemp = 0;
  CheckIsGameOver();
}

void GameScene::RemoveFromEliminateList(ItemIconView* iiv) {
  EliminateList.erase(std::remove(EliminateList.begin(), EliminateList.end(), iiv),
                      EliminateList.end());
}

void GameScene::RemoveFromAllIconInfoDic(ItemIconView* iiv) {
  auto it = AllIconInfoDic.find(iiv->Layer);
  if (it == AllIconInfoDic.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), iiv), list.end());
}

int GameScene::GetTotalRemain() const {
  int total = 0;
  for (int key = 1; key <= RealTotalLayer; ++key)
    if (auto it = AllIconInfoDic.find(key); it != AllIconInfoDic.end())
      total += static_cast<int>(it->second.size());
  return total;
}

void GameScene::CheckIsGameOver() {
  if (IsGameOver) return;
  bool won = GetTotalRemain() == 0;
  if (!won && levelRow_) {
    if (levelRow_->TaskType == EnumTaskType::EliminateCount) {
      won = EliminateCount >= MatchTarget() / 3;
    } else {
      won = std::all_of(TaskIconDic.begin(), TaskIconDic.end(),
                        [](const auto& e) { return !e.second || e.second->CheckFinishTarget(); });
    }
  }
  if (!won) return;
  DebugTool::Instance()->Log("GameOver");
  if (GameOver) GameOver(true);
}

void GameScene::GameOverFuc(bool isWin) {
  if (isWin && CurrentLevelProgress < TotalLevelProgress) {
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
    if (CurrentLevelProgress == 1) {
      if (auto* p = ccLvImageProgress())
        if (auto* image = p->GetComponent<host::ui::Image>()) image->SetFillAmount(0);
      if (auto* mark = ccImageLv2()) mark->SetActive(false);
    }
  } else if (auto* bar = ccLevelBarPoint()) {
    bar->SetActive(false);
  }
}
