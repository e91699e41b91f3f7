// The whole game played from a fresh save by the player bot (play-game), to
// the end of the shipped content: every level won, every task recorded, the
// story seen to its end. Once per channel with tables of its own, in the
// default channel, in Chinese, and once killed at ten seeded moments and
// restarted from its save each time. The bot checks at every step that no
// counter goes negative, the HUD shows the save, no popup stays marked open
// at rest and no error is logged; it fails the run when nothing moves on.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "tests/level_tiles.h"
#include "tests/scripted_run.h"

namespace {

// Game time enough for the whole content several times over; the bot stops
// at its end.
constexpr const char* kPlayScript = "play-game 20000\n";
constexpr const char* kRunArgs =
    "--headless --data-dir data --script script.txt --events events.txt --seed 7 --clock "
    "1800000000";

struct Channel {
  const char* name;
  const char* appTag;  // "" for the default channel
  const char* prefix;  // before the program on the shell line
  friend void PrintTo(const Channel& c, std::ostream* os) { *os << c.name; }
};

const Channel kChannels[] = {
    {"default", "", ""},          {"cn_mi", "cn_mi", ""},
    {"cn_mmy", "cn_mmy", ""},     {"cn_233", "cn_233", ""},
    {"cn_vivo", "cn_vivo", ""},   {"cn_oppo", "cn_oppo", ""},
    {"cn_mao", "cn_mao", ""},     {"cn_hykb", "cn_hykb", ""},
    {"cn_4399", "cn_4399", ""},   {"cn_vqmmy", "cn_vqmmy", ""},
    {"cn_vq233", "cn_vq233", ""}, {"chinese", "", "env -u LC_ALL -u LC_MESSAGES LANG=zh_CN.UTF-8"},
};

class WholeGame : public tests::ScriptedRun {
 protected:
  tests::GameResult Play(const std::string& appTag, const std::string& prefix = {}) {
    Script(kPlayScript);
    std::string args = kRunArgs;
    if (!appTag.empty()) args += " --app-tag " + appTag;
    return tests::RunGameQuiet(dir_.path(), args, prefix);
  }
  // The run reached the end: its game time (-1 when it did not) and how
  // often the home was checked at rest.
  static std::pair<int, int> End(const std::string& output) {
    std::smatch m;
    static const std::regex end(
        "play-game: every level won, every task recorded, the story seen to its end, after "
        "([0-9]+) s of game time, the home checked at rest ([0-9]+) times");
    if (!std::regex_search(output, m, end)) return {-1, 0};
    return {std::stoi(m[1]), std::stoi(m[2])};
  }
  static void ExpectEverythingDone(const std::string& output) {
    std::smatch m;
    static const std::regex last(
        "play-game: story ([^,]+),1, tasks ([0-9]+) of ([0-9]+), shown level ([0-9]+), gold "
        "([0-9]+), crystals ([0-9]+)\n$");
    ASSERT_TRUE(std::regex_search(output, m, last))
        << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    EXPECT_EQ(m[2], m[3]);
    EXPECT_NE(m[2], "0");
  }
};

class WholeGameChannel : public WholeGame, public ::testing::WithParamInterface<Channel> {};

TEST_P(WholeGameChannel, AFreshSavePlaysToTheEndOfTheContent) {
  const auto& channel = GetParam();
  auto started = std::chrono::steady_clock::now();
  auto run = Play(channel.appTag, channel.prefix);
  auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(run.code, 0) << run.output.substr(run.output.size() > 6000 ? run.output.size() - 6000
                                                                       : 0);
  const auto [gameTime, restChecks] = End(run.output);
  EXPECT_GT(gameTime, 0) << run.output;
  // The checks at rest ran: the run went home between its levels and tasks.
  EXPECT_GT(restChecks, 10);
  ExpectEverythingDone(run.output);
  auto summary = run.output.rfind("play-game: story ");
  std::ostringstream line;
  line << "whole game " << channel.name << ": " << gameTime << " s of game time, " << wall
       << " s of wall time; " << run.output.substr(summary == std::string::npos ? 0 : summary);
  RecordProperty("game_seconds", gameTime);
  std::cout << line.str();
}

INSTANTIATE_TEST_SUITE_P(Channels, WholeGameChannel, ::testing::ValuesIn(kChannels),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten SIGKILLs at seeded moments, each run restarting from the save the last
// one left, then a run to the end: the content is still finished, each task
// was recorded once and its points counted once, and gifts were paid for
// points that were earned.
TEST_F(WholeGame, KilledAtTenMomentsItStillReachesTheEndWithNothingTwice) {
  std::mt19937 seeded(24);
  std::uniform_real_distribution<double> moment(0.3, 2.0);
  for (int kill = 0; kill < 10; ++kill) {
    const double at = moment(seeded);
    auto run = Play("", "timeout -s KILL " + std::to_string(at));
    EXPECT_NE(run.code, 3) << "killed at " << at << " s\n" << run.output;
  }
  auto run = Play("");
  ASSERT_EQ(run.code, 0) << run.output.substr(run.output.size() > 6000 ? run.output.size() - 6000
                                                                       : 0);
  // The killed runs may have played the content to its end already.
  EXPECT_GE(End(run.output).first, 0) << run.output;
  std::cout << "whole game killed ten times: the last run played " << End(run.output).first
            << " s of game time\n";
  ExpectEverythingDone(run.output);

  auto saved = SavedPrefs();
  ASSERT_TRUE(saved.is_object());
  std::set<std::string> recorded;
  int listed = 0;
  for (const auto& [key, value] : saved.items()) {
    if (!key.starts_with("FinishTask") || !value.is_string()) continue;
    std::stringstream ids(value.get<std::string>());
    for (std::string id; std::getline(ids, id, ',');)
      if (!id.empty()) {
        ++listed;
        recorded.insert(id);
      }
  }
  EXPECT_EQ(listed, static_cast<int>(recorded.size())) << "a task recorded twice";
  // The shipped tasks' points, each counted once.
  int points = 0, tasks = 0;
  std::stringstream table(tests::TableText("TaskTemplate"));
  for (std::string row; std::getline(table, row);) {
    std::vector<std::string> cells;
    for (std::size_t at = 0, next; at != std::string::npos;
         at = next == std::string::npos ? next : next + 3) {
      next = row.find("%^%", at);
      cells.push_back(row.substr(at, next == std::string::npos ? std::string::npos : next - at));
    }
    if (cells.size() > 4) {
      points += std::atoi(cells[4].c_str());
      ++tasks;
    }
  }
  EXPECT_EQ(static_cast<int>(recorded.size()), tasks);
  EXPECT_EQ(saved.value("TaskScorev1", -1), points);
  const int gifts = saved.value("GetScorev1", -1);
  EXPECT_GE(gifts, 0);
  EXPECT_LE(gifts, points);
  EXPECT_EQ(gifts % 100, 0);
}

// A screen with nothing to tap: after a minute of game time without a step
// the bot fails, says what the screen shows and leaves a screenshot beside
// the events file.
TEST_F(WholeGame, AScreenWithNothingToTapFailsAfterAMinuteWithAScreenshot) {
  Script("play-game 300\n");
  auto run = tests::RunGameQuiet(dir_.path(), std::string(kRunArgs) + " --start-scene ScreenTest");
  EXPECT_EQ(run.code, 3) << run.output;
  EXPECT_NE(run.output.find("nothing moved on for 60 s of game time"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("the screen: scene ScreenTest"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("play-game: story "), std::string::npos) << run.output;
  EXPECT_TRUE(Shot("play-game-stuck.png"));
}

// The same seed, clock and save give the same run, step for step.
TEST_F(WholeGame, TheSameSeedClockAndSaveGiveTheSameRun) {
  std::string outputs[2];
  for (auto& output : outputs) {
    std::filesystem::remove_all(dir_.path() / "data");
    Script("play-game 400\n");
    auto run = tests::RunGameQuiet(dir_.path(), kRunArgs);
    ASSERT_EQ(run.code, 0) << run.output;
    output = run.output;
  }
  EXPECT_NE(outputs[0].find("play-game: level 1 won"), std::string::npos) << outputs[0];
  EXPECT_EQ(outputs[0], outputs[1]);
}

// No life left and the next one half an hour away: the bot closes the lives
// popup, waits with the clock as a player waits, and plays once a life is back.
TEST_F(WholeGame, WithoutALifeTheBotWaitsForOneAndThenPlays) {
  Prefs({{"LifeCountv1", 0},
         {"LifeTimev1", "1800009000"},
         {"GoldNumberv1", 0},
         {"FinishTaskPlayer0101v1", "0101001"}});
  Script("play-game 200\n");
  auto run = tests::RunGameQuiet(dir_.path(), kRunArgs);
  ASSERT_EQ(run.code, 0) << run.output;
  auto back = run.output.find("play-game: lives 1\n");
  auto won = run.output.find("play-game: level 1 won\n");
  ASSERT_NE(back, std::string::npos) << run.output;
  ASSERT_NE(won, std::string::npos) << run.output;
  EXPECT_LT(back, won);
}

// A level lost on purpose (seven tiles and no triple in the tray), then left
// to the bot: with a video to show it continues the level, without one it
// gives up and plays the level again; either way it wins the level at last
// and counts no life it did not spend.
struct LossCase {
  const char* name;
  const char* ads;
  friend void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }
};

class WholeGameLoss : public WholeGame, public ::testing::WithParamInterface<LossCase> {};

TEST_P(WholeGameLoss, TheBotGetsPastALostLevelAndWinsIt) {
  const std::string fill = tests::FillTrayScript("Level009");
  ASSERT_FALSE(fill.empty());
  Script("wait 2.5\n" + fill + "wait 1\nplay-game 900\n");
  auto run = tests::RunGameQuiet(
      dir_.path(),
      std::string(kRunArgs) + " --start-scene GameScene --level 9 --ads " + GetParam().ads);
  ASSERT_EQ(run.code, 0) << run.output;
  const auto lost = run.output.find("play-game: level 9 lost\n");
  const auto won = run.output.find("play-game: level 9 won\n");
  ASSERT_NE(lost, std::string::npos) << run.output;
  ASSERT_NE(won, std::string::npos) << run.output;
  EXPECT_LT(lost, won);
  const auto saved = SavedPrefs();
  EXPECT_GE(saved.value("ShowLevelv1", 0), 10) << run.output;
  EXPECT_GE(saved.value("LifeCountv1", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, WholeGameLoss,
                         ::testing::Values(LossCase{"video", "available"},
                                           LossCase{"no_video", "unavailable"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
