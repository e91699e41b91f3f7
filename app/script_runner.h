#pragma once
// Runs a script (script.h) against a running engine. The runner listens to
// the engine's journal from the moment it is made, so make it before the
// first scene is asked for. Results:
//   0  the script ended (or reached quit)
//   2  the script is malformed or cannot be read (nothing is run)
//   3  an expectation failed, or a command could not be carried out; the
//      line and what was found are printed
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/player_bot.h"
#include "app/script.h"
#include "host/event_log.h"

namespace host {
class Engine;
class GameObject;
}  // namespace host

// One step of autoplay: tap target, run a frame and ask again, or stop
// with a status text ("won", "lost", ...).
enum class AutoplayStep { Tap, Wait, Done };

struct ScriptHooks {
  // Runs one frame (default: engine.Step()). A window also draws and reads
  // its input here.
  std::function<void()> frame;
  // Writes a PNG of what the screen shows; false with a reason on failure.
  std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
  // Gives the screen (the window, headless the off-screen picture) that
  // size in pixels; unset: the run cannot change it.
  std::function<void(int width, int height)> screenSize;
  // The next step of autoplay (target or status filled in); unset: the run
  // cannot autoplay.
  std::function<AutoplayStep(host::GameObject*& target, std::string& status)> autoplay;
  // Opens a popup by its class name with an optional argument; false when
  // it could not. Unset: the run opens no popups.
  std::function<bool(const std::string& name, const std::string& argument)> openPopup;
  // What play-game reads of the game besides the screen and the save.
  std::function<BotFacts()> gameFacts;
};

class ScriptRunner {
 public:
  static constexpr int kDone = 0;
  static constexpr int kMalformed = 2;
  static constexpr int kFailed = 3;

  ScriptRunner(host::Engine& engine, ScriptHooks hooks, std::ostream& out);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Checks the whole script first (kMalformed), then runs it.
  int Run(const Script& script);
  int RunText(const std::string& text);
  int RunFile(const std::filesystem::path& file);

  // Whether an event parameter matches a script's text value: strings as
  // they stand, numbers by value, booleans as true/false.
  static bool ParamMatches(const nlohmann::ordered_json& value, const std::string& text);

 private:
  int Execute(const ScriptCommand& c);
  int Fail(const ScriptCommand& c, const std::string& found);
  void RunFrames(std::int64_t n);
  bool CheckEvent(const ScriptCommand& c, std::string& found);
  bool CheckPref(const ScriptCommand& c, std::string& found);
  int Autoplay(const ScriptCommand& c);
  int PlayGame(const ScriptCommand& c);

  host::Engine& engine_;
  ScriptHooks hooks_;
  std::ostream& out_;
  int listener_ = 0;
  std::vector<host::HostEvent> events_;  // since the previous expect-event
};
