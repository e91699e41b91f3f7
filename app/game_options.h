#pragma once
// The game's command line. The program parses it once at start; what the
// game's own start-up reads later (the app tag, the first level) is kept in
// GameOptions::Current() for the rest of the run.
//
//   --headless          no window: the same frames (in real time unless a
//                       script or --seconds ends the run)
//   --data-dir DIR      the preference store and the persistent files
//   --assets-dir DIR    the game's assets (default: the build's assets/ folder,
//                       or the GAME_ASSETS environment variable)
//   --seed N            seed of the engine's random source
//   --clock UNIX        the wall clock starts there and runs with the frames
//   --app-tag TAG       the channel's app tag (the preference "app_tag")
//   --ads WHETHER       whether the desktop stand-in has ads to show:
//                       available, unavailable or random (the default)
//   --script FILE       run a script of commands, then exit (see script.h)
//   --events FILE       write what the game did as JSON lines (events_file.h)
//   --stats FILE        write each frame's cost as JSON lines (frame_stats.h)
//   --fps N             frames per second (the fixed step is 1/N)
//   --start-scene NAME  open that scene directly, skipping the start-up
//   --level N           the current level before the first scene opens
//   --seconds S         stop after S seconds of frames (for smoke tests)
//   --verbose           log everything, not only warnings and errors
//   --editor [FILE]     open the level editor instead of the game; FILE is
//                       the level file it opens (when it exists) and saves
//   --help              print the usage and exit
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/platform/desktop_bridge.h"

struct GameOptions {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: DefaultDataDir()
  std::filesystem::path assetsDir;  // empty: the build's or GAME_ASSETS
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> clockStart;
  std::optional<std::string> appTag;
  DesktopAdAvailability ads = DesktopAdAvailability::Random;
  std::filesystem::path script;
  std::filesystem::path events;
  std::filesystem::path stats;
  int fps = 60;
  std::string startScene;
  std::optional<int> level;
  std::optional<float> seconds;
  bool verbose = false;
  bool help = false;
  bool editor = false;
  std::filesystem::path editorFile;  // empty: the editor only logs what it saves

  // The options of this run (defaults until the program sets them).
  static const GameOptions& Current();
  static void SetCurrent(GameOptions options);
};

struct GameOptionsResult {
  GameOptions options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name.
GameOptionsResult ParseGameOptions(std::span<const std::string> args);
GameOptionsResult ParseGameOptions(int argc, char** argv);

// The usage text of --help.
std::string GameUsage(std::string_view program);

// $XDG_DATA_HOME/TileTown, else ~/.local/share/TileTown, else ./TileTownData.
std::filesystem::path DefaultDataDir();
