/*
 * Turns the save data's requests into calls on the game manager, the scene links and the A/B test
 * manager. It keeps no state, so each answer reflects their values at the moment of the call.
 */
#include "core/services/game_save_hooks.h"

#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "framework/platform/ab_test_manager.h"

void GameSaveHooks::Track(const std::string& eventName, const TrackParams& params) {
  GameManager::TrackParams converted;
  for (const auto& param : params) {
    // The two parameter lists use different value types, so each value is rewrapped as a
    // NativeValue; the order is kept.
    std::visit([&](const auto& v) { converted.emplace_back(param.first, NativeValue(v)); },
               param.second);
  }
  GameManager::Instance().Track(eventName, converted);
}

std::string GameSaveHooks::AbtValue() {
  return ABTestManager::abtValue();
}

void GameSaveHooks::RefreshCounters(ResCounter counters, float seconds) {
  if (counters == ResCounter::Crystal) {
    GameManager::Instance().UpdateResItem(true, seconds);
  } else {
    // Any counter other than Crystal redraws both.
    GameManager::Instance().UpgradeResItem(seconds);
  }
}

void GameSaveHooks::TaskFinished(const std::string& taskId, const std::string& chooseId) {
  // Outside the home scene there is no task to clear, but the event below is still sent.
  if (auto* home = SceneLinks::Home()) home->SetIsInTask("");
  GameManager::Instance().TrackEnentTaskEnd("success", taskId, chooseId);
}

std::string GameSaveHooks::CurrentShowTaskId() {
  return GameManager::Instance().CurrentShowTaskId;
}

ConfigRef<OrchidTemplate> GameSaveHooks::Parameters() {
  auto main = GameManager::Instance().GetMainTemplate();
  return main ? main->OrchidPara : nullptr;
}
