#pragma once
// The player bot of the script command play-game: plays the running game
// for a span of game time the way a player does, through the same taps as
// the script's tap (it never calls the game to move on). At each look it
// reads the screen (player_bot_screen.h), picks what a player would tap
// (player_bot_rules.h) with the engine's seeded random source for choices,
// and plays puzzle levels with the solver as autoplay does. It prints a line
// for each event that matters and a last summary line, checks what must
// always hold (no negative counters, the HUD shows the save, no popup
// marked open when none is shown, no error in the log), and fails when
// nothing has moved on for 60 s of game time, with a screenshot.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>

#include "app/player_bot_rules.h"
#include "app/player_bot_screen.h"

namespace host {
class Engine;
class GameObject;
}  // namespace host

// What the bot reads of the game beyond the screen and the save; filled by
// the program (read only).
struct BotFacts {
  std::string storyHead;  // the head key of the story queue, "" when empty
  int tasksDone = 0;      // tasks recorded, over every story
  int tasksTotal = 0;     // tasks of the shipped table
  int openPopups = 0;     // popups marked open
  // Wins after which every level of the table has been won, following the
  // levels' order from the first (0: the table's levels cannot all be reached).
  int winsForEveryLevel = 0;
};

enum class BotPuzzleStep { Tap, Wait, Done };

struct PlayerBotHooks {
  std::function<void()> frame;
  std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
  std::function<BotPuzzleStep(host::GameObject*& target, std::string& status)> autoplay;
  std::function<BotFacts()> facts;
};

class PlayerBot {
 public:
  PlayerBot(host::Engine& engine, PlayerBotHooks hooks, std::ostream& out,
            std::filesystem::path screenshotFile);
  ~PlayerBot();
  // Plays for that many seconds of game time; false with the reason when it
  // got stuck or an invariant broke.
  bool Play(double seconds, std::string& failure);
  // Where a stuck run's screenshot goes: beside the events file of the run
  // ("play-game-stuck.png"), or in the working folder without one.
  static std::filesystem::path StuckScreenshotFile();

 private:
  void Frames(int n);
  double Now() const;
  // Prints what moved on since the last look; true when something did.
  bool Observe();
  // An invariant that does not hold, or "".
  std::string Broken();
  // Taps something; false when there was nothing to do at this look.
  bool Act();
  bool Tap(host::GameObject* target);
  // At rest on the home, after two seconds of looking, checks what must hold
  // there; false while still looking (no tap yet).
  bool AtRestAndChecked(const std::vector<ScreenButton>& buttons);
  std::string Summary();
  std::string StuckReport(double since);
  std::string Pref(const std::string& key) const;
  // Every level won, every task recorded and the story seen to its end.
  bool ContentDone() const;

  host::Engine& engine_;
  PlayerBotHooks hooks_;
  std::ostream& out_;
  std::filesystem::path shotFile_;
  BotRules rules_;
  int listener_ = 0;
  std::string errorLine_;
  std::map<std::string, std::string> seen_;  // watched save values as last printed
  BotFacts facts_;
  std::set<std::string> screens_;  // screens seen since the last move on
  std::string lastTap_ = "none";
  std::string levelResult_;
  double lastMove_ = 0;
  double restSince_ = -1;   // the home has been at rest since then
  std::string restBroken_;  // what did not hold at rest
  int restChecks_ = 0;
  // The last tap, to notice a button that does nothing however often it is
  // tapped (a video that cannot show): a player then takes another way.
  std::string tapScreen_, tapPath_;
  double tapMove_ = -1;
  int sameTaps_ = 0;
};
