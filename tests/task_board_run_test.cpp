// Whole headless runs of the home's task screens: the task board opened from
// the task button and a free task started from it, a task the gold does not
// cover leading through the not-enough-gold popup to the pre-level popup,
// and a gift box paid out through the reward popup.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;

// The home, straight from the start-up scene, past its opening story.
constexpr const char* kAtHome =
    "wait 1\n"
    "expect-scene StoreScene\n";

class TaskBoardGameRun : public tests::ScriptedRun {
 protected:
  void Save(nlohmann::json prefs) {
    prefs["StoryIdv1"] = "Player0101,1";
    Prefs(std::move(prefs));
  }
  tests::GameResult Play() { return Run("--start-scene StoreScene --events events.txt --seed 7"); }
};

TEST_F(TaskBoardGameRun, TheBoardListsTheFirstTaskAndAFreeTaskStarts) {
  Save(nlohmann::json::object());
  Script(std::string(kAtHome) +
         "tap TaskButton\n"
         "wait 1\n"
         "expect-active UITaskBoard\n"
         "expect-text TaskTarget 0%\n"
         "expect-text TaskGroup/TaskItem/TextDes \"Wipe the mud off your face\"\n"
         "expect-text TaskGroup/TaskItem/Button/CostNumber Free\n"
         "screenshot board.png\n"
         "tap TaskGroup/TaskItem/Button\n"
         "wait 0.2\n"
         "expect-event zq_start_task\n"
         "wait 1\n"
         "screenshot action.png\n");
  auto run = Play();
  ASSERT_EQ(run.code, 0) << run.output;
  auto board = Shot("board.png");
  ASSERT_TRUE(board);
  // The board's cream frame fills the middle of the screen, its row's
  // green cost button sits on the right of the list.
  EXPECT_GT(tests::CountNear(*board, 100, 300, 620, 1100, Rgb{0xff, 0xf6, 0xe0}, 12), 60000);
  EXPECT_GT(tests::CountNear(*board, 420, 380, 640, 700, Rgb{0x43, 0xa0, 0x47}, 30), 3000);
  auto action = Shot("action.png");
  ASSERT_TRUE(action);
  // The board has gone: no cream frame left over the room.
  EXPECT_LT(tests::CountNear(*action, 100, 300, 620, 1100, Rgb{0xff, 0xf6, 0xe0}, 12), 20000);
}

// A quit right after a paid task's tap, before the board has handed it over,
// reports the task incomplete after its start, timed from the tap.
TEST_F(TaskBoardGameRun, AQuitJustAfterAPaidTasksTapReportsItFromItsStart) {
  Save({{"GoldNumberv1", 500}, {"FinishTaskPlayer0101v1", "0101001"}});
  Script(std::string(kAtHome) +
         "tap TaskButton\n"
         "wait 1\n"
         "expect-text TaskGroup/TaskItem/Button/CostNumber 100\n"
         "tap TaskGroup/TaskItem/Button\n"
         "wait 0.5\n"
         "quit\n");
  auto run = Run("--start-scene StoreScene --events events.txt --seed 7 --clock 1800000000");
  ASSERT_EQ(run.code, 0) << run.output;
  std::vector<std::string> order;
  for (auto& e : Events("analytics"))
    if (e["name"] == "zq_start_task" || e["name"] == "zq_end_task") order.push_back(e["name"]);
  EXPECT_EQ(order, (std::vector<std::string>{"zq_start_task", "zq_end_task"}));
  auto end = Events("analytics", "zq_end_task");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["params"]["result"], "incomplete");
  EXPECT_EQ(end[0]["params"]["play_task"], 101002);  // typed back as a number
  EXPECT_LE(end[0]["params"]["duration"].get<int>(), 1);
}

TEST_F(TaskBoardGameRun, ATaskBeyondTheGoldLeadsToALevel) {
  Save({{"GoldNumberv1", 50}, {"FinishTaskPlayer0101v1", "0101001"}});
  Script(std::string(kAtHome) +
         "tap TaskButton\n"
         "wait 1\n"
         "expect-text TaskGroup/TaskItem/Button/CostNumber 100\n"
         "tap TaskGroup/TaskItem/Button\n"
         "wait 1\n"
         "expect-active UITaskNoRes\n"
         "expect-event zq_end_task result=fail\n"
         "screenshot nogold.png\n"
         "tap ButtonFree\n"
         "wait 1\n"
         "expect-active UIGame\n"
         "expect-pref GoldNumberv1 50\n");
  auto run = Play();
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("nogold.png");
  ASSERT_TRUE(shot);
  // The big gold coin of the message.
  EXPECT_GT(tests::CountNear(*shot, 260, 420, 460, 620, Rgb{0xff, 0xc1, 0x07}, 60), 3000);
}

TEST_F(TaskBoardGameRun, AFullBarOpensTheGiftAndTheClaimPaysIt) {
  Save({{"TaskScorev1", 130}, {"GoldNumberv1", 200}, {"CrystalNumberv1", 50}});
  Script(std::string(kAtHome) +
         "tap TaskButton\n"
         "wait 1.5\n"
         "expect-text TaskTarget 100%\n"
         "expect-active UIGift\n"
         "screenshot gift.png\n"
         "tap GiftIcon\n"
         "wait 1\n"
         "expect-active UITaskReward\n"
         "expect-text UITaskReward/Frame/ResPoint/ImageMoney/MoneyNumber +500\n"
         "screenshot reward.png\n"
         "tap UITaskReward/Frame/Button/ButtonClose\n"
         "wait 1\n"
         "expect-pref GetScorev1 100\n"
         "expect-pref GoldNumberv1 700\n"
         "expect-pref CrystalNumberv1 80\n"
         "expect-event zq_get_coins coin_type=money method=taskGift\n"
         "wait 3\n"
         "expect-text TaskTarget 30%\n"
         "expect-text PlayerRes/PlayerResMoney/MoneyNumber 700\n");
  auto run = Play();
  ASSERT_EQ(run.code, 0) << run.output;
  auto gift = Shot("gift.png");
  ASSERT_TRUE(gift);
  // The red box with its yellow ribbon in the middle of the screen.
  EXPECT_GT(tests::CountNear(*gift, 200, 350, 520, 750, Rgb{0xe5, 0x39, 0x35}, 30), 10000);
  auto reward = Shot("reward.png");
  ASSERT_TRUE(reward);
  EXPECT_GT(tests::CountNear(*reward, 100, 300, 620, 1000, Rgb{0xff, 0xf6, 0xe0}, 12), 40000);
}

}  // namespace
