#pragma once
// What the save data needs from the game-wide services, installed once at
// start-up (GameSaveHooks in core/services). Each operation's default is what
// the save data does while none is installed.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/config/config_table.h"

class OrchidTemplate;

class PlayerDataHooks {
 public:
  using TrackValue = std::variant<int, float, std::string>;
  using TrackParams = std::vector<std::pair<std::string, TrackValue>>;  // in sending order
  enum class ResCounter { GoldAndCrystal, Crystal };

  virtual ~PlayerDataHooks() = default;

  // Sends an analytics event with its parameters unchanged ("zq_get_coins",
  // "zq_cost_coins"); by default nothing is sent.
  virtual void Track(const std::string& eventName, const TrackParams& params) {}
  // The A/B value sent as "ABT"; empty text by default.
  virtual std::string AbtValue() { return {}; }
  // Redraws the home scene's counters over that many seconds (both, or the
  // crystal counter alone); only the home scene does anything with it.
  virtual void RefreshCounters(ResCounter counters, float seconds) {}
  // A task has just been recorded finished: the home scene's running task
  // ends and its end is reported with the result "success".
  virtual void TaskFinished(const std::string& taskId, const std::string& chooseId) {}
  // The task on show in the home scene, which still counts as unfinished;
  // empty text for none.
  virtual std::string CurrentShowTaskId() { return {}; }
  // The global parameters of the chosen channel; null (the default) gives
  // those of the first channel row.
  virtual ConfigRef<OrchidTemplate> Parameters() { return nullptr; }
};
