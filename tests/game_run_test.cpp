// Whole runs of the game's program, headless: scripts, exit codes, the events
// file, and a screenshot whose pixels show the drawn interface.
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/image/image.h"
#include "host/testing/test_support.h"
#include "tests/game_run.h"
#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;
using tests::RunGame;

// These tests start the built game as a child process and judge it from outside: by its exit code,
// its captured output and the files it leaves in the test's folder. A scripted test writes its
// commands with Script, runs the program with RunGame, then decodes the screenshots or reads the
// journal through ReadEvents. A failed expect line in a script ends the run with code 3, so code 0
// also says that the script's own checks held. That is why the code is checked before the files.
class GameRun : public tests::ScriptedRun {};

TEST_F(GameRun, ScriptedScreenshotShowsTheDrawnInterface) {
  Script(
      "frames 2\n"
      "expect-scene ScreenTest\n"
      "expect-active Canvas/ButtonPlay\n"
      "tap ButtonPlay\n"
      "screenshot shots/screen.png\n"
      "quit\n");
  auto run = RunGame(dir_.path(),
                     "--headless --data-dir data --start-scene ScreenTest --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  std::string error;
  // The script's path is relative to the test's folder, because RunGame changes to it before
  // starting the program.
  auto shot = host::image::DecodeFile(dir_.path() / "shots" / "screen.png", &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width, 720);
  EXPECT_EQ(shot->height, 1280);
  EXPECT_PIXEL(*shot, 140, 180, (Rgb{255, 0, 0}), 2) << "the red panel";
  EXPECT_PIXEL(*shot, 450, 530, (Rgb{255, 255, 0}), 2) << "the masked yellow panel";
  EXPECT_PIXEL(*shot, 700, 20, (Rgb{0x20, 0x40, 0x60}), 2) << "the background";
  // Text has blended edges and no sure pixel to probe, so near-white pixels are counted instead.
  // The box holds 640 x 120 = 76800 of them, and about one in a hundred is enough to tell a label
  // from none.
  EXPECT_GT(tests::CountNear(*shot, 40, 760, 680, 880, Rgb{255, 255, 255}, 40), 800) << "the label";
}

// The screen rectangles of the start-up scene's logos (720 x 1280, top left
// origin) and the main colour of each placeholder logo.
struct Logo {
  const char* name;
  // Left, top, right and bottom in screenshot pixels; they hold only for a 720 x 1280 picture.
  int x0, y0, x1, y1;
  Rgb colour;
};
constexpr Logo kSplash{"splash", 180, 410, 540, 640, {255, 224, 178}};
constexpr Logo kTapTap{"taptap", 250, 730, 470, 820, {0, 191, 165}};
constexpr Logo kQuillon{"quillon", 105, 885, 325, 975, {0, 137, 123}};
constexpr Logo kVelmora{"velmora", 395, 885, 615, 975, {57, 73, 171}};
constexpr Logo kAgeLimit{"age limit", 23, 37, 139, 153, {67, 160, 71}};
// The health notice's dark text along the bottom.
constexpr Logo kNotice{"health notice", 40, 990, 680, 1203, {89, 89, 89}};

struct StartCase {
  const char* appTag;
  // Together the two lists name all five logos in each case, so every logo is checked one way or
  // the other. The health notice is in neither, as it comes after the logos and has its own flag.
  std::vector<Logo> shown, hidden;
  bool notice;
  // Without the notice this is 1 + 1 + 1 + 2 = 5.0; the notice adds 2.5 and makes it 7.5.
  double homeAt;  // seconds: 1 s in, 1 s shown, 1 s out, (notice 2.5 s), loading 2 s
};

// Any line that is not JSON, an empty one included, makes parse throw and so fails the test
// instead of being skipped.
std::vector<nlohmann::json> ReadEvents(const std::string& text) {
  std::istringstream lines(text);
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

TEST_F(GameRun, StartUpShowsTheChannelsLogosThenTheHomeScene) {
  // CN_VIVO must get the notice and the age limit just as cn_hykb does, so the tag's case must not
  // matter.
  const StartCase cases[] = {
      {"en_gp", {kSplash, kVelmora}, {kTapTap, kQuillon, kAgeLimit}, false, 5.0},
      {"CN_VIVO", {kVelmora, kQuillon, kAgeLimit}, {kSplash, kTapTap}, true, 7.5},
      {"cn_hykb", {kVelmora, kQuillon, kTapTap, kAgeLimit}, {kSplash}, true, 7.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appTag);
    // The first shot, at 1.5 s, falls in the second when the logos are fully shown. The next, at
    // 4.2 s, is inside the notice (3.0 to 5.5 s) or, without one, inside loading (3 to 5 s). The
    // last check, at 8.2 s, is later than the slowest start of 7.5 s.
    Script(
        "wait 1.5\n"
        "expect-scene LaunchScene\n"
        "screenshot logos.png\n"
        "wait 2.7\n"
        "screenshot notice.png\n"
        "wait 4\n"
        "expect-scene StoreScene\n");
    // Each tag has a data folder of its own, so nothing saved by one run reaches the next. The
    // events file keeps its name, and the search for times below relies on it holding this run
    // only.
    auto run =
        RunGame(dir_.path(), std::string("--headless --data-dir data-") + c.appTag + " --app-tag " +
                                 c.appTag + " --events events.jsonl --script script.txt");
    ASSERT_EQ(run.code, 0) << run.output;

    std::string error;
    auto logos = host::image::DecodeFile(dir_.path() / "logos.png", &error);
    ASSERT_TRUE(logos) << error;
    // A quarter of a 220 x 90 logo, 4950 pixels. A shown logo needs half of that, 2475, in its
    // main colour, which leaves room for lettering in other colours; a hidden one may have fewer
    // than 20 stray matches.
    const int area = 220 * 90 / 4;
    for (const auto& l : c.shown)
      EXPECT_GT(tests::CountNear(*logos, l.x0, l.y0, l.x1, l.y1, l.colour, 12), area / 2)
          << l.name << " shown";
    for (const auto& l : c.hidden)
      EXPECT_LT(tests::CountNear(*logos, l.x0, l.y0, l.x1, l.y1, l.colour, 12), 20)
          << l.name << " hidden";
    auto notice = host::image::DecodeFile(dir_.path() / "notice.png", &error);
    ASSERT_TRUE(notice) << error;
    // The letters are thin and blended, hence the wide tolerance. The box has 640 x 213 = 136320
    // pixels, so 1500 is about one in ninety.
    int dark = tests::CountNear(*notice, kNotice.x0, kNotice.y0, kNotice.x1, kNotice.y1,
                                kNotice.colour, 40);
    if (c.notice) {
      EXPECT_GT(dark, 1500) << "the health notice";
    } else {
      EXPECT_LT(dark, 20) << "no health notice";
    }

    // The home scene loads through the loading scene once the logos are done.
    double loadingAt = -1, homeAt = -1;
    for (auto& e : ReadEvents(Read("events.jsonl"))) {
      if (e["kind"] != "scene") continue;
      if (e["name"] == "LoadingScene" && loadingAt < 0) loadingAt = e["time"];
      if (e["name"] == "StoreScene" && homeAt < 0) homeAt = e["time"];
    }
    // At the default 60 frames a second, 0.15 s is nine frames of slack, and the 0.1 s below is
    // six.
    EXPECT_NEAR(homeAt, c.homeAt, 0.15);
    EXPECT_NEAR(homeAt - loadingAt, 2.0, 0.1);
  }
}

// The switch to the home scene (3 s to 5 s of an en_gp start) shows the
// transition picture: the warm backdrop, the game's sign, and tiles that hop.
TEST_F(GameRun, SceneChangesShowTheTransitionPictureMoving) {
  // The shots fall at 3.6 s and 3.9 s, both well inside the two seconds of loading.
  Script(
      "wait 3.6\n"
      "screenshot a.png\n"
      "wait 0.3\n"
      "screenshot b.png\n");
  auto run = RunGame(dir_.path(), "--headless --data-dir data --app-tag en_gp --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  std::string error;
  auto a = host::image::DecodeFile(dir_.path() / "a.png", &error);
  ASSERT_TRUE(a) << error;
  auto b = host::image::DecodeFile(dir_.path() / "b.png", &error);
  ASSERT_TRUE(b) << error;
  EXPECT_PIXEL(*a, 20, 1260, (Rgb{255, 204, 128}), 6) << "the backdrop";
  // The sign is looked for in the splash logo's place and colour. The logos are gone by 3.0 s, so
  // a match at 3.6 s cannot be left over from them.
  EXPECT_GT(tests::CountNear(*a, 180, 410, 540, 640, kSplash.colour, 12), 220 * 90 / 4)
      << "the game's sign";
  // The tiles' row: the hops move pixels between the two shots.
  int changed = 0;
  // The region is 420 x 220 = 92400 pixels, and a pixel counts as changed when it differs by more
  // than the tolerance of 8. A frozen picture would count none.
  for (int y = 720; y < 940; ++y)
    for (int x = 150; x < 570; ++x) changed += !tests::Near(tests::At(*a, x, y), tests::At(*b, x, y), 8);
  EXPECT_GT(changed, 1500) << "the tiles move";
}

TEST_F(GameRun, EventsFileRecordsWhatTheGameDid) {
  Script(
      "frames 2\n"
      "expect-event zq_init_info\n"
      "tap ButtonPlay\n"
      "frames 2\n"
      "expect-event TapticImpact type=Light\n"
      "expect-pref app_tag cn_vivo\n"
      "expect-pref Levelv1 7\n"
      "expect-pref ShowLevelv1 7\n");
  // The level given here shows up in three places: the two level preferences the script expects
  // and play_lev in the analytics event.
  auto run = RunGame(dir_.path(),
                     "--headless --data-dir data --seed 3 --app-tag cn_vivo --level 7 "
                     "--start-scene ScreenTest --events events.jsonl --script script.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  auto events = ReadEvents(Read("events.jsonl"));
  // Gives the first event of that kind and name, or null. The pointer leads into the events
  // vector, so the vector must not change while it is in use.
  auto find = [&](const std::string& kind, const std::string& name) -> const nlohmann::json* {
    for (auto& e : events)
      if (e["kind"] == kind && e["name"] == name) return &e;
    return nullptr;
  };
  // Only presence is checked, not order. LaunchScene is expected too, as the program passes
  // through it even with a start scene given.
  const std::pair<const char*, const char*> expected[] = {
      {"scene", "LaunchScene"},      {"scene", "ScreenTest"},
      {"analytics", "zq_init_info"}, {"analytics", "tolvan_system_info"},
      {"native", "Login"},           {"native", "TapticImpact"},
      {"sound", "Sounds/ui_click"},  {"pref", "app_tag"},
      {"pref", "Levelv1"},
  };
  for (auto [kind, name] : expected) EXPECT_TRUE(find(kind, name)) << kind << " " << name;
  for (auto& e : events) {
    EXPECT_TRUE(e.contains("frame") && e["frame"].is_number_integer()) << e;
    EXPECT_TRUE(e.contains("time") && e["time"].is_number()) << e;
    EXPECT_TRUE(e["params"].is_object()) << e;
  }
  // A missing event has already failed in the loop over the expected ones; the test here only
  // avoids following a null pointer.
  if (auto* init = find("analytics", "zq_init_info")) {
    EXPECT_TRUE((*init)["params"].contains("ABT")) << *init;
    EXPECT_EQ((*init)["params"]["play_lev"], 7) << *init;
  }
  if (auto* level = find("pref", "Levelv1")) {
    EXPECT_EQ((*level)["params"]["value"], 7);
  }
  // --start-scene skips the logos: the home scene never loads.
  EXPECT_FALSE(find("scene", "LoadingScene"));
  // The preferences reached the data folder.
  EXPECT_NE(Read("data/prefs.json").find("cn_vivo"), std::string::npos) << run.output;
}

TEST_F(GameRun, ScriptResultsBecomeExitCodes) {
  Script("frames 1\nexpect-scene Nowhere\nframes 1\n");
  auto failed = RunGame(dir_.path(), "--headless --data-dir data --script script.txt");
  EXPECT_EQ(failed.code, 3);
  EXPECT_NE(failed.output.find("line 2: expect-scene Nowhere"), std::string::npos) << failed.output;
  EXPECT_NE(failed.output.find("\n  found: "), std::string::npos);

  // A command that does not exist gives 2, not 3: the script itself is wrong, not the game's
  // behaviour. A script file that cannot be found counts the same.
  Script("frames 1\nfly away\n");
  auto malformed = RunGame(dir_.path(), "--headless --data-dir data --script script.txt");
  EXPECT_EQ(malformed.code, 2);
  EXPECT_NE(malformed.output.find("line 2"), std::string::npos) << malformed.output;

  auto missing = RunGame(dir_.path(), "--headless --data-dir data --script nothing.txt");
  EXPECT_EQ(missing.code, 2);
}

TEST_F(GameRun, CommandLineMistakesAndHelp) {
  auto help = RunGame(dir_.path(), "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--start-scene NAME"), std::string::npos);
  auto bad = RunGame(dir_.path(), "--colour blue");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.output.find("unknown option '--colour'"), std::string::npos);
  // The option is well formed, so this ends with 1, not with the 2 of a command line mistake.
  // There is no time limit or script here: the run has to end by its own error.
  auto scene = RunGame(dir_.path(), "--headless --data-dir data --start-scene NoSuchScene");
  EXPECT_EQ(scene.code, 1);
  EXPECT_NE(scene.output.find("no scene named 'NoSuchScene'"), std::string::npos);
  // An unknown level is only reported; the run goes on, ends when its 0.1 s are over and exits
  // with 0.
  auto level = RunGame(dir_.path(), "--headless --data-dir data --level 999 --seconds 0.1");
  EXPECT_EQ(level.code, 0) << level.output;
  EXPECT_NE(level.output.find("--level 999: LevelTemplate has no such level"), std::string::npos)
      << level.output;
}

TEST_F(GameRun, WithoutADisplayTheGameRunsHeadless) {
  // No --headless is given: with the display variables removed the program has to fall back by
  // itself. Half a second at the default 60 frames a second makes the 30 frames expected below.
  auto run = RunGame(dir_.path(), "--verbose --data-dir data --seconds 0.5",
                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("desktop: headless (no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ran 30 frames"), std::string::npos) << run.output;
  // --fps sets the fixed step: the same half second is 10 frames at 20 a second.
  auto slow = RunGame(dir_.path(), "--verbose --headless --data-dir data --fps 20 --seconds 0.5");
  EXPECT_EQ(slow.code, 0) << slow.output;
  EXPECT_NE(slow.output.find("ran 10 frames"), std::string::npos) << slow.output;
}

// --stats writes one line a frame: its number, when, what it cost and the
// memory; a headless run draws and uploads nothing.
TEST_F(GameRun, StatsFileHasALinePerFrame) {
  auto run = RunGame(dir_.path(), "--headless --data-dir data --seconds 0.5 --stats stats.jsonl");
  ASSERT_EQ(run.code, 0) << run.output;
  std::ifstream in(dir_.path() / "stats.jsonl");
  std::string line;
  std::int64_t frames = 0;
  // Starts below zero so that a first frame at time 0 passes.
  double lastTime = -1;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    ++frames;
    // The count of lines read so far is also the number expected, so frames start at 1 and none is
    // skipped or repeated.
    EXPECT_EQ(j.at("frame").get<std::int64_t>(), frames) << line;
    EXPECT_GE(j.at("time").get<double>(), lastTime) << line;
    lastTime = j.at("time").get<double>();
    EXPECT_GE(j.at("work_ms").get<double>(), 0) << line;
    EXPECT_EQ(j.at("sleep_ms").get<double>(), 0) << "a timed run is not paced: " << line;
    EXPECT_EQ(j.at("draws").get<int>(), 0) << line;
    EXPECT_EQ(j.at("uploads").get<int>(), 0) << line;
    // A loose floor of about one megabyte, enough to catch a reading of zero.
    EXPECT_GT(j.at("rss_kb").get<long>(), 1000) << line;
  }
  EXPECT_EQ(frames, 30);
  // The stats file's folder is not created for it, so a missing one ends the run with 1 and a
  // message naming the path.
  auto bad = RunGame(dir_.path(), "--headless --data-dir data --seconds 0.1 --stats no/such/dir/s");
  EXPECT_EQ(bad.code, 1) << bad.output;
  EXPECT_NE(bad.output.find("cannot write no/such/dir/s"), std::string::npos) << bad.output;
}

}  // namespace
