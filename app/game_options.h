#pragma once
// The game's command line. The program parses it once at start; what the
// game's own start-up reads later (the app tag, the first level) is kept in
// GameOptions::Current() for the rest of the run.
//
// The options are declared once, with their help, in game_options.cpp
// (CLI11); `--help` prints them and app/README.md tells what each does.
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
