/*
 * Turns the command line into a GameOptions and keeps the copy that the run reads later.
 * CommandLine declares the options on a CLI11 app whose callbacks write straight into the struct
 * it is given. ParseGameOptions runs the words through that app, while GameUsage builds the same
 * app only for its help text. Values pass a Needs check before they are stored, except for flags
 * and --editor. Explain rewords what CLI11 throws, and the caller finds it in result.error.
 */
#include "app/game_options.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/parse_number.h"

namespace {

// Built on first use, so the defaults are there even before SetCurrent. Current hands out a
// reference to this one object, and a later SetCurrent changes what holders of that reference see.
GameOptions& CurrentOptions() {
  static GameOptions options;
  return options;
}

// The check of an option's text: an empty text needs a value; otherwise
// `fits` decides, and `need` says what the option takes.
CLI::Validator Needs(std::string need, std::function<bool(const std::string&)> fits = {}) {
  return CLI::Validator(
      [need = std::move(need), fits = std::move(fits)](std::string& text) -> std::string {
        if (text.empty()) return "needs a value";
        if (!fits || fits(text)) return {};
        return "needs " + need + ", not '" + text + "'";
      },
      "");
}

CLI::Option* AddText(CLI::App& app, const std::string& name, const std::string& type,
                     const std::string& help, std::function<void(const std::string&)> store) {
  return app.add_option_function<std::string>(name, std::move(store), help)
      ->type_name(type)
      ->check(Needs(""));
}

// Numbers are read as ParseNumber reads them (the whole text, base ten).
template <class T>
CLI::Option* AddNumber(CLI::App& app, const std::string& name, const std::string& type,
                       const std::string& help, const std::string& need,
                       std::function<bool(T)> fits, std::function<void(T)> store) {
  auto read = [store = std::move(store)](const std::string& text) {
    T value{};
    if (ParseNumber(text, value)) store(value);
  };
  // A number too large for T fails like any other bad text: for int, 2147483648 is refused, and so
  // is 0x10, where reading stops after the 0.
  auto check = [fits = std::move(fits)](const std::string& text) {
    T value{};
    return ParseNumber(text, value) && fits(value);
  };
  return app.add_option_function<std::string>(name, read, help)
      ->type_name(type)
      ->check(Needs(need, check));
}

// The command line's options, storing what they read into `o`.
std::unique_ptr<CLI::App> CommandLine(GameOptions& o, std::string_view program) {
  // The callbacks keep references into o, so o must outlive the app and stay where it is.
  auto app = std::make_unique<CLI::App>(
      "Starts the game in a 720 x 1280 window, or headless when there is no display.",
      std::string(program));
  // Unknown words are reported after the parse, in the program's words.
  app->allow_extras();
  // Takes away CLI11's own help flag, which would end the parse with an exception; the -h,--help
  // declared below only sets o.help.
  app->set_help_flag();
  app->get_formatter()->column_width(24);
  // A repeated option: the last one counts.
  app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // With overrides disabled, --headless=false is an error, which Explain turns into "--headless
  // takes no value".
  app->add_flag("--headless", o.headless, "run the frames without a window")
      ->disable_flag_override();
  AddText(*app, "--data-dir", "DIR",
          "folder of the preference store and the game's files (default: " +
              DefaultDataDir().string() + ")",
          [&o](const std::string& dir) { o.dataDir = dir; });
  AddText(*app, "--assets-dir", "DIR",
          "folder of the game's assets (default: the build's assets/ folder, or $GAME_ASSETS "
          "when set)",
          [&o](const std::string& dir) { o.assetsDir = dir; });
  AddNumber<std::uint64_t>(
      *app, "--seed", "N", "seed of the random source", "a whole number",
      [](std::uint64_t) { return true; }, [&o](std::uint64_t seed) { o.seed = seed; });
  AddNumber<std::int64_t>(
      *app, "--clock", "UNIX",
      "start the wall clock at these Unix seconds and run it with the frames (with --seed: a "
      "repeatable run)",
      "Unix seconds such as 1767225600", [](std::int64_t start) { return start >= 0; },
      [&o](std::int64_t start) { o.clockStart = start; });
  AddText(*app, "--app-tag", "TAG", "the channel's app tag, such as cn_vivo",
          [&o](const std::string& tag) { o.appTag = tag; });
  // Parse is dereferenced without a test because the check below has already turned away a text it
  // cannot read.
  app->add_option_function<std::string>(
         "--ads", [&o](const std::string& text) { o.ads = *DesktopAds::Parse(text); },
         "whether the desktop has ads to show: available, unavailable or random (default: "
         "random)")
      ->type_name("WHETHER")
      ->check(Needs("available, unavailable or random",
                    [](const std::string& text) { return DesktopAds::Parse(text).has_value(); }));
  AddText(*app, "--script", "FILE",
          "run the commands of FILE, then exit (0: done, 2: malformed script, 3: an expectation "
          "failed)",
          [&o](const std::string& file) { o.script = file; });
  AddText(*app, "--events", "FILE", "write what the game does as one JSON object per line",
          [&o](const std::string& file) { o.events = file; });
  AddText(*app, "--stats", "FILE", "write each frame's time, draws and memory, a JSON line each",
          [&o](const std::string& file) { o.stats = file; });
  // main divides by this number to get the frame length, so 0 must not get through.
  AddNumber<int>(
      *app, "--fps", "N", "frames per second (default 60)", "a whole number from 1 to 1000",
      [](int fps) { return fps >= 1 && fps <= 1000; }, [&o](int fps) { o.fps = fps; });
  AddText(*app, "--start-scene", "NAME", "open that scene directly, skipping the start-up",
          [&o](const std::string& scene) { o.startScene = scene; });
  AddNumber<int>(
      *app, "--level", "N", "the current level before the first scene opens",
      "a whole number from 1", [](int level) { return level >= 1; },
      [&o](int level) { o.level = level; });
  // from_chars also reads inf and nan: inf fails the upper bound, and nan is not above 0.
  AddNumber<float>(
      *app, "--seconds", "S", "stop after S seconds of frames", "a positive number",
      [](float seconds) { return seconds > 0 && seconds <= 1e7f; },
      [&o](float seconds) { o.seconds = seconds; });
  app->add_flag("-v,--verbose", o.verbose, "log everything (by default only warnings and errors)")
      ->disable_flag_override();
  // The file is optional: the next word, unless it is another option.
  app->add_option_function<std::string>(
         "--editor",
         [&o](const std::string& file) {
           o.editor = true;
           o.editorFile = file;
         },
         "open the level editor; it opens FILE when it exists and saves the level there")
      ->expected(0, 1)
      ->type_name("[FILE]");
  // An error elsewhere still wins over --help, since main looks at ok() first: --help --fps 0
  // prints the error.
  app->add_flag("-h,--help", o.help, "print this text")->disable_flag_override();
  return app;
}

// A malformed command line in the program's words: the option, then what is wrong.
std::string Explain(const CLI::ParseError& error) {
  std::string text = error.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    if (auto at = text.find(" was given a disallowed flag override"); at != std::string::npos)
      return "--" + text.substr(0, at) + " takes no value";
    // A message such as "--fps: 1 required N missing" is cut at the colon and becomes "--fps needs
    // a value".
    if (auto colon = text.find(':'); colon != std::string::npos && text.ends_with(" missing"))
      return text.substr(0, colon) + " needs a value";
  }
  if (dynamic_cast<const CLI::ValidationError*>(&error)) {
    // Only the first colon goes and its space stays, so "--fps: needs a whole number" reads as one
    // sentence and a colon in the typed text is kept.
    if (auto colon = text.find(": "); colon != std::string::npos) text.erase(colon, 1);
  }
  return text;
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
  // Hands back a copy of result whose options may already be filled in, so callers must look at
  // ok() before using them.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  // A bare --editor is allowed and needs no file, so an empty name after the equals sign is turned
  // down before the parse to tell the two apart.
  for (const auto& arg : args)
    if (arg == "--editor=") return fail("--editor= needs a file name");

  auto app = CommandLine(result.options, "tiletown");
  // CLI11 takes the words last first.
  std::vector<std::string> words(args.rbegin(), args.rend());
  try {
    app->parse(words);
  } catch (const CLI::ParseError& error) {
    return fail(Explain(error));
  }
  if (auto extra = app->remaining(); !extra.empty())
    return fail("unknown option '" + extra[0] + "'");
  const GameOptions& o = result.options;
  // main opens the editor by writing its scene into startScene, which would overwrite the scene
  // asked for here.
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
  GameOptions unused;
  return CommandLine(unused, program)->help();
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset: with an empty XDG_DATA_HOME the path comes
  // from HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "TileTown";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "TileTown";
  return std::filesystem::current_path() / "TileTownData";
}
