/*
 * Plays the game as a player would and watches that it moves on. Play works in rounds: it drains
 * the captured log, lets Observe print and note progress, stops on what Broken finds or after a
 * minute without progress, and ends once ContentDone holds. Otherwise Act makes at most one tap
 * and six frames run. Act leaves tiles to the autoplay hook and buttons to rules_. The checks read
 * facts_ and lastMove_, so Observe has to come before them in each round.
 */
#include "app/player_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <variant>

#include "app/game_options.h"
#include "app/object_search.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/text.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_system.h"

namespace {

constexpr double kStuckSeconds = 60;
constexpr int kLookFrames = 6;
constexpr int kWaitForLifeSeconds = 60;  // wall clock moved on at each look while waiting
constexpr int kFruitlessTaps = 3;        // taps of one button with nothing moving on

// Save values whose change is a step a player sees, with their label.
const std::pair<const char*, const char*> kWatched[] = {
    {"StoryIdv1", "story"},          {"ShowLevelv1", "shown level"}, {"GoldNumberv1", "gold"},
    {"CrystalNumberv1", "crystals"}, {"LifeCountv1", "lives"},
};
// Counters that never go below zero, and the home HUD texts that show them.
const std::pair<const char*, const char*> kCounters[] = {
    {"GoldNumberv1", "MoneyNumber"}, {"CrystalNumberv1", "DrillNumber"}, {"TipsToolv1", nullptr},
    {"UndoToolv1", nullptr},         {"RempapToolv1", nullptr},          {"LifeCountv1", "HeartNumber"},
};

std::string PrefText(const host::Prefs::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
  return std::get<std::string>(v);
}

}  // namespace

PlayerBot::PlayerBot(host::Engine& engine, PlayerBotHooks hooks, std::ostream& out,
                     std::filesystem::path screenshotFile)
    : engine_(engine), hooks_(std::move(hooks)), out_(out), shotFile_(std::move(screenshotFile)) {
  if (!hooks_.frame) hooks_.frame = [this] { engine_.Step(); };
}

PlayerBot::~PlayerBot() = default;

std::filesystem::path PlayerBot::StuckScreenshotFile() {
  const auto& events = GameOptions::Current().events;
  // With events in out/run.jsonl the picture lands in out/; with no events file, or one named
  // without a folder, it lands in the working directory.
  return (events.empty() ? std::filesystem::path() : events.parent_path()) / "play-game-stuck.png";
}

double PlayerBot::Now() const {
  return engine_.unscaledTime();
}

void PlayerBot::Frames(int n) {
  for (int i = 0; i < n && !engine_.quitRequested(); ++i) hooks_.frame();
}

std::string PlayerBot::Pref(const std::string& key) const {
  auto& values = engine_.prefs().values();
  auto it = values.find(key);
  // A missing key reads as an empty string, not as 0, so the lives check in Act does not take an
  // unset count for having no lives left.
  return it == values.end() ? std::string() : PrefText(it->second);
}

bool PlayerBot::Observe() {
  bool moved = false;
  for (const auto& [key, label] : kWatched) {
    std::string now = Pref(key);
    // A key met for the first time compares as empty, so Play's first Observe prints the values
    // the save starts with.
    auto& was = seen_[key];
    if (now == was) continue;
    was = now;
    out_ << "play-game: " << label << " " << now << "\n";
    moved = true;
  }
  BotFacts facts = hooks_.facts ? hooks_.facts() : BotFacts{};
  if (facts.storyHead != facts_.storyHead && !facts.storyHead.empty()) {
    out_ << "play-game: story step " << facts.storyHead << "\n";
    moved = true;
  }
  if (facts.tasksDone != facts_.tasksDone) {
    out_ << "play-game: task recorded, " << facts.tasksDone << " of " << facts.tasksTotal << "\n";
    rules_.Refresh();
    moved = true;
  }
  facts_ = facts;
  return moved;
}

std::string PlayerBot::Broken() {
  if (!errorLine_.empty()) return "an error was logged: " + errorLine_;
  for (const auto& [key, hud] : kCounters) {
    auto& values = engine_.prefs().values();
    auto it = values.find(key);
    if (it == values.end()) continue;
    if (auto* i = std::get_if<int>(&it->second); i && *i < 0)
      return std::string(key) + " is " + std::to_string(*i);
  }
  // Set by AtRestAndChecked during Act, so a mismatch found there ends the run in the next round.
  return restBroken_;
}

// False asks Act to hold its tap while the two seconds run; true means go on, also when the home
// is not at rest and nothing was checked.
bool PlayerBot::AtRestAndChecked(const std::vector<ScreenButton>& buttons) {
  bool rest = engine_.scenes().activeSceneName() == "StoreScene" && !rules_.BusyAtHome(buttons);
  bool hud = false;
  for (const auto& b : buttons) hud = hud || b.name == "GameButton";
  if (!rest || !hud) {
    restSince_ = -1;
    return true;
  }
  // The home at rest: a player looks at it for two seconds (counters have
  // counted, popups have closed) before the next tap.
  if (restSince_ < 0) restSince_ = Now();
  if (Now() - restSince_ < 2) return false;
  if (facts_.openPopups > 0)
    restBroken_ = std::to_string(facts_.openPopups) + " popup(s) marked open with none shown";
  for (const auto& [key, hudName] : kCounters) {
    if (!hudName || !restBroken_.empty()) continue;
    auto* shown = FindActiveByName(engine_, hudName);
    auto* text = shown ? shown->GetComponent<host::ui::Text>() : nullptr;
    // The texts must match exactly: 1200 in the save passes only if the HUD shows 1200, not 1,200.
    if (text && text->text() != Pref(key))
      restBroken_ = std::string("the HUD's ") + hudName + " shows " + text->text() +
                    " but the save holds " + Pref(key);
  }
  ++restChecks_;
  restSince_ = -1;
  return true;
}

bool PlayerBot::Tap(host::GameObject* target) {
  auto at = host::ui::ScreenCenterOf(engine_, target);
  lastTap_ = PathOf(target) + " at " + std::to_string(static_cast<int>(std::lround(at.x))) + " " +
             std::to_string(static_cast<int>(std::lround(at.y)));
  host::Log::Info("play-game: tap " + lastTap_);
  return host::ui::TapObject(engine_, target);
}

bool PlayerBot::Act() {
  const std::string scene = engine_.scenes().activeSceneName();
  auto buttons = TappableButtons(engine_);
  std::string screen = scene;
  for (const auto& b : buttons) screen += "|" + b.path;
  // A screen is the scene plus its buttons' paths, and only one not seen since the last observed
  // step counts as progress. Two popups that open each other in turn are new once each, so the
  // stuck limit still runs out.
  if (screens_.insert(screen).second) lastMove_ = Now();
  if (scene == "GameScene" && hooks_.autoplay) {
    host::GameObject* tile = nullptr;
    std::string status;
    switch (hooks_.autoplay(tile, status)) {
      case BotPuzzleStep::Tap:
        levelResult_.clear();  // the level goes on (continued after a loss)
        return tile && Tap(tile);
      // Leaves only the switch: buttons shown in the puzzle scene can still be tapped below.
      case BotPuzzleStep::Wait:
        break;
      case BotPuzzleStep::Done:
        if (levelResult_.empty()) {
          levelResult_ = status;
          out_ << "play-game: level " << Pref("Levelv1") << " " << status << "\n";
          lastMove_ = Now();
          rules_.Refresh();
        }
        break;
    }
  }
  if (scene != "GameScene") levelResult_.clear();
  // Without a life the home's Play only opens the lives popup: a player
  // closes it and waits for the clock to give one back.
  if (scene == "StoreScene" && Pref("LifeCountv1") == "0") {
    for (const auto& b : buttons)
      if (b.name == "ButtonClose" && b.Under("UILife")) return Tap(b.object);
    if (!rules_.BusyAtHome(buttons)) {
      // At 60 frames a second ten looks take one second of game time, and the clock moves on ten
      // minutes.
      engine_.clock().Advance(kWaitForLifeSeconds);
      return false;
    }
  }
  if (!AtRestAndChecked(buttons)) return false;
  // A button tapped again and again with nothing moving on is left out
  // while something else can be tapped.
  const bool again = screen == tapScreen_ && lastMove_ == tapMove_;
  auto choices = buttons;
  // The first tap leaves sameTaps_ at 0 and the fourth makes it 3, so the fifth choice on an
  // unchanged screen drops the button. Tapping another one sets the count back to 0 and lets the
  // first in again. A sole button is kept.
  if (again && sameTaps_ >= kFruitlessTaps && choices.size() > 1)
    std::erase_if(choices, [&](const ScreenButton& b) { return b.path == tapPath_; });
  auto* b = rules_.Choose(choices, scene, engine_.random());
  if (!b) return false;
  if (again && b->path == tapPath_) {
    ++sameTaps_;
  } else {
    sameTaps_ = 0;
    tapMove_ = lastMove_;
  }
  tapScreen_ = screen;
  tapPath_ = b->path;
  return Tap(b->object);
}

// ShowLevelv1 is taken as one past the last level won: with winsForEveryLevel at 200 it must reach
// 201. The tests against 0 keep empty facts from passing as 0 of 0.
bool PlayerBot::ContentDone() const {
  const std::string story = Pref("StoryIdv1");
  const int shown = std::atoi(Pref("ShowLevelv1").c_str());
  return facts_.tasksTotal > 0 && facts_.tasksDone >= facts_.tasksTotal &&
         facts_.winsForEveryLevel > 0 && shown - 1 >= facts_.winsForEveryLevel &&
         story.ends_with(",1");
}

std::string PlayerBot::Summary() {
  return "play-game: story " + Pref("StoryIdv1") + ", tasks " + std::to_string(facts_.tasksDone) +
         " of " + std::to_string(facts_.tasksTotal) + ", shown level " + Pref("ShowLevelv1") +
         ", gold " + Pref("GoldNumberv1") + ", crystals " + Pref("CrystalNumberv1");
}

std::string PlayerBot::StuckReport(double since) {
  std::string report = "nothing moved on for " + std::to_string(static_cast<int>(since)) +
                       " s of game time; the last tap: " + lastTap_ +
                       "\n  the screen: " + DescribeScreen(engine_);
  if (hooks_.screenshot && !shotFile_.empty()) {
    std::string error;
    if (hooks_.screenshot(shotFile_, error))
      report += "\n  screenshot: " + shotFile_.string();
    else
      report += "\n  no screenshot: " + error;
  }
  return report;
}

// True also covers running out of time or a quit, so it does not prove that the content was
// finished; false comes with failure filled in.
bool PlayerBot::Play(double seconds, std::string& failure) {
  host::LogCapture log;
  const double start = Now();
  lastMove_ = start;
  Observe();
  while (Now() - start < seconds && !engine_.quitRequested()) {
    // Read before Broken, so an error logged during the last frames stops the run before another
    // tap; the first one is kept.
    for (const auto& line : log.Lines())
      if (line.level == host::LogLevel::Error && errorLine_.empty()) errorLine_ = line.text;
    log.Clear();
    if (Observe()) {
      lastMove_ = Now();
      screens_.clear();
    }
    if (auto broken = Broken(); !broken.empty()) {
      failure = broken + "\n  " + Summary();
      return false;
    }
    if (Now() - lastMove_ > kStuckSeconds) {
      failure = StuckReport(Now() - lastMove_);
      out_ << Summary() << "\n";
      return false;
    }
    if (ContentDone()) {
      out_ << "play-game: every level won, every task recorded, the story seen to its end, after "
           << static_cast<int>(Now() - start) << " s of game time, the home checked at rest "
           << restChecks_ << " times\n";
      break;
    }
    Act();
    // Runs even when Act tapped nothing, so that game time goes on and the limits above can be
    // reached.
    Frames(kLookFrames);
  }
  // Brings facts_ up to date for the summary, since the last frames may have moved something.
  Observe();
  out_ << Summary() << "\n";
  return true;
}
