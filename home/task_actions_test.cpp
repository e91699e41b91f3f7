// The home's task actions on the real home scene and data set: the effect
// sequence's times and changes, the room clean-up with and without its
// effect, the light fix, the two reveals, the zoom, and how a task ends with
// and without its story.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "home/testing/home_fixture.h"
#include "host/anim/animator.h"
#include "host/game_object.h"

namespace {

// SaveTaskId files a task under the player's current story, so this key must match the story the
// fixture starts with.
constexpr const char* kStory = "Player0101";

bool Has(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Runs tasks directly through DoTaskAction on a freshly entered home. Tests move the clock by hand
// and look at the scene between two known times, so their figures depend on the delays in the
// actions and in the task rows.
class TaskActionRun : public home_testing::HomeRun {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test touches a missing
    // scene.
    ASSERT_TRUE(EnterHome());
    auto& data = PlayerData::Instance();
    // Recording a task takes its TaskCost from the gold, so the player needs enough to pay for
    // several.
    data.AddGold(5000, "", false);
    engine().RunFor(0.5f);  // the HUD has slid in
  }
  // The task's row; without keepStory, with no task story.
  static TaskTemplate Row(const std::string& key, bool keepStory = false) {
    auto row = TaskTemplate::Tem(key);
    EXPECT_NE(row, nullptr) << key;
    // The tests edit this copy, which leaves the table's own row as it was. For an unknown key the
    // expectation fails and an empty row stands in, so no null is read.
    TaskTemplate copy = row ? *row : TaskTemplate();
    if (!keepStory) copy.TaskStory.clear();
    return copy;
  }
  // Picks the task as the task board would.
  void Start(const TaskTemplate& tt) {
    scene->IsInTask = tt.key;
    // SaveTaskId reads this id; left empty, the task would run but not be recorded.
    scene->CurrentTaskId = tt.key;
    scene->DoTaskAction(tt.TaskType, tt);
  }
  bool Recorded(const std::string& key) {
    return Has(PlayerData::Instance().GetFinisTasks(kStory), key);
  }
  // The resource bar is in (31.5) or out (331.5).
  float BarY() { return scene->ccPlayerRes()->transform().localPosition().y; }
  // Returned by value, so a test can keep the result as a snapshot and compare it after the doll
  // has changed.
  std::vector<std::string> Worn() { return scene->mCharacter_Player->FinalWearClothesList; }
  std::vector<std::string> Applied() { return scene->mRoom_Player->FinalRoomDecorateList; }
};

// The cases run one after the other in the same scene, so each also shows that the one before left
// zoom, HUD and flags at rest.
TEST_F(TaskActionRun, TheDollActionsChangeAtTheThirdTimeAndEndASecondAfterTheSecond) {
  struct Case {
    const char* task;
    bool zooms;
    const char* item;  // worn before and not after, or the reverse
    bool wornAfter;
  };
  const Case cases[] = {
      {"0101001", true, "DU_Dirtyface01", false},   // CleanFace: 0.2, 0.8, 1.2
      {"0101009", false, "DU_Dirtybody01", false},  // CleanBody
      {"0101010", true, "DU_Eye02", true},          // WashFace puts it on
  };
  auto& data = PlayerData::Instance();
  auto& born = scene->ccCharacterBornPoint()->transform();
  // The doll does not rest at scale 1, so the zoom is checked against this value: twice it while
  // zoomed, exactly it afterwards.
  const float placed = born.localScale().x;  // below 1 in the scene
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    auto tt = Row(c.task);
    // One check serves both directions: an item to be removed must be worn now, an item to be put
    // on must not be.
    ASSERT_EQ(Has(Worn(), c.item), !c.wornAfter);
    const int score = data.GetTaskScore();
    const int gold = data.GetGoldNumber();
    Start(tt);
    // At 0.6 s the half-second zoom is complete and the first time has passed, but the change has
    // not been made yet.
    engine().RunFor(0.6f);
    EXPECT_FLOAT_EQ(BarY(), 331.5f);  // HUD out
    EXPECT_FLOAT_EQ(scene->ccBGPoint()->transform().localScale().x, c.zooms ? 2.0f : 1.0f);
    EXPECT_NEAR(born.localScale().x, c.zooms ? 2 * placed : placed, 1e-4);
    // t1 has made the row's effect in front of the doll.
    EXPECT_NE(NuboUtils::FindGameObjectByNameInAllChildren(
                  scene->mCharacter_Player->Trans_EffectFront, tt.EffectName.substr(7)),
              nullptr);
    EXPECT_EQ(Has(Worn(), c.item), !c.wornAfter);
    engine().RunFor(0.7f);  // 1.3 s: past t3
    EXPECT_EQ(Has(Worn(), c.item), c.wornAfter);
    // The doll has changed but nothing is stored yet; the flag and the missing record show that
    // gap.
    EXPECT_TRUE(scene->NeedSavePlayer);
    EXPECT_FALSE(Recorded(c.task));
    engine().RunFor(0.6f);  // 1.9 s: past t2 + 1 s, the end
    EXPECT_FALSE(scene->NeedSavePlayer);
    EXPECT_TRUE(Recorded(c.task));
    EXPECT_EQ(data.GetTaskScore(), score + tt.TaskScore);
    EXPECT_EQ(data.GetGoldNumber(), gold - tt.TaskCost);
    EXPECT_TRUE(scene->IsInTask.empty());
    // Read from the saved data and not from the doll, which proves that the change was stored.
    auto saved = data.GetCurrentNpcInfo();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Has(saved->WearClothList, c.item), c.wornAfter);
    // The zoom back began at about 1.8 s and takes 0.5 s, so it is finished at 2.5 s.
    engine().RunFor(0.6f);
    EXPECT_FLOAT_EQ(scene->ccBGPoint()->transform().localScale().x, 1);
    // The doll is back at its own size: no giant doll behind the balloon's.
    EXPECT_NEAR(born.localScale().x, placed, 1e-4);
    EXPECT_NEAR(born.localPosition().y, 0, 1e-3);
    EXPECT_FLOAT_EQ(BarY(), 31.5f);  // HUD in
  }
}

TEST_F(TaskActionRun, ChangePlayerDressesTheDollAsTheOtherCharacter) {
  auto tt = Row("0101011");
  ASSERT_TRUE(tt.Player);
  Start(tt);
  // By now the doll has changed; the stored character key is checked later, once the task has
  // ended.
  engine().RunFor(1.5f);
  EXPECT_EQ(scene->mCharacter_Player->NPCKey, tt.Player->key);
  engine().RunFor(1.0f);
  EXPECT_EQ(PlayerData::Instance().GetCurrentNpcKey(), tt.Player->key);
  EXPECT_TRUE(Recorded("0101011"));
}

TEST_F(TaskActionRun, WithAStoryTheChangesWaitForTheStoryEnd) {
  auto tt = Row("0101001", true);
  ASSERT_FALSE(tt.TaskStory.empty());
  Start(tt);
  // The sequence ends at 1.8 s, so the story has been started by now, yet the task must still be
  // unrecorded.
  engine().RunFor(2.0f);
  EXPECT_FALSE(Has(Worn(), "DU_Dirtyface01"));
  EXPECT_TRUE(scene->NeedSavePlayer);
  EXPECT_FALSE(Recorded("0101001"));
  // The story's end stores the doll and records the task.
  scene->StoryEnd();
  EXPECT_FALSE(scene->NeedSavePlayer);
  EXPECT_TRUE(Recorded("0101001"));
}

TEST_F(TaskActionRun, CleanRoomLiftsTheItemsOneAfterTheOtherThenShowsTheFloor) {
  auto tt = Row("0101002");
  ASSERT_TRUE(tt.EffectName.empty());
  for (const auto& item : tt.DecorateList) ASSERT_TRUE(Has(Applied(), item->key)) << item->key;
  // The first image of the first item starts without a pause, so its timing does not depend on the
  // random waits.
  auto* image = scene->mRoom_Player->RoomDecorateTypeDic.at(tt.DecorateList[0]->DecorateType)[0];
  const float y = image->transform().localPosition().y;
  Start(tt);
  // The tween takes 1 s, so at 1.1 s the image must be 100 higher and fully transparent.
  engine().RunFor(1.1f);
  EXPECT_NEAR(image->transform().localPosition().y, y + 100, 0.5f);
  EXPECT_NEAR(image->color().a, 0, 0.01f);
  engine().RunFor(1.5f);  // every image has gone by now: the items are stored removed
  for (const auto& item : tt.DecorateList) EXPECT_FALSE(Has(Applied(), item->key));
  // The saved room already lacks the items although the task is not recorded: without an effect,
  // their removal is stored before the task ends.
  auto room = PlayerData::Instance().GetCurrentRoomInfo();
  ASSERT_TRUE(room);
  for (const auto& item : tt.DecorateList) EXPECT_FALSE(Has(room->RoomDecorateList, item->key));
  EXPECT_FALSE(Recorded("0101002"));
  // After the last item come 2 s and 1.5 s of waiting. The items were gone by 2.6 s, so the end
  // falls at 6.1 s at the latest, before the 6.6 s reached here.
  engine().RunFor(4.0f);
  EXPECT_TRUE(Recorded("0101002"));
  EXPECT_FALSE(scene->NeedSaveRoom);
}

TEST_F(TaskActionRun, CleanRoomWithAnEffectClearsAtOnceAndEndsAfterIt) {
  auto tt = Row("0101002");
  // The row has no effect of its own; giving it one sends CleanRoom down its other branch.
  tt.EffectName = "Effect/floor";
  tt.EffectPos = "0,100,0";
  Start(tt);
  // No engine time has passed since Start, so these checks show that the items go within the call
  // itself.
  for (const auto& item : tt.DecorateList) EXPECT_FALSE(Has(Applied(), item->key));
  EXPECT_TRUE(scene->NeedSaveRoom);
  for (auto* image : scene->mRoom_Player->RoomDecorateTypeDic.at(tt.DecorateList[0]->DecorateType))
    EXPECT_FALSE(image->gameObject()->activeSelf());
  auto* effect = NuboUtils::FindGameObjectByNameInAllChildren(scene->ccUITopLayer(), "floor");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->transform().localPosition().y, 100);
  engine().RunFor(1.0f);
  EXPECT_FALSE(Recorded("0101002"));
  // 1.6 s in all, just past the 1.5 s wait that ends this branch.
  engine().RunFor(0.6f);
  EXPECT_TRUE(Recorded("0101002"));
  EXPECT_FALSE(scene->NeedSaveRoom);
  auto room = PlayerData::Instance().GetCurrentRoomInfo();
  ASSERT_TRUE(room);
  EXPECT_FALSE(Has(room->RoomDecorateList, tt.DecorateList[0]->key));
}

TEST_F(TaskActionRun, CleanWallFadesTheItemOutOfTheRoomAndStoresIt) {
  auto tt = Row("0101007");
  ASSERT_EQ(tt.DecorateList.size(), 1u);
  const std::string stain = tt.DecorateList[0]->key;
  // The wall's stain is shown before the task.
  scene->mRoom_Player->DecorateRoom(*tt.DecorateList[0], true, false);
  // Stored beforehand, so that its absence from the saved room at the end can come from the task
  // alone.
  scene->mRoom_Player->SaveDecorate();
  Start(tt);
  engine().RunFor(1.6f);  // past t3 (1.5)
  EXPECT_FALSE(Has(Applied(), stain));
  // Gone from the room on screen but not yet stored; that waits for the end of the sequence.
  EXPECT_TRUE(scene->NeedSaveRoom);
  engine().RunFor(0.5f);  // past t2 + 1 s (2.0)
  EXPECT_TRUE(Recorded("0101007"));
  EXPECT_FALSE(scene->NeedSaveRoom);
  auto room = PlayerData::Instance().GetCurrentRoomInfo();
  ASSERT_TRUE(room);
  EXPECT_FALSE(Has(room->RoomDecorateList, stain));
}

TEST_F(TaskActionRun, FixRoomMarksTheLightPlayedTwoSecondsLater) {
  auto tt = Row("0101003");
  auto& data = PlayerData::Instance();
  // The 0 marks the light's animation as not yet played; the end of the task turns it into the 1
  // checked below.
  data.SaveRoomSpecialPoint("Light", "UI/Prefabs/Light", 0);
  Start(tt);
  // Just short of the 2 s timer, so neither the record nor the mark may exist yet.
  engine().RunFor(1.9f);
  EXPECT_FALSE(Recorded("0101003"));
  EXPECT_FALSE(data.HasPlayCleanAnim("Light"));
  engine().RunFor(0.2f);
  EXPECT_TRUE(Recorded("0101003"));
  EXPECT_TRUE(data.HasPlayCleanAnim("Light"));
  EXPECT_EQ(data.GetRoomSpecialSave("Light"), "UI/Prefabs/Light,1");
}

TEST_F(TaskActionRun, TheDressRevealShowsTheDefaultOutfitThenTheStoredOne) {
  auto tt = Row("0101014");
  // Taken before the reveal, which puts the doll into another outfit for its first 0.8 s.
  const auto stored = Worn();
  Start(tt);
  // The mask is set before the sequence starts and the caption before its first wait, so both show
  // without a tick.
  EXPECT_TRUE(scene->ccCharacterPointBgMask()->activeSelf());
  EXPECT_TRUE(scene->ccFinish_txt()->activeSelf());
  auto* reveal = scene->ccCharacterPoint()->GetComponent<host::anim::Animator>();
  ASSERT_NE(reveal, nullptr);
  EXPECT_TRUE(reveal->GetCurrentStateInfo().IsName("characterfinsh_in"));
  engine().RunFor(1.0f);
  EXPECT_EQ(Worn(), stored);
  // Between 2.6 s, when the caption goes, and 3.0 s, when the mask goes, so the two steps are told
  // apart.
  engine().RunFor(1.7f);  // 2.7 s: the caption has gone
  EXPECT_FALSE(scene->ccFinish_txt()->activeSelf());
  EXPECT_TRUE(scene->ccCharacterPointBgMask()->activeSelf());
  engine().RunFor(0.5f);  // 3.2 s
  EXPECT_FALSE(scene->ccCharacterPointBgMask()->activeSelf());
  EXPECT_FALSE(Recorded("0101014"));
  // Past the end at 3.8 s, which follows the mask by 0.8 s.
  engine().RunFor(0.9f);  // 4.1 s
  EXPECT_TRUE(Recorded("0101014"));
}

TEST_F(TaskActionRun, TheRoomRevealEndsWithTheSavedRoomAndTheAfterCaption) {
  auto tt = Row("0101006");
  const auto saved = Applied();
  Start(tt);
  EXPECT_TRUE(scene->ccRoomFinish_txt()->activeSelf());
  EXPECT_TRUE(scene->ccBefore3006()->activeSelf());
  EXPECT_FALSE(scene->ccAfter3007()->activeSelf());
  // Still inside the first half-second wait, and long enough for the HUD to have slid out.
  engine().RunFor(0.45f);
  EXPECT_FLOAT_EQ(BarY(), 331.5f);
  // The length of the room's animation is not fixed here, so the clock moves in half-second steps
  // until the caption changes, for 20 s at most. A step can overshoot the change by up to 0.5 s,
  // which still leaves at least 2.5 s before the end.
  for (int i = 0; i < 40 && !scene->ccAfter3007()->activeSelf(); ++i) engine().RunFor(0.5f);
  EXPECT_TRUE(scene->ccAfter3007()->activeSelf());
  EXPECT_FALSE(scene->ccBefore3006()->activeSelf());
  EXPECT_EQ(Applied(), saved);
  // Without a story the reveal ends by itself 3 s later.
  EXPECT_FALSE(Recorded("0101006"));
  // More than the 3 s wait after the caption change, so the task has ended however the polling
  // steps fell.
  engine().RunFor(3.1f);
  EXPECT_TRUE(Recorded("0101006"));
  EXPECT_FALSE(scene->ccRoomFinish_txt()->activeSelf());
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(BarY(), 31.5f);
}

// Covers the two ways in which nothing may happen, a type without an action and a recording with
// no current task, and then a task recorded twice.
TEST_F(TaskActionRun, TasksWithoutAnActionAndRecordingsOutsideATaskChangeNothing) {
  auto& data = PlayerData::Instance();
  const int score = data.GetTaskScore();
  for (auto type : {EnumTaskType::Continue, EnumTaskType::EliminateCount,
                    EnumTaskType::EliminateTypeAndCount}) {
    auto tt = Row("0101001");
    // The row is a real cleaning task and just its type is swapped, so a wrong dispatch would show
    // in the HUD or the record.
    tt.TaskType = type;
    Start(tt);
    // Longer than the 1.8 s this row's own action would need to finish and record itself.
    engine().RunFor(2.5f);
    EXPECT_FLOAT_EQ(BarY(), 31.5f);
    EXPECT_FALSE(Recorded("0101001"));
  }
  scene->CurrentTaskId.clear();
  scene->SaveTaskId("");
  EXPECT_EQ(data.GetTaskScore(), score);
  // A task recorded twice is paid and scored once.
  scene->CurrentTaskId = "0101009";
  const int gold = data.GetGoldNumber();
  scene->SaveTaskId("");
  scene->SaveTaskId("");
  // Two calls, one cost: the gold drops by TaskCost once and the score rises by TaskScore once.
  EXPECT_EQ(data.GetGoldNumber(), gold - Row("0101009").TaskCost);
  EXPECT_EQ(data.GetTaskScore(), score + Row("0101009").TaskScore);
  EXPECT_EQ(scene->CurrentTaskId, "0101009");  // kept for the story's end
}

TEST_F(TaskActionRun, AnEffectSequenceOfZerosRunsAtTheFirstTick) {
  auto tt = Row("0101001");
  // All three times fall on the start, but the end stays one second after the second time, at 1 s.
  tt.ESFDelay = "0,0,0";
  Start(tt);
  engine().Step();
  EXPECT_FALSE(Has(Worn(), "DU_Dirtyface01"));
  EXPECT_FALSE(Recorded("0101001"));
  // Past that 1 s, so the task is recorded although every delay in the row was 0.
  engine().RunFor(1.1f);
  EXPECT_TRUE(Recorded("0101001"));
}

}  // namespace
