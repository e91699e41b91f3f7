// The task board, its rows, the gift box, the reward popup and the
// not-enough-gold popup in the real home scene and data set.
#include <gtest/gtest.h>

#include <set>

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/icon_burst.h"
#include "core/ui/res_fly.h"
#include "home/testing/home_fixture.h"
#include "host/game_object.h"
#include "makeover/ui_gift.h"
#include "makeover/ui_task_board.h"
#include "makeover/ui_task_no_res.h"
#include "makeover/ui_task_reward.h"
#include "puzzle/puzzle_components.h"
#include "puzzle/ui_game.h"

namespace {

constexpr const char* kStory = "Player0101";

class TaskBoardRun : public home_testing::HomeRun {
 protected:
  // The free button opens the pre-level popup of the puzzle library.
  TaskBoardRun() { RegisterPuzzleComponents(); }
  // The home with both board guides done (the guide cases set their own).
  void EnterHomeGuided(bool mainDone = true, bool secondDone = true) {
    auto& gm = GameManager::Instance();
    if (mainDone) gm.SaveGuide(EnumGuidePoint::Guide_MainTask);
    if (secondDone) gm.SaveGuide(EnumGuidePoint::Guide_SecondTask);
    ASSERT_TRUE(EnterHome());
  }
  UITaskBoard* OpenBoard() {
    scene->OnClickTask();
    engine().Step();
    return UITaskBoard::Instance.get();
  }
  static TaskItem* Row(UITaskBoard* board, const std::string& key) {
    auto found = board->AllTaskItemDic.find(key);
    return found == board->AllTaskItemDic.end() ? nullptr : found->second.get();
  }
  static void SetGold(int gold) {
    auto& data = PlayerData::Instance();
    if (gold > data.GetGoldNumber())
      data.AddGold(gold - data.GetGoldNumber(), "", false);
    else
      data.CostGold(data.GetGoldNumber() - gold, "test");
  }
};

TEST_F(TaskBoardRun, TheBoardListsTheLowestOpenGroupOfTheStory) {
  EnterHomeGuided();
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->gameObject()->activeSelf());
  ASSERT_EQ(board->AllTaskItemDic.size(), 1u);
  auto* row = Row(board, "0101001");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Number, 0);
  EXPECT_EQ(row->CurrentTaskType, EnumTaskType::CleanFace);
  EXPECT_EQ(row->Text_Info()->text(), "Wipe the mud off your face");
  // A free task: "@2013" instead of a number, without the gold icon.
  EXPECT_EQ(row->TextNumber()->text(), "Free");
  EXPECT_FALSE(row->Button_Task()->gameObject()->Find("ResImage")->activeSelf());
  EXPECT_FALSE(board->ccTaskItem()->activeSelf());  // the template row stays hidden
  EXPECT_EQ(board->ccTaskTarget_Text()->text(), "0%");

  // Once the first two are recorded, the group of the third follows in table order.
  auto& data = PlayerData::Instance();
  SetGold(1000);
  data.SetFinishTask(kStory, "0101001", "");
  data.SetFinishTask(kStory, "0101002", "");
  data.SetFinishTask(kStory, "0101003", "");
  std::vector<std::string> keys;
  for (const auto& t : UITaskBoard::GetCurrentTaskGroup()) keys.push_back(t->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"0101004", "0101005"}));
  // The task on show is listed with its group, which does not move on.
  GameManager::Instance().CurrentShowTaskId = "0101003";
  keys.clear();
  for (const auto& t : UITaskBoard::GetCurrentTaskGroup()) keys.push_back(t->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"0101003"}));
}

TEST_F(TaskBoardRun, TheListSizeFollowsTheRowCount) {
  EnterHomeGuided();
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  auto* list = board->ccTaskGroupTransform();
  const float x = list->localPosition().x;
  struct Case {
    int rows;
    bool build;
    float startY, height, y;
  };
  const Case cases[] = {
      {1, true, -250, 500, -250},  {2, true, -250, 500, -250},  {3, true, -250, 500, -250},
      {4, true, -250, 650, -325},  {3, false, -325, 500, -250}, {2, false, -250, 500, -250},
      {5, false, -400, 800, -325},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    list->SetLocalPosition({x, c.startY, 0});
    board->LayOut(c.rows, c.build);
    EXPECT_FLOAT_EQ(list->sizeDelta().x, 560);
    EXPECT_FLOAT_EQ(list->sizeDelta().y, c.height);
    EXPECT_FLOAT_EQ(list->localPosition().y, c.y);
  }
}

TEST_F(TaskBoardRun, TheScoreBarShowsThePointsNotYetRewarded) {
  EnterHomeGuided();
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  engine().RunFor(0.2f);
  struct Case {
    int score;
    const char* label;
    float fill;
    bool gift;
  };
  const Case cases[] = {{0, "0%", 0, false},
                        {99, "99%", 0.99f, false},
                        {100, "100%", 1, true},
                        {250, "100%", 1, true}};
  auto& data = PlayerData::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    data.AddTaskScore(c.score - (data.GetTaskScore() - data.RewardGetScore()));
    board->UpdateFillAmount(0.5f, 0.5f);
    EXPECT_EQ(board->ccTaskTarget_Text()->text(), c.label);
    engine().RunFor(0.4f);
    EXPECT_EQ(UIGift::Instance.get(), nullptr);
    engine().RunFor(0.7f);
    EXPECT_NEAR(board->ccCharge_Image()->fillAmount(), c.fill, 1e-4);
    engine().RunFor(0.2f);
    EXPECT_EQ(UIGift::Instance.get() != nullptr, c.gift);
    if (auto* gift = UIGift::Instance.get()) host::GameObject::DestroyImmediate(gift->gameObject());
  }
}

TEST_F(TaskBoardRun, AFreeTaskClosesTheBoardAndStartsOnTheFollowingFrames) {
  EnterHomeGuided();
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  engine().Step();
  auto* row = Row(board, "0101001");
  ASSERT_NE(row, nullptr);
  row->Button_Task()->Press();
  EXPECT_EQ(scene->IsInTask, "0101001");
  EXPECT_EQ(scene->CurrentTaskId, "0101001");
  EXPECT_EQ(GameManager::Instance().CurrentShowTaskId, "0101001");
  // Every button of the board is off from the first tap.
  EXPECT_FALSE(row->Button_Task()->interactable());
  EXPECT_FALSE(board->ccButtonClose_Button()->interactable());
  // The task starts at the tap (a quit from here on reports its end).
  EXPECT_EQ(app->Named("zq_start_task").size(), 1u);
  row->Button_Task()->Press();
  engine().Step();
  EXPECT_FALSE(row->Button_Task()->gameObject()->activeSelf());
  engine().Step();
  EXPECT_EQ(app->Named("zq_start_task").size(), 1u);
  engine().RunFor(0.6f);
  EXPECT_FALSE(board->gameObject()->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI.Any());
  // Nothing to pay, nothing flies.
  EXPECT_TRUE(scene->ccPlayerResFlyPointTransform()
                  ->gameObject()
                  ->GetComponentsInChildren<ResFly>()
                  .empty());
}

TEST_F(TaskBoardRun, APaidTaskShowsItsCostLeavingTheGoldCounter) {
  auto& data = PlayerData::Instance();
  auto& gm = GameManager::Instance();
  EnterHomeGuided();
  data.SetFinishTask(kStory, "0101001", "");
  const struct {
    int gold;
    bool starts;
  } cases[] = {{100, true}, {99, false}, {500, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    SetGold(c.gold);
    scene->UpdateRes(0);
    auto* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    engine().Step();
    auto* row = Row(board, "0101002");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Number, 100);
    EXPECT_EQ(row->TextNumber()->text(), "100");
    row->Button_Task()->Press();
    if (!c.starts) {
      // The board hides at once; the not-enough-gold popup takes over and
      // gives the rows their taps back.
      EXPECT_FALSE(board->gameObject()->activeSelf());
      auto* popup = UITaskNoRes::Instance.get();
      ASSERT_NE(popup, nullptr);
      EXPECT_TRUE(popup->gameObject()->activeSelf());
      EXPECT_TRUE(row->Button_Task()->interactable());
      ASSERT_EQ(app->Named("zq_end_task").size(), 1u);
      EXPECT_EQ(app->Named("zq_end_task")[0].Text("result"), "fail");
      EXPECT_TRUE(scene->IsInTask.empty());
      EXPECT_TRUE(gm.CurrentShowTaskId.empty());
      EXPECT_TRUE(gm.InOpenUI.IsOpen(popup));
      EXPECT_FALSE(gm.InOpenUI.IsOpen(board));
      popup->OnClickClose();
      engine().RunFor(0.6f);
      EXPECT_FALSE(popup->gameObject()->activeSelf());
      EXPECT_FALSE(gm.InOpenUI.Any());
      continue;
    }
    EXPECT_EQ(scene->IsInTask, "0101002");
    // 15 coins fly from the gold counter to the row's button.
    const auto* space = scene->ccMoneyIconFly()->transform().parent();
    const auto end = IconBurst::PointIn(*space, row->Button_Task()->transform());
    std::set<const ResFly*> flights;
    for (int frame = 0; frame < 48; ++frame) {
      engine().Step();
      for (auto* fly : space->gameObject()->GetComponentsInChildren<ResFly>()) {
        if (!flights.insert(fly).second) continue;
        EXPECT_NEAR(fly->EndPoint.x, end.x - 40, 0.01f);
        EXPECT_NEAR(fly->EndPoint.y, end.y, 0.01f);
        EXPECT_FALSE(fly->HasEffect);
      }
    }
    EXPECT_EQ(flights.size(), static_cast<std::size_t>(TaskItem::kFlyCount));
    engine().RunFor(0.4f);
    // The counter shows the cost spent; the save data keeps it until the
    // task is recorded.
    EXPECT_EQ(scene->ccMoneyNumber_Text()->text(), std::to_string(c.gold - 100));
    EXPECT_EQ(data.GetGoldNumber(), c.gold);
    EXPECT_TRUE(board->gameObject()->activeSelf());
    EXPECT_EQ(app->Named("zq_start_task").size(), 1u);  // sent at the tap
    engine().RunFor(0.8f);
    EXPECT_EQ(app->Named("zq_start_task").size(), 1u);
    engine().RunFor(0.6f);
    EXPECT_FALSE(board->gameObject()->activeSelf());
    // The task is left unrecorded; the next case starts it anew.
    app->events.clear();
    scene->IsInTask.clear();
    gm.CurrentShowTaskId.clear();
    board->AllTaskItemDic.clear();
  }
}

TEST_F(TaskBoardRun, TheFreeButtonOpensThePreLevelPopupForTheLevel) {
  EnterHomeGuided();
  PlayerData::Instance().SetFinishTask(kStory, "0101001", "");
  SetGold(0);
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  engine().Step();
  Row(board, "0101002")->Button_Task()->Press();
  auto* popup = UITaskNoRes::Instance.get();
  ASSERT_NE(popup, nullptr);
  engine().Step();
  popup->ccButtonFree_Button()->Press();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(popup->ccButtonFree_Button()->interactable());
  auto* game = UIGame::Instance.get();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->gameObject()->activeSelf());
  EXPECT_FALSE(game->IsGame);
  EXPECT_EQ(game->InType, "taskNoMoney");
  EXPECT_FALSE(GameManager::Instance().InOpenUI.IsOpen(popup));
  // Shown again, it is the same popup with its buttons back.
  popup->UIAppear();
  EXPECT_EQ(UITaskNoRes::Create(), popup);
  EXPECT_TRUE(popup->ccButtonFree_Button()->interactable());
}

TEST_F(TaskBoardRun, ARecordedTaskPlaysItsFinishAndTheNextGroupComesIn) {
  EnterHomeGuided();
  auto& data = PlayerData::Instance();
  data.SetFinishTask(kStory, "0101001", "");
  auto& gm = GameManager::Instance();
  gm.CurrentShowTaskId = "0101001";
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  auto* row = Row(board, "0101001");
  ASSERT_NE(row, nullptr);
  host::Handle<host::GameObject> rowObject(row->gameObject());
  EXPECT_FALSE(row->Button_Task()->gameObject()->activeSelf());
  EXPECT_FALSE(board->ccButtonClose_Button()->interactable());
  EXPECT_EQ(board->ccTaskTarget_Text()->text(), "10%");
  engine().RunFor(1.1f);
  EXPECT_TRUE(row->Obj_Finish()->activeSelf());
  engine().RunFor(2.0f);
  // 3 s: the row has gone and the next group's row scales in.
  EXPECT_FALSE(rowObject);
  EXPECT_TRUE(gm.CurrentShowTaskId.empty());
  ASSERT_NE(Row(board, "0101002"), nullptr);
  EXPECT_EQ(board->AllTaskItemDic.size(), 1u);
  EXPECT_FALSE(board->ccButtonClose_Button()->interactable());
  engine().RunFor(1.0f);
  EXPECT_TRUE(board->ccButtonClose_Button()->interactable());
  EXPECT_FLOAT_EQ(Row(board, "0101002")->transform().localScale().x, 1);
  EXPECT_TRUE(Row(board, "0101002")->Button_Task()->interactable());
}

TEST_F(TaskBoardRun, TheSecondTaskGuideLiftsTheFirstRowAboveTheMask) {
  EnterHomeGuided(true, false);
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  auto* row = Row(board, "0101001");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->Button_Task()->interactable());  // waits for the highlight
  engine().RunFor(0.7f);
  EXPECT_TRUE(row->Button_Task()->interactable());
  EXPECT_TRUE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_EQ(row->gameObject()->parent(), scene->ccGuideMaskPoint());
  EXPECT_TRUE(scene->ccPoint2()->activeSelf());
  ASSERT_TRUE(board->TempObj);
  EXPECT_EQ(board->TempObj->parent(), board->ccTaskGroup());
  EXPECT_EQ(board->TempObj->siblingIndex(), 0);
  // The tap puts the row back in the list's first place.
  row->Button_Task()->Press();
  engine().Step();
  EXPECT_FALSE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_FALSE(scene->ccPoint2()->activeSelf());
  EXPECT_EQ(row->gameObject()->parent(), board->ccTaskGroup());
  EXPECT_FALSE(board->TempObj);
  EXPECT_EQ(scene->IsInTask, "0101001");
}

// A task taken before the first task's guide highlight has come up (it comes
// 0.5 s after the board opens): the highlight no longer shows, so no mask
// is left over the task's story.
TEST_F(TaskBoardRun, ATaskTakenBeforeTheGuideHighlightLeavesNoMask) {
  EnterHomeGuided(false, false);
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  auto* row = Row(board, "0101001");
  ASSERT_NE(row, nullptr);
  engine().RunFor(0.2f);
  row->Button_Task()->Press();
  EXPECT_EQ(scene->IsInTask, "0101001");
  engine().RunFor(1.0f);
  EXPECT_FALSE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_FALSE(scene->ccPoint2()->activeSelf());
  EXPECT_EQ(row->gameObject()->parent(), board->ccTaskGroup());
}

// The board closed before the second task's guide highlight has come up
// (0.6 s after it opens): no row is lifted over the mask of a closing board,
// where its tap would show a cost that is never paid.
TEST_F(TaskBoardRun, ABoardClosedBeforeTheGuideHighlightLiftsNoRow) {
  EnterHomeGuided(true, false);
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  auto* row = Row(board, "0101001");
  ASSERT_NE(row, nullptr);
  engine().RunFor(0.2f);
  ASSERT_TRUE(board->ccButtonClose_Button()->interactable());
  board->ccButtonClose_Button()->Press();
  engine().RunFor(1.5f);
  EXPECT_FALSE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_FALSE(scene->ccPoint2()->activeSelf());
  EXPECT_NE(row->gameObject()->parent(), scene->ccGuideMaskPoint());
}

TEST_F(TaskBoardRun, AGiftPaysOncePerHundredPoints) {
  EnterHomeGuided();
  auto& data = PlayerData::Instance();
  data.AddTaskScore(250);
  const int gold = data.GetGoldNumber();
  const int crystals = data.GetCrystalNumber();
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  engine().RunFor(0.1f);
  auto* gift = UIGift::Instance.get();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->transform().parent(), scene->ccUIFrontTransform());
  // Taps do nothing during the box's first second.
  EXPECT_FALSE(gift->ccButton()->activeSelf());
  gift->ccGiftIcon_Button()->Press();
  EXPECT_EQ(UITaskReward::Instance.get(), nullptr);
  engine().RunFor(1.0f);
  EXPECT_TRUE(gift->ccButton()->activeSelf());
  host::Handle<UIGift> box(gift);
  gift->ccButton_Button()->Press();
  engine().Step();
  EXPECT_FALSE(box);
  auto* reward = UITaskReward::Instance.get();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->gameObject()->activeSelf());
  EXPECT_EQ(reward->ccMoneyNumber_Text()->text(), "+500");
  EXPECT_EQ(reward->ccDrillNumber_Text()->text(), "+30");

  reward->ccButtonClose_Button()->Press();
  EXPECT_FALSE(reward->ccButtonClose()->activeSelf());  // no second claim
  EXPECT_EQ(data.GetGoldNumber(), gold + 500);
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 30);
  EXPECT_EQ(data.RewardGetScore(), 100);
  auto coins = app->Named("zq_get_coins");
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_EQ(coins[0].Text("coin_type"), "drill");
  EXPECT_EQ(coins[1].Text("coin_type"), "money");
  EXPECT_EQ(coins[1].Text("method"), "taskGift");
  EXPECT_FLOAT_EQ(board->ccCharge_Image()->fillAmount(), 0);
  // 150 points are left: the bar fills again and the next box opens.
  engine().RunFor(1.1f);
  EXPECT_NEAR(board->ccCharge_Image()->fillAmount(), 1, 1e-4);
  ASSERT_NE(UIGift::Instance.get(), nullptr);
  engine().RunFor(1.5f);
  EXPECT_EQ(scene->ccMoneyNumber_Text()->text(), std::to_string(gold + 500));
  engine().RunFor(0.5f);
  EXPECT_FALSE(reward->gameObject()->activeSelf());

  UIGift::Instance->ccButton_Button()->Press();
  engine().Step();
  reward->ccButtonClose_Button()->Press();
  EXPECT_EQ(data.RewardGetScore(), 200);
  engine().RunFor(1.1f);
  EXPECT_EQ(board->ccTaskTarget_Text()->text(), "50%");
  EXPECT_NEAR(board->ccCharge_Image()->fillAmount(), 0.5f, 1e-4);
  EXPECT_EQ(UIGift::Instance.get(), nullptr);
  // A claim with no reward due pays nothing and still closes the popup.
  engine().RunFor(2.5f);
  reward->UIAppear();
  reward->ccButtonClose_Button()->Press();
  EXPECT_EQ(data.RewardGetScore(), 200);
  engine().RunFor(0.6f);
  EXPECT_FALSE(reward->gameObject()->activeSelf());
}

// The next gift tapped before the last claim's popup has closed: its popup
// stays up until it is claimed, and the second reward is paid.
TEST_F(TaskBoardRun, TheNextGiftTappedEarlyStaysOpenUntilItIsClaimed) {
  EnterHomeGuided();
  auto& data = PlayerData::Instance();
  data.AddTaskScore(250);
  auto* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  engine().RunFor(1.1f);
  ASSERT_NE(UIGift::Instance.get(), nullptr);
  UIGift::Instance->ccButton_Button()->Press();
  engine().Step();
  auto* reward = UITaskReward::Instance.get();
  ASSERT_NE(reward, nullptr);
  reward->ccButtonClose_Button()->Press();
  ASSERT_EQ(data.RewardGetScore(), 100);
  engine().RunFor(2.1f);
  ASSERT_NE(UIGift::Instance.get(), nullptr);
  ASSERT_TRUE(UIGift::Instance->ccButton()->activeSelf());
  UIGift::Instance->ccButton_Button()->Press();
  engine().Step();
  EXPECT_TRUE(reward->gameObject()->activeSelf());
  // Past the first claim's close (2.5 s) and its hide (3.0 s).
  engine().RunFor(3);
  EXPECT_TRUE(reward->gameObject()->activeSelf());
  EXPECT_TRUE(reward->ccButtonClose()->activeSelf());
  EXPECT_TRUE(GameManager::Instance().InOpenUI.IsOpen(reward));
  reward->ccButtonClose_Button()->Press();
  EXPECT_EQ(data.RewardGetScore(), 200);
  engine().RunFor(3.1f);
  EXPECT_FALSE(reward->gameObject()->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI.IsOpen(reward));
}

TEST(TaskReward, TheRewardTextIsGoldThenCrystals) {
  const std::pair<const char*, std::optional<std::pair<int, int>>> cases[] = {
      {"500,30", std::make_pair(500, 30)},
      {"200,5", std::make_pair(200, 5)},
      {"0,0", std::make_pair(0, 0)},
      {"500", std::nullopt},
      {"500,", std::nullopt},
      {"a,5", std::nullopt},
      {"5,3,1", std::nullopt},
      {"-5,3", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(UITaskReward::ParseReward(text), expected);
  }
}

}  // namespace
