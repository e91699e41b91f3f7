// Whole headless runs against tools/promo_server.py on 127.0.0.1: the first
// run fetches every site's ad, shows the home's card and, opened by the
// script, the video ad playing its clip; the next runs show the two splash
// forms the server hands out in turn.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;

constexpr Rgb kCardOrange{0xfb, 0x8c, 0x00};
constexpr Rgb kSplashBlue{0x1e, 0x88, 0xe5};
constexpr Rgb kSplashPurple{0x8e, 0x24, 0xaa};
constexpr Rgb kClipField{0x00, 0x89, 0x7b};

// The server as a child process, stopped with the test.
class PromoServerProcess {
 public:
  explicit PromoServerProcess(const std::filesystem::path& folder) {
    const std::string script = std::string(GAME_ASSETS_DIR) + "/../tools/promo_server.py";
    const std::string portFile = (folder / "port.txt").string();
    log_ = folder / "server-log.txt";
    pid_ = fork();
    if (pid_ == 0) {
      const std::string out = (folder / "server-output.txt").string();
      if (freopen(out.c_str(), "w", stdout) == nullptr) _exit(126);
      execlp("python3", "python3", script.c_str(), "--port", "0", "--port-file", portFile.c_str(),
             "--log", log_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(portFile);
      if (in >> port_) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~PromoServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  PromoServerProcess(const PromoServerProcess&) = delete;
  PromoServerProcess& operator=(const PromoServerProcess&) = delete;

  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The requests it answered, one JSON object each.
  std::vector<nlohmann::json> Requests() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::size_t Count(const std::string& path, long long siteId = -1) const {
    std::size_t n = 0;
    for (const auto& r : Requests())
      if (r["path"] == path && (siteId < 0 || r["siteId"] == siteId)) ++n;
    return n;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path log_;
};

class PromoServerRun : public tests::ScriptedRun {
 protected:
  tests::GameResult RunWithServer(const PromoServerProcess& server) {
    return Run("--app-tag en_gp", "env TILETOWN_MOREGAME_SERVER=" + server.Url());
  }
  tests::GameResult Run(const std::string& args, const std::string& prefix) {
    return tests::RunGame(dir_.path(), "--headless --data-dir data --script script.txt " + args,
                          prefix);
  }
};

TEST_F(PromoServerRun, TheCardTheVideoAndBothSplashesComeFromTheServer) {
  PromoServerProcess server(dir_.path());
  ASSERT_GT(server.port(), 0) << "the server did not start";
  Prefs();

  // The first run: every site's ad and files arrive; the card shows in the
  // home and the video ad plays its clip.
  Script(
      "wait-network 30\n"
      "wait 10\n"
      "wait-network 30\n"
      "expect-scene StoreScene\n"
      "wait 6\n"
      "expect-active MoreGameMovePoint/MoreGame\n"
      "expect-text MoreGame/Title \"Puzzle Pets\"\n"
      "screenshot card.png\n"
      "open-popup MoreGameViewVideo\n"
      "wait 1.5\n"
      "expect-active MoreGameVideoTemplate\n"
      "screenshot video.png\n"
      "wait-network 10\n");
  auto first = RunWithServer(server);
  ASSERT_EQ(first.code, 0) << first.output;
  auto card = Shot("card.png");
  ASSERT_TRUE(card);
  EXPECT_GT(tests::CountNear(*card, 400, 260, 720, 480, kCardOrange, 12), 4000);
  auto video = Shot("video.png");
  ASSERT_TRUE(video);
  // The clip's teal field fills the width of the frame.
  EXPECT_GT(tests::CountNear(*video, 0, 0, 720, 1280, kClipField, 12), 100000);
  EXPECT_EQ(server.Count("/api/sdk/v5/appLaunch"), 1u);
  // The two video ads share the clip's cache file.
  EXPECT_GE(server.Count("/files/clip.mp4"), 1u);
  EXPECT_GE(server.Count("/api/sdk/v5/display", 101), 1u);  // the card
  EXPECT_EQ(server.Count("/api/sdk/v5/display", 103), 1u);  // the video

  // The second run shows the full-screen splash stored by the first.
  Script(
      "wait 0.5\n"
      "expect-active MoreGameSplashTemplate/__RectMask__/VideoPlayer\n"
      "expect-text MoreGameSplashTemplate/TipsFrame/Tips \"Skip 5s\"\n"
      "screenshot splash_full.png\n"
      "wait-network 30\n"
      "wait 8\n"
      "wait-network 30\n");
  auto second = RunWithServer(server);
  ASSERT_EQ(second.code, 0) << second.output << Read("server-output.txt");
  auto full = Shot("splash_full.png");
  ASSERT_TRUE(full);
  EXPECT_GT(tests::CountNear(*full, 0, 0, 720, 1280, kSplashBlue, 12), 720 * 1280 / 3);

  // The third shows the half-screen form, fetched by the second.
  Script(
      "wait 0.5\n"
      "expect-active MoreGameSplashTemplate2\n"
      "screenshot splash_half.png\n");
  auto third = RunWithServer(server);
  ASSERT_EQ(third.code, 0) << third.output;
  auto half = Shot("splash_half.png");
  ASSERT_TRUE(half);
  EXPECT_GT(tests::CountNear(*half, 0, 0, 720, 1280, kSplashPurple, 12), 50000);
  EXPECT_EQ(server.Count("/api/sdk/v5/display", 102), 2u);  // one splash a run
}

}  // namespace
