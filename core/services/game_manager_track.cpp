// GameManager: analytics events and the level step after a win.
#include <charconv>

#include "core/config/level_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "framework/platform/nubo_application.h"
#include "host/engine.h"
#include "host/log.h"

// The other Track overloads end here. Without an application object the event is dropped, not kept
// for later.
void GameManager::Track(const std::string& eventName, const TrackParams& parameters) {
  if (auto* app = Facade()) app->AnalyticsCustom(eventName, parameters);
}

void GameManager::Track(const std::string& eventName, const std::string& key,
                        const NativeValue& value) {
  Track(eventName, TrackParams{{key, value}});
}

void GameManager::Track(const std::string& eventName) {
  Track(eventName, TrackParams{});
}

// Adds the common parameters behind the caller's own. The list is taken by value because it is
// extended here, so a caller's list stays unchanged unless it is moved in.
void GameManager::NewTrack(const std::string& eventName, TrackParams parameters) {
  auto* app = Facade();
  parameters.emplace_back("ABT", AbtValue());
  parameters.emplace_back("AppTag", app ? app->appTag() : std::string());
  parameters.emplace_back("play_level", ShowLevel());
  if (app) app->AnalyticsCustom(eventName, parameters);
}

void GameManager::TrackAd(eTrackAdBehavior behavior, eAdsTag adsTag, const std::string& result) {
  TrackParams parameters{{"ad_position", std::string(AdsTagName(adsTag))}};
  // An empty result leaves the parameter out altogether instead of sending an empty string.
  if (!result.empty()) parameters.emplace_back("result", result);
  NewTrack(TrackAdBehaviorName(behavior), std::move(parameters));
}

namespace {

// Any item type other than Drill is reported as money. The balance is read at this moment, so a
// caller that wants coin_left to include the change must update the save data before reporting.
GameManager::TrackParams CoinParams(const std::string& abt, EnumItemID itemType, int amount,
                                    const std::string& path) {
  bool crystal = itemType == EnumItemID::Drill;
  auto& data = PlayerData::Instance();
  int left = crystal ? data.GetCrystalNumber() : data.GetGoldNumber();
  return {{"ABT", abt},
          {"coin_type", std::string(crystal ? "drill" : "money")},
          {"coin_num", amount},
          {"method", path},
          {"coin_left", left}};
}

}  // namespace

void GameManager::TrackEventGetRes(EnumItemID itemType, int addNumber, const std::string& path) {
  // A gain without a path is not reported, whereas TrackEventCostRes sends a cost even with an
  // empty path.
  if (path.empty() || !host::Engine::Instance()) return;
  Track("zq_get_coins", CoinParams(AbtValue(), itemType, addNumber, path));
}

void GameManager::TrackEventCostRes(EnumItemID itemType, int costNumber, const std::string& path) {
  if (!host::Engine::Instance()) return;
  Track("zq_cost_coins", CoinParams(AbtValue(), itemType, costNumber, path));
}

void GameManager::TrackEvent3TilesGameIn(const std::string& inType) {
  if (!host::Engine::Instance()) return;
  auto& data = PlayerData::Instance();
  // The row is looked up by the internal level, but play_lev below carries the shown level; the
  // two drift apart after a jump. A level without a row is logged and reported as normal.
  auto row = LevelTemplate::Tem(data.GetLevel());
  if (!row) host::Log::Warning("no level row for level " + std::to_string(data.GetLevel()));
  bool special = row && row->IsSpecialLevel;
  Track("zq_start_lev", {{"ABT", AbtValue()},
                         {"gtin_type", inType},
                         {"tiles_type", std::string(special ? "special" : "normal")},
                         {"play_lev", ShowLevel()},
                         {"lifeNub", data.GetLifeCount()}});
}

void GameManager::TrackEndLevel(const LevelEnd& end) {
  TrackParams params{{"ABT", AbtValue()},
                     {"play_lev", static_cast<std::int32_t>(end.playLevel)},
                     {"result", end.result},
                     {"duration", end.duration},
                     {"behavior", end.behavior},
                     {"multipleDrill", end.multipleDrill},
                     {"levelEndMoney", static_cast<std::int32_t>(end.money)},
                     {"levelEndDrill", static_cast<std::int32_t>(end.drill)},
                     {"failTimes", static_cast<std::int32_t>(end.failTimes)}};
  // lifeNub is sent only on request and holds the lives at the time of reporting, unlike the other
  // values, which the caller collected in end.
  if (end.withLives)
    params.emplace_back("lifeNub",
                        static_cast<std::int32_t>(PlayerData::Instance().GetLifeCount()));
  Track("zq_end_lev", params);
}

void GameManager::TrackEventTaskStart(const std::string& taskId) {
  // There is one start time for all tasks, so starting another task overwrites it, and
  // TrackEnentTaskEnd measures from the latest start.
  TaskTimeStart = UnixNow();
  Track("zq_start_task",
        {{"ABT", AbtValue()}, {"play_task", taskId + " "}, {"play_lev", ShowLevel()}});
}

// The duration is in whole seconds since the last TrackEventTaskStart: a start at 1700000000 and
// an end at 1700000042 give 42. The task id is not compared with the one that was started.
void GameManager::TrackEnentTaskEnd(const std::string& result, const std::string& taskId,
                                    const std::string& chooseId) {
  TaskTimeEnd = UnixNow();
  Track("zq_end_task", {{"ABT", AbtValue()},
                        {"play_task", taskId},
                        {"result", result},
                        {"item_id", chooseId + " "},
                        {"duration", static_cast<std::int32_t>(TaskTimeEnd - TaskTimeStart)}});
}

// Moves the player on after a win. The next level is the current one plus 1 unless the row names a
// jump, so level 3 leads to 4, while level 15 with the jump "101" leads to 101. A missing row or
// an unreadable jump is logged and falls back to plus 1, so the player is never stuck.
void GameManager::SaveGame() {
  auto& data = PlayerData::Instance();
  const int level = data.GetLevel();
  int next = level + 1;
  if (auto row = LevelTemplate::Tem(level)) {
    const std::string& jump = row->JumpLevel;
    if (!jump.empty()) {
      int parsed = 0;
      auto [end, error] = std::from_chars(jump.data(), jump.data() + jump.size(), parsed);
      // The whole text has to be a number; "101a" would otherwise pass as 101.
      if (error == std::errc() && end == jump.data() + jump.size()) {
        next = parsed;
      } else {
        host::Log::Error("level " + std::to_string(level) + ": JumpLevel \"" + jump +
                         "\" is no level number; going on with the next level");
      }
    }
  } else {
    host::Log::Error("no level row for level " + std::to_string(level));
  }
  data.SetLevel(next);
  // Steps the shown level by one on its own, so players see no gap after a jump.
  data.SetShowLevel();
  SaveGuide(EnumGuidePoint::Guide_PlayGame);
}

void GameManager::SaveGuide(EnumGuidePoint egp) {
  PlayerData::Instance().SetGuidePoint(egp);
}
