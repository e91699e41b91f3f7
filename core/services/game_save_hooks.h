#pragma once
// The save data's hooks into the game-wide services: analytics and the A/B
// value through the game manager, the home scene's counters and running task
// through the game manager and the scene links, the global parameters of the
// chosen channel from its main row.
#include "core/save/player_data_hooks.h"

class GameSaveHooks : public PlayerDataHooks {
 public:
  void Track(const std::string& eventName, const TrackParams& params) override;
  std::string AbtValue() override;
  void RefreshCounters(ResCounter counters, float seconds) override;
  void TaskFinished(const std::string& taskId, const std::string& chooseId) override;
  std::string CurrentShowTaskId() override;
  ConfigRef<OrchidTemplate> Parameters() override;
};
