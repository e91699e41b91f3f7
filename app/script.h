#pragma once
// The plain-text scripts of --script: one command a line, blank lines and
// lines whose first character (after spaces) is '#' ignored. Words are
// separated by spaces; a word in double quotes may hold spaces, and inside
// quotes a backslash keeps the quote or backslash after it. Commands:
//   wait SECONDS            run frames for that many seconds of frame time
//   frames N                run N frames
//   wait-network [SECONDS]  run frames until no request of the network is
//                           open, or SECONDS of wall time (default 10) passed
//   tap NAME-OR-PATH        tap the centre of an active object
//   tap-at X Y              tap a window pixel (origin top left)
//   key NAME                press and release a key (back, escape, q, ...)
//   key-down NAME           press a key and keep it held (leftcontrol, ...)
//   key-up NAME             release a held key
//   clock +SECONDS          move the wall clock forward
//   ads WHETHER             whether the desktop has ads to show from now on:
//                           available, unavailable or random
//   screenshot FILE.png     write what the screen shows
//   expect-scene NAME       the active scene is NAME
//   expect-event NAME [KEY=VALUE ...]
//                           an event of that name with those parameters was
//                           logged since the previous expect-event
//   expect-pref KEY VALUE   the preference KEY holds VALUE
//   expect-active NAME-OR-PATH
//                           an active object is there
//   expect-text NAME-OR-PATH TEXT
//                           the text that active object (or the first text
//                           below it) shows is TEXT
//   autoplay [MAX-TAPS]     tap the free tiles a puzzle solver picks, the
//                           way tap does, until the level ends or MAX-TAPS
//                           taps are made (default 10000)
//   play-game SECONDS       play the game as a player for that long
//                           (app/player_bot.h)
//   open-popup NAME [ARG]   open a popup of the running scene by its class
//                           name (UIWin, UILife 0, UIBuyTool 3, ...)
//   quit                    end the run
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/desktop_bridge.h"

struct ScriptCommand {
  enum class Type {
    Wait,
    Frames,
    WaitNetwork,
    Tap,
    TapAt,
    Key,
    KeyDown,
    KeyUp,
    Clock,
    Ads,
    Screenshot,
    ScreenSize,
    ExpectScene,
    ExpectEvent,
    ExpectPref,
    ExpectActive,
    ExpectText,
    Autoplay,
    PlayGame,
    OpenPopup,
    Quit,
  };
  Type type = Type::Quit;
  int line = 0;             // 1-based
  std::string source;       // the line as written, trimmed
  std::string text;         // target, name, key, file or preference key
  std::string value;        // expect-pref's and expect-text's value
  double number = 0;        // seconds or x
  double number2 = 0;       // y
  std::int64_t count = 0;   // frames, clock seconds or screen width
  std::int64_t count2 = 0;  // screen height
  DesktopAdAvailability ads = DesktopAdAvailability::Random;
  std::vector<std::pair<std::string, std::string>> params;  // expect-event
};

constexpr std::int64_t kAutoplayDefaultTaps = 10000;
constexpr double kWaitNetworkDefaultSeconds = 10;

struct Script {
  std::vector<ScriptCommand> commands;
};

struct ScriptParseResult {
  Script script;
  int errorLine = 0;  // 0: no error
  std::string error;
  bool ok() const { return errorLine == 0; }
};

ScriptParseResult ParseScript(const std::string& text);

// Splits a line into words (quotes as above); false on an unclosed quote.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& words);
