#pragma once
// What a player taps on a screen: the story first (answers by a seeded
// pick), then the guide's target, the task screens, the offers and results
// that open by themselves, and otherwise the home's task board and Play.
// Works on the buttons a tap reaches now (player_bot_screen.h) and names
// only what the screens show.
#include <string>
#include <vector>

#include "app/player_bot_screen.h"

namespace host {
class Random;
}

class BotRules {
 public:
  // The button to tap now, or null (wait). random picks among equals.
  const ScreenButton* Choose(const std::vector<ScreenButton>& buttons, const std::string& scene,
                             host::Random& random);
  // Something on the home other than its HUD asks for a tap (the story, a
  // popup, a task screen, the guide).
  bool BusyAtHome(const std::vector<ScreenButton>& buttons) const;
  // After a level or a task the board is worth another look.
  void Refresh() {
    boardTries_ = 1;
    tooFewCrystals_ = false;
  }

 private:
  int boardTries_ = 1;   // task taps left before the next level
  bool picked_ = false;  // an item of the open choice panel was picked
  int boardLooks_ = 0;  // looks at the board without a row to take
  bool tooFewCrystals_ = false;  // a buy led to the free-crystal offer
};
