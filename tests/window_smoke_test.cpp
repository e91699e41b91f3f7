// Runs in a real window: the test starts its own X server (Xvfb) on a free
// display, runs the game there with scripts that take screenshots, checks the
// pictures and stops the server; and a start that cannot go on shows an error
// box there. Skipped only when Xvfb (for the box: xdotool and xwininfo) is
// not installed.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "host/image/image.h"
#include "host/testing/test_support.h"
#include "tests/game_run.h"
#include "tests/pixels.h"

namespace {

namespace fs = std::filesystem;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    auto end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// An X server of our own, stopped when this goes.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& program) {
    for (int n = 90 + static_cast<int>(getpid() % 50), tries = 0; tries < 20; ++n, ++tries) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
          fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      if (Start(program, n)) return;
    }
  }
  ~VirtualDisplay() { Stop(); }
  bool running() const { return pid_ > 0; }
  std::string name() const { return ":" + std::to_string(display_); }

 private:
  bool Start(const std::string& program, int n) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      std::string display = ":" + std::to_string(n);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      execl(program.c_str(), program.c_str(), display.c_str(), "-screen", "0", "1024x1400x24",
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    auto socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int i = 0; i < 100; ++i) {  // up to 5 s
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return false;  // it gave up (display taken)
      if (fs::exists(socket)) {
        pid_ = pid;
        display_ = n;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return false;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int display_ = 0;
};

TEST(WindowSmoke, RealWindowDrawsWhatTheScreenshotShows) {
  std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  host::testing::TempDir dir;
  std::ofstream(dir.path() / "script.txt") << "frames 3\n"
                                              "expect-scene ScreenTest\n"
                                              "tap ButtonPlay\n"
                                              "screenshot window.png\n"
                                              "quit\n";
  // The game as a person starts it: the start-up logos, then the home scene.
  std::ofstream(dir.path() / "start.txt") << "wait 1.5\n"
                                             "expect-scene LaunchScene\n"
                                             "screenshot logos.png\n"
                                             "wait 4\n"
                                             "expect-scene StoreScene\n";
  // The level editor in the window: one full layer of white cells.
  std::ofstream(dir.path() / "editor.txt") << "wait 0.3\n"
                                              "expect-scene EditorScene\n"
                                              "tap Button_CreateEmptyLayer\n"
                                              "screenshot editor.png\n"
                                              "quit\n";
  tests::GameResult run, start, editor;
  {
    VirtualDisplay display(xvfb);
    ASSERT_TRUE(display.running()) << "Xvfb did not start";
    // The display's client libraries (X11, D-Bus, GL) keep allocations to the
    // end of the process, which a sanitizer build would report as leaks:
    // tools/test.sh names their suppressions (tools/lsan.supp) in
    // LSAN_OPTIONS, so leak checking stays on for the game's own code. Run
    // without them, leak checking is off for the window runs only.
    const char* suppressions = std::getenv("LSAN_OPTIONS");
    const std::string env = std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                            (suppressions ? "" : "ASAN_OPTIONS=detect_leaks=0 ") +
                            "DISPLAY=" + display.name();
    run = tests::RunGame(dir.path(),
                         "--verbose --data-dir data --start-scene ScreenTest --script script.txt "
                         "--stats stats.jsonl",
                         env);
    start = tests::RunGame(dir.path(), "--data-dir start --app-tag en_gp --script start.txt", env);
    editor = tests::RunGame(dir.path(), "--data-dir data --editor --script editor.txt", env);
  }
  ASSERT_EQ(editor.code, 0) << editor.output;
  EXPECT_NE(editor.output.find("desktop: window 720 x 1280"), std::string::npos) << editor.output;
  std::string editorError;
  auto editorShot = host::image::DecodeFile(dir.path() / "editor.png", &editorError);
  ASSERT_TRUE(editorShot) << editorError;
  EXPECT_GT(tests::CountNear(*editorShot, 80, 73, 640, 630, tests::Rgb{255, 255, 255}, 8), 150000)
      << "the layer of white cells";
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("desktop: window 720 x 1280"), std::string::npos) << run.output;
  std::string error;
  auto shot = host::image::DecodeFile(dir.path() / "window.png", &error);
  ASSERT_TRUE(shot) << error;
  ASSERT_EQ(shot->width, 720);
  ASSERT_EQ(shot->height, 1280);
  // The window's frames draw and upload what they show, and the file says so.
  {
    std::ifstream stats(dir.path() / "stats.jsonl");
    std::string line;
    int lines = 0, draws = 0, uploads = 0;
    while (std::getline(stats, line)) {
      ++lines;
      auto at = [&](const std::string& key) {
        auto p = line.find("\"" + key + "\": ");
        return p == std::string::npos ? -1 : std::atoi(line.c_str() + p + key.size() + 4);
      };
      EXPECT_EQ(at("frame"), lines) << line;
      draws += at("draws");
      uploads += at("uploads");
    }
    EXPECT_GE(lines, 3);
    EXPECT_GT(draws, 0);
    EXPECT_GT(uploads, 0);
  }
  EXPECT_PIXEL(*shot, 140, 180, (tests::Rgb{255, 0, 0}), 3) << "the red panel";
  EXPECT_PIXEL(*shot, 700, 20, (tests::Rgb{0x20, 0x40, 0x60}), 3) << "the background";
  EXPECT_PIXEL(*shot, 90, 1030, (tests::Rgb{0, 255, 0}), 3) << "the filled half of the bar";
  EXPECT_GT(tests::CountNear(*shot, 40, 760, 680, 880, tests::Rgb{255, 255, 255}, 40), 800)
      << "the label";

  ASSERT_EQ(start.code, 0) << start.output;
  auto logos = host::image::DecodeFile(dir.path() / "logos.png", &error);
  ASSERT_TRUE(logos) << error;
  EXPECT_GT(tests::CountNear(*logos, 180, 410, 540, 640, tests::Rgb{255, 224, 178}, 12), 5000)
      << "the splash logo";
  EXPECT_PIXEL(*logos, 700, 1260, (tests::Rgb{255, 255, 255}), 3) << "the start-up background";
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A start that cannot go on shows its reason in an error box over the window,
// and the program exits with 1 once the player has closed it (Return on the
// box).
TEST(WindowSmoke, AStartThatCannotGoOnShowsItsReasonInABoxBeforeTheExit) {
  const std::string xvfb = FindProgram("Xvfb"), xdotool = FindProgram("xdotool"),
                    xwininfo = FindProgram("xwininfo");
  if (xvfb.empty() || xdotool.empty() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
  host::testing::TempDir dir;
  tests::AssetsWithAMalformedTable(dir.path());
  VirtualDisplay display(xvfb);
  ASSERT_TRUE(display.running()) << "Xvfb did not start";
  const std::string onDisplay = "DISPLAY=" + display.name() + " ";
  const char* suppressions = std::getenv("LSAN_OPTIONS");
  // In the background: the program waits for the box to close.
  const std::string command =
      "cd '" + dir.path().string() + "' && (env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
      onDisplay + (suppressions ? "" : "ASAN_OPTIONS=detect_leaks=0 ") + "GAME_ASSETS='" +
      TEST_ASSETS_DIR + "' SDL_AUDIODRIVER=dummy '" + TILETOWN_EXE +
      "' --data-dir data --assets-dir assets > out.txt 2>&1; "
      "echo $? > code.txt) &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const fs::path code = dir.path() / "code.txt";
  std::string box;  // the box's window id
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (box.empty() && !fs::exists(code) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string list = "'" + xwininfo + "' -display " + display.name() + " -root -tree > '" +
                             (dir.path() / "windows.txt").string() + "'";
    if (std::system(list.c_str()) != 0) continue;
    const std::string windows = ReadFile(dir.path() / "windows.txt");
    // A line such as:     0x600002 "Tile Town cannot start": ()  771x153+279+495
    auto at = windows.find("\"Tile Town cannot start\"");
    if (at == std::string::npos) continue;
    auto line = windows.rfind('\n', at) + 1;
    std::istringstream(windows.substr(line, at - line)) >> box;
  }
  ASSERT_FALSE(box.empty()) << "no error box\n" << ReadFile(dir.path() / "out.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(fs::exists(code)) << "the program went on while the box was up";
  const std::string close = onDisplay + "'" + xdotool + "' windowfocus " + box + " key Return";
  ASSERT_EQ(std::system(close.c_str()), 0);
  while (!fs::exists(code) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the code's line is written
  const std::string output = ReadFile(dir.path() / "out.txt");
  EXPECT_EQ(ReadFile(code), "1\n") << output;
  EXPECT_NE(output.find("tiletown: a config table is malformed: TaskTemplate: record 2"),
            std::string::npos)
      << output;
}

// In a window the back key ends the game as the phone's native side ends the
// app: Escape in the puzzle scene asks the desktop to quit, the run stops
// (exit 0) and the progress is on disk.
TEST(WindowSmoke, TheBackKeyEndsAWindowRunAndSaves) {
  const std::string xvfb = FindProgram("Xvfb"), xdotool = FindProgram("xdotool");
  if (xvfb.empty() || xdotool.empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  host::testing::TempDir dir;
  VirtualDisplay display(xvfb);
  ASSERT_TRUE(display.running()) << "Xvfb did not start";
  const std::string onDisplay = "DISPLAY=" + display.name() + " ";
  const char* suppressions = std::getenv("LSAN_OPTIONS");
  const std::string command =
      "cd '" + dir.path().string() + "' && (env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
      onDisplay + (suppressions ? "" : "ASAN_OPTIONS=detect_leaks=0 ") + "GAME_ASSETS='" +
      TEST_ASSETS_DIR + "' SDL_AUDIODRIVER=dummy '" + TILETOWN_EXE +
      "' --verbose --data-dir data --start-scene GameScene --level 1 > out.txt 2>&1; "
      "echo $? > code.txt) &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const fs::path code = dir.path() / "code.txt";
  const std::string press = onDisplay + "'" + xdotool +
                            "' search --name '^Tile Town$' windowfocus --sync key Escape "
                            "> /dev/null 2>&1";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  // Pressed again until the run ends: a press during the scene's opening is not a quit.
  while (!fs::exists(code) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    if (!fs::exists(code)) (void)std::system(press.c_str());
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the code's line is written
  const std::string output = ReadFile(dir.path() / "out.txt");
  ASSERT_TRUE(fs::exists(code)) << "the back key did not end the run\n" << output;
  EXPECT_EQ(ReadFile(code), "0\n") << output;
  EXPECT_NE(output.find("QuitApp"), std::string::npos) << output;
  EXPECT_NE(output.find("scene GameScene"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(dir.path() / "data" / "prefs.json")) << output;
}

}  // namespace
