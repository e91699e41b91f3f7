#include "app/game_options.h"

#include <cstdlib>
#include <vector>

#include "app/parse_number.h"

namespace {

GameOptions& CurrentOptions() {
  static GameOptions options;
  return options;
}

}  // namespace

const GameOptions& GameOptions::Current() {
  return CurrentOptions();
}
void GameOptions::SetCurrent(GameOptions options) {
  CurrentOptions() = std::move(options);
}

GameOptionsResult ParseGameOptions(std::span<const std::string> args) {
  GameOptionsResult result;
  GameOptions& o = result.options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    auto flag = [&]() {
      if (inlineValue) result.error = name + " takes no value";
      return result.error.empty();
    };
    std::string value;
    auto needValue = [&]() {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        result.error = name + " needs a value";
        return false;
      }
      if (value.empty()) result.error = name + " needs a value";
      return result.error.empty();
    };

    if (name == "--help" || name == "-h") {
      if (!flag()) return result;
      o.help = true;
    } else if (name == "--headless") {
      if (!flag()) return result;
      o.headless = true;
    } else if (name == "--data-dir") {
      if (!needValue()) return result;
      o.dataDir = value;
    } else if (name == "--assets-dir") {
      if (!needValue()) return result;
      o.assetsDir = value;
    } else if (name == "--verbose" || name == "-v") {
      if (!flag()) return result;
      o.verbose = true;
    } else if (name == "--seed") {
      if (!needValue()) return result;
      std::uint64_t seed = 0;
      if (!ParseNumber(value, seed))
        return fail("--seed needs a whole number, not '" + value + "'");
      o.seed = seed;
    } else if (name == "--clock") {
      if (!needValue()) return result;
      std::int64_t start = 0;
      if (!ParseNumber(value, start) || start < 0)
        return fail("--clock needs Unix seconds such as 1767225600, not '" + value + "'");
      o.clockStart = start;
    } else if (name == "--app-tag") {
      if (!needValue()) return result;
      o.appTag = value;
    } else if (name == "--ads") {
      if (!needValue()) return result;
      auto ads = DesktopAds::Parse(value);
      if (!ads) return fail("--ads needs available, unavailable or random, not '" + value + "'");
      o.ads = *ads;
    } else if (name == "--script") {
      if (!needValue()) return result;
      o.script = value;
    } else if (name == "--events") {
      if (!needValue()) return result;
      o.events = value;
    } else if (name == "--stats") {
      if (!needValue()) return result;
      o.stats = value;
    } else if (name == "--fps") {
      if (!needValue()) return result;
      int fps = 0;
      if (!ParseNumber(value, fps) || fps < 1 || fps > 1000)
        return fail("--fps needs a whole number from 1 to 1000, not '" + value + "'");
      o.fps = fps;
    } else if (name == "--start-scene") {
      if (!needValue()) return result;
      o.startScene = value;
    } else if (name == "--level") {
      if (!needValue()) return result;
      int level = 0;
      if (!ParseNumber(value, level) || level < 1)
        return fail("--level needs a whole number from 1, not '" + value + "'");
      o.level = level;
    } else if (name == "--seconds") {
      if (!needValue()) return result;
      float seconds = 0;
      if (!ParseNumber(value, seconds) || !(seconds > 0) || seconds > 1e7f)
        return fail("--seconds needs a positive number, not '" + value + "'");
      o.seconds = seconds;
    } else if (name == "--editor") {
      o.editor = true;
      // The file is optional: the next word, unless it is another option.
      if (inlineValue) {
        if (inlineValue->empty()) return fail("--editor= needs a file name");
        o.editorFile = *inlineValue;
      } else if (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
        o.editorFile = args[++i];
      }
    } else {
      return fail("unknown option '" + args[i] + "'");
    }
  }
  if (o.editor && !o.startScene.empty())
    return fail("--editor opens its own screen; it does not go with --start-scene");
  return result;
}

GameOptionsResult ParseGameOptions(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseGameOptions(args);
}

std::string GameUsage(std::string_view program) {
  std::string text = "Usage: ";
  text += program;
  text +=
      " [options]\n"
      "Starts the game in a 720 x 1280 window, or headless when there is no display.\n"
      "\n"
      "  --headless          run the frames without a window\n"
      "  --data-dir DIR      folder of the preference store and the game's files\n"
      "                      (default: " +
      DefaultDataDir().string() +
      ")\n"
      "  --assets-dir DIR    folder of the game's assets (default: the build's\n"
      "                      assets/ folder, or $GAME_ASSETS when set)\n"
      "  --seed N            seed of the random source\n"
      "  --clock UNIX        start the wall clock at these Unix seconds and run it\n"
      "                      with the frames (with --seed: a repeatable run)\n"
      "  --app-tag TAG       the channel's app tag, such as cn_vivo\n"
      "  --ads WHETHER       whether the desktop has ads to show: available,\n"
      "                      unavailable or random (default: random)\n"
      "  --script FILE       run the commands of FILE, then exit\n"
      "                      (0: done, 2: malformed script, 3: an expectation failed)\n"
      "  --events FILE       write what the game does as one JSON object per line\n"
      "  --stats FILE        write each frame's time, draws and memory, a JSON line each\n"
      "  --fps N             frames per second (default 60)\n"
      "  --start-scene NAME  open that scene directly, skipping the start-up\n"
      "  --level N           the current level before the first scene opens\n"
      "  --seconds S         stop after S seconds of frames\n"
      "  --verbose           log everything (by default only warnings and errors)\n"
      "  --editor [FILE]     open the level editor; it opens FILE when it exists\n"
      "                      and saves the level there\n"
      "  --help              print this text\n";
  return text;
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "TileTown";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "TileTown";
  return std::filesystem::current_path() / "TileTownData";
}
