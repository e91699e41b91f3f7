// The game's program: parses the command line (game_options.h) and checks
// it (start_checks.h), makes the engine, installs the game into it
// (game_wiring.h), makes the desktop backend (a window, or headless without a display),
// starts the game from its start-up scene (or opens --start-scene directly)
// and runs frames until the game or the window quits, the --seconds run out,
// or the --script ends.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/events_file.h"
#include "app/game_options.h"
#include "app/game_wiring.h"
#include "app/player_bot_facts.h"
#include "app/script_runner.h"
#include "app/start_checks.h"
#include "app/start_failure.h"
#include "core/app/game_application.h"
#include "core/app/game_launch.h"
#include "core/config/config_error.h"
#include "core/config/difference_template.h"
#include "core/config/level_template.h"
#include "core/save/save_store.h"
#include "core/ui/popup_openers.h"
#include "host/ascii.h"
#include "host/assets_path.h"
#include "host/desktop_link/desktop_link.h"
#include "host/desktop_link/frame_stats.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/utf8.h"
#include "puzzle/editor/editor_controller.h"
#include "puzzle/solver/puzzle_autoplay.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) {
  stopRequested = 1;
}

// The app tags the channel table has rows for; an unknown one is not stored,
// since the stored tag stays for every later run. Reads the channel table of
// the running engine.
bool IsKnownAppTag(const std::string& tag) {
  std::vector<std::string> known;
  try {
    for (const auto& row : DifferenceTemplate::Lis()) known.push_back(row->key);
  } catch (const ConfigError&) {
    return true;  // the start-up reports the malformed table itself
  }
  if (known.empty() || std::find(known.begin(), known.end(), host::AsciiLower(tag)) != known.end())
    return true;
  std::string list;
  for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
  host::Log::Warning("--app-tag " + host::ValidUtf8(tag) +
                     " is not a known app tag (known: " + list + "); it is not stored");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = ParseGameOptions(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "tiletown: " << parsed.error << " (--help lists the options)\n";
    return 2;
  }
  GameOptions options = parsed.options;
  if (options.help) {
    std::cout << GameUsage("tiletown");
    return 0;
  }
  host::Log::SetPrintLevel(options.verbose ? host::LogLevel::Info : host::LogLevel::Warning);
  if (!options.assetsDir.empty()) host::SetAssetsRoot(options.assetsDir);
  if (auto code = CheckStartOptions(options, GameApplication::kLaunchScene, std::cerr))
    return *code;
  GameOptions::SetCurrent(options);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  host::EngineOptions engineOptions;
  engineOptions.dataDir = options.dataDir;
  if (options.seed) engineOptions.seed = *options.seed;
  engineOptions.fixedDelta = 1.0f / static_cast<float>(options.fps);
  host::Engine engine(engineOptions);
  InstallGame(engine);
  engine.SetTargetFrameRate(options.fps);
  if (options.clockStart) engine.clock().StartAt(*options.clockStart);
  // Save retries are spaced in frame time, so scripted runs see them as a player would.
  engine.prefs().clock = [&engine] { return engine.realtimeSinceStartup(); };

  EventsFile events;
  if (!options.events.empty() && !events.Open(engine.events(), options.events)) {
    std::cerr << "tiletown: " << events.error() << "\n";
    return 1;
  }

  host::desktop::DesktopOptions desktopOptions;
  desktopOptions.title = "Tile Town";
  if (const char* font = std::getenv("TILETOWN_FONT"); font && *font)
    desktopOptions.fontFile = font;
  desktopOptions.headless = options.headless;
  desktopOptions.fps = options.fps;
  // A headless run without an end keeps real time; scripted and timed runs go flat out.
  desktopOptions.paceHeadless = options.script.empty() && !options.seconds;
  // A script steps the game one frame at a time, window or not.
  desktopOptions.followRealTime = options.script.empty();
  host::desktop::DesktopLink desktop(engine, desktopOptions);
  host::desktop::StatsFile stats;
  if (std::string error; !options.stats.empty() && !stats.Open(options.stats, error)) {
    std::cerr << "tiletown: " << error << "\n";
    return 1;
  }

  auto frame = [&] {
    if (stopRequested) engine.Quit();
    desktop.Frame();
    stats.Write(engine.frameCount(), desktop.lastFrame());
  };
  std::unique_ptr<ScriptRunner> runner;
  if (!options.script.empty()) {
    ScriptHooks hooks;
    hooks.frame = frame;
    hooks.screenshot = [&](const std::filesystem::path& file, std::string& error) {
      return desktop.SaveScreenshot(file, error);
    };
    hooks.screenSize = [&](int width, int height) { desktop.SetScreenSize(width, height); };
    hooks.autoplay = [autoplay = std::make_shared<PuzzleAutoplay>()](host::GameObject*& target,
                                                                     std::string& status) {
      switch (autoplay->Next(target, status)) {
        case PuzzleAutoplay::Step::Tap:
          return AutoplayStep::Tap;
        case PuzzleAutoplay::Step::Wait:
          return AutoplayStep::Wait;
        case PuzzleAutoplay::Step::Done:
          break;
      }
      return AutoplayStep::Done;
    };
    hooks.openPopup = [](const std::string& name, const std::string& argument) {
      return PopupOpeners::OpenByName(name, argument);
    };
    hooks.gameFacts = ReadGameFacts;
    runner = std::make_unique<ScriptRunner>(engine, std::move(hooks), std::cerr);
  }

  // What the game's start-up reads: the app tag through the desktop facade's
  // preference, the level through the save data.
  if (options.appTag && IsKnownAppTag(*options.appTag))
    engine.prefs().SetString("app_tag", *options.appTag);
  DesktopAds::Set(engine, options.ads);
  // In a window the player's quit (back key, the settings' quit) ends the run.
  DesktopQuit::Set(engine, desktop.hasWindow() && !runner);
  if (options.level) {
    SaveStore::SetInt("Level", *options.level);
    SaveStore::SetInt("ShowLevel", *options.level);
  }

  // The start-up scene holds the application object, whose wake starts the
  // platform and the game's services and, after the logos, switches to the
  // home scene. With --start-scene the same objects start, but the scene
  // asked for opens at once in place of the logos.
  // The level editor is a screen of its own, opened as --start-scene opens a scene.
  if (options.editor) options.startScene = EditorController::kSceneName;
  const bool skipStartup =
      !options.startScene.empty() && options.startScene != GameApplication::kLaunchScene;
  if (skipStartup && !engine.scenes().HasScene(options.startScene)) {
    std::cerr << "tiletown: there is no scene named '" << options.startScene << "'\n";
    engine.Shutdown();
    return 1;
  }
  if (skipStartup) GameApplication::StartupScene = "";
  if (!GameLaunch::LoadLaunchScene(engine)) {
    std::cerr << "tiletown: the start-up scene " << GameApplication::kLaunchScene
              << " cannot be loaded\n";
    engine.Shutdown();
    return 1;
  }
  if (!GameApplication::StartFailure().empty()) {
    const int code = ReportStartFailure(GameApplication::StartFailure(), std::cerr);
    engine.Shutdown();
    return code;
  }
  if (options.editor) {
    engine.scenes().LoadAsync(options.startScene, [file = options.editorFile](bool ok) {
      if (!ok || !EditorController::Instance) {
        host::Log::Error("the level editor could not be opened");
        return;
      }
      if (!file.empty()) EditorController::Instance->OpenLevelFile(file);
    });
  } else if (skipStartup) {
    engine.scenes().LoadAsync(options.startScene);
  }
  if (options.level && !LevelTemplate::Tem(std::to_string(*options.level)))
    host::Log::Warning("--level " + std::to_string(*options.level) +
                       ": LevelTemplate has no such level");

  int rc = EXIT_SUCCESS;
  if (runner) {
    rc = runner->RunFile(options.script);
  } else if (options.seconds) {
    float start = engine.unscaledTime();
    while (!engine.quitRequested() && engine.unscaledTime() - start < *options.seconds - 1e-4f)
      frame();
  } else {
    while (!engine.quitRequested()) frame();
  }
  host::Log::Info("tiletown: ran " + std::to_string(engine.frameCount()) + " frames, scene " +
                  engine.scenes().activeSceneName());
  runner.reset();
  engine.Shutdown();
  return rc;
}
