// GameScene: the level-end sequence. A loss records the failure and offers
// the revive; a win bursts the leftover tiles, grades their count with a
// praise banner (a special level shows its end banner instead) and opens the
// win popup.
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/tessel_atlas.h"
#include "host/game_object.h"
#include "host/handle.h"
#include "host/log.h"
#include "host/ui/image.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"
#include "results/ui_revive.h"
#include "results/ui_win.h"

namespace {

// Makes effect under parent at pos; it goes after life seconds.
void Burst(const char* effect, host::Transform* parent, host::Vec3 pos, float life) {
  auto* object = NuboUtils::Instantiate(effect, parent);
  if (!object) return;
  object->SetActive(true);
  object->transform().SetLocalPosition(pos);
  AutoDestory::DestroyAfter(object, life);
}

}  // namespace

// The thresholds are tested from max down. With 3, 6 and 9, two tiles left give BelowMin, four
// Nice, seven Perfect and nine Unbelievable, or None if all nine lie in the tray.
GameScene::Grade GameScene::GradeLeftover(int left, bool boardHasTiles, int min, int mid, int max) {
  // One grade, the highest that applies, whatever the order of the thresholds.
  if (left >= max) return boardHasTiles ? Grade::Unbelievable : Grade::None;
  if (left >= mid) return Grade::Perfect;
  if (left >= min) return Grade::Nice;
  return Grade::BelowMin;
}

// Used by WaitShowWinLose for special levels. The sound plays even when the banner cannot be made,
// and the banner removes itself, so the caller only has to wait.
void GameScene::ShowEndBanner() {
  auto* banner = NuboUtils::Instantiate("UI/Prefabs/UITooltilesEnd", ccUIPopTransform());
  if (banner) {
    auto* frame = NuboUtils::FindGameObjectByNameInAllChildren(banner, "Frame");
    auto* icon = frame ? NuboUtils::FindComponent<host::ui::Image>(frame, "EndIcon") : nullptr;
    auto sprite = icon && levelRow_ ? TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI,
                                                             levelRow_->SpecialLvEndIcon)
                                    : nullptr;
    // Without its sprite the banner keeps the template's.
    if (sprite) icon->SetSprite(sprite);
    AutoDestory::DestroyAfter(banner, 1.8f);
  }
  GameManager::PlaySoundEffect("1006");
}

// Runs as a coroutine: each co_await hands control back to the game, so anything read before a
// wait may have changed after it. A loss is counted before its wait, while the revive popup comes
// a second later.
host::Sequence GameScene::WaitShowWinLose(bool isWin) {
  if (!isWin) {
    PlayerData::Instance().AddLevelFailTimes();
    host::WaitAwaiter beat = host::WaitSeconds(1);
    co_await beat;
    if (auto* revive = UIRevive::Create()) revive->UIAppear();
    co_return;
  }
  // Handles: the tiles are looked at again after the waits below, when a
  // cleared board may have destroyed them.
  std::vector<host::Handle<ItemIconView>> board;
  for (int key = 1; key <= RealTotalLayer; ++key)
    for (auto* tile : BoardTiles(key)) board.emplace_back(tile);
  std::vector<host::Handle<ItemIconView>> trayTiles;
  for (auto* tile : TrayTiles()) trayTiles.emplace_back(tile);
  // Counted before the waits, so the grade rests on the tiles left at the end of the level even if
  // some are destroyed meanwhile.
  const int left = static_cast<int>(board.size() + trayTiles.size());
  const bool special = levelRow_ && levelRow_->IsSpecialLevel;
  if (left == 0) {
    if (special) {
      host::WaitAwaiter before = host::WaitSeconds(2);
      co_await before;
      ShowEndBanner();
      // As long as the banner lives, so the win popup opens when the banner goes.
      host::WaitAwaiter shown = host::WaitSeconds(1.8f);
      co_await shown;
    } else {
      host::WaitAwaiter beat = host::WaitSeconds(1);
      co_await beat;
    }
  } else {
    host::WaitAwaiter beat = host::WaitSeconds(1);
    co_await beat;
    auto main = GameManager::Instance().GetMainTemplate();
    auto limits = SplitText(main && main->OrchidPara ? main->OrchidPara->WinEffectNumber : "", ',');
    // Missing or unreadable thresholds count as 0. With all three at 0, any leftover reaches max
    // and is graded Unbelievable, or None without board tiles.
    auto limit = [&limits](std::size_t i) {
      return i < limits.size() ? ParseIntOr(limits[i], 0) : 0;
    };
    for (std::size_t i = 0; i < trayTiles.size(); ++i) {
      auto* tile = trayTiles[i].get();
      if (!tile) continue;
      // The offset uses the tile's place in the tray list, counting destroyed tiles too, so the
      // third one bursts at x 216 whatever became of the first two.
      Burst("Effect/kill", tile->transform().parent(), {108.0f * static_cast<float>(i), 0, 0}, 3);
      tile->gameObject()->SetActive(false);
    }
    // The effect hangs under the tile's parent, not the tile, because the tile is hidden right
    // after and would hide its children with it.
    auto burstBoard = [&board](const char* effect) {
      for (const auto& handle : board) {
        auto* tile = handle.get();
        if (!tile) continue;
        Burst(effect, tile->transform().parent(), tile->transform().localPosition(), 1);
        tile->gameObject()->SetActive(false);
      }
    };
    const Grade grade = GradeLeftover(left, !board.empty(), limit(0), limit(1), limit(2));
    const char* praise = nullptr;
    const char* sound = nullptr;
    switch (grade) {
      case Grade::BelowMin:
        burstBoard("Effect/kill");
        break;
      case Grade::Nice:
        burstBoard("Effect/smallboom");
        praise = "UI/Prefabs/boom_nice";
        sound = "2007";
        break;
      case Grade::Perfect:
        burstBoard("Effect/kill");
        praise = "UI/Prefabs/boom_perfect";
        sound = "2008";
        break;
      case Grade::Unbelievable:
        burstBoard("Effect/kill");
        praise = "UI/Prefabs/boom_unbelievable";
        sound = "2009";
        break;
      // This grade means that the leftovers were all in the tray, so there are no board tiles to
      // burst and no banner follows.
      case Grade::None:
        break;
    }
    if (grade != Grade::BelowMin && grade != Grade::None) {
      host::WaitAwaiter settle = host::WaitSeconds(0.1f);
      co_await settle;
    }
    if (grade != Grade::None) {
      // A special level shows its end banner for BelowMin too. An ordinary level has no praise for
      // that grade and goes straight to the last wait.
      if (special) {
        if (grade == Grade::Nice) {
          host::WaitAwaiter before = host::WaitSeconds(1);
          co_await before;
        }
        ShowEndBanner();
        // Together with the one-second wait below this makes 1.8 seconds, the lifetime of the end
        // banner.
        host::WaitAwaiter shown = host::WaitSeconds(0.8f);
        co_await shown;
      } else if (praise) {
        // The praise lives 3 seconds but the waits after it add up to 2.5, so it is still there
        // for half a second when the win popup opens.
        if (auto* banner = NuboUtils::Instantiate(praise, ccUIPopTransform()))
          AutoDestory::DestroyAfter(banner, 3);
        GameManager::PlaySoundEffect(sound);
        host::WaitAwaiter shown = host::WaitSeconds(1.5f);
        co_await shown;
      }
    }
    host::WaitAwaiter after = host::WaitSeconds(1);
    co_await after;
  }
  // Every winning path ends here, with or without leftover tiles.
  if (auto* win = UIWin::Create()) win->UIAppear();
  GameManager::PlaySoundEffect("2001");
}
