// The story queue on the real home scene: building a group, reading and
// dropping the head, the delay before each dispatch and what the dispatch
// does, the queue's life across scene switches and the wake's use of it.
#include <gtest/gtest.h>

#include "core/save/player_data.h"
#include "framework/sound/sound_2d.h"
#include "home/talk_action_system.h"
#include "home/testing/home_fixture.h"
#include "home/testing/story_rows.h"
#include "host/event_log.h"
#include "host/log.h"

using home_testing::HomeRun;
using home_testing::Kind;
using home_testing::UseTalkRows;

namespace {

constexpr int kSound = 6, kStoryEnd = 12, kHideShow = 18, kExpression = 3;

class StoryQueue : public HomeRun {
 protected:
  TalkActionSystem& queue() { return TalkActionSystem::Instance(); }
  // The resource bar's height: 31.5 in view, 331.5 out of it.
  float BarY() { return scene->ccPlayerRes()->transform().localPosition().y; }
  // Counts the sounds started from now on.
  void CountSounds() {
    engine().events().Listen([this](const host::HostEvent& e) {
      if (e.kind == "sound") ++sounds;
    });
  }
  int sounds = 0;
};

TEST_F(StoryQueue, AGroupHoldsItsNumberedKeysInNumericOrder) {
  ASSERT_TRUE(EnterHome());
  std::vector<home_testing::TalkRow> rows;
  for (int i = 12; i >= 1; --i) rows.push_back(Kind("g_" + std::to_string(i), kHideShow));
  rows.push_back(Kind("gx_1", kHideShow));
  rows.push_back(Kind("h", kHideShow));
  UseTalkRows(rows);
  struct Case {
    std::string group;
    std::size_t length;
  } cases[] = {{"g", 12}, {"gx", 1}, {"h", 1}, {"G", 0}, {"", 0}, {"none", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    TaskTemplate task;
    task.TaskStory = c.group;
    queue().InitTaskTalkActionList(task);
    ASSERT_EQ(queue().ActionKeyList.size(), c.length);
    for (std::size_t i = 0; i < c.length; ++i)
      EXPECT_EQ(queue().ActionKeyList[i], c.group + "_" + std::to_string(i + 1));
  }
}

TEST_F(StoryQueue, AStoryQueuesTheGroupItsRowNames) {
  ASSERT_TRUE(EnterHome());
  queue().InitTalkActionList("Player0101");
  ASSERT_FALSE(queue().ActionKeyList.empty());
  EXPECT_EQ(queue().ActionKeyList.front(), "Story0101_1");
  EXPECT_EQ(queue().ActionKeyList.size(), TalkActionSystem::GroupKeys("Story0101").size());
  queue().InitTalkActionList("NoSuchStory");
  EXPECT_TRUE(queue().ActionKeyList.empty());
}

TEST_F(StoryQueue, TheHeadIsOneSharedObjectAndLookAheadStopsAtTheEnd) {
  ASSERT_TRUE(EnterHome());
  UseTalkRows({Kind("g_1", kHideShow), Kind("g_2", kSound)});
  queue().ActionKeyList = {"g_1", "g_2", "g_9"};
  auto* first = queue().GetCurrentAction();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, queue().GetCurrentAction());
  EXPECT_EQ(first->TalkTemplate->key, "g_1");
  EXPECT_EQ(first->ActionType, EnumTalkAction::HideShowPlayer);
  EXPECT_EQ(queue().GetNextAction(1)->key, "g_2");
  EXPECT_EQ(queue().GetNextAction(2), nullptr);  // a key without a row
  EXPECT_EQ(queue().GetNextAction(3), nullptr);  // past the end
  EXPECT_EQ(queue().GetNextAction(-1), nullptr);
  queue().RemoveCurrentAction();
  EXPECT_EQ(first->TalkTemplate->key, "g_1");  // not read again yet
  EXPECT_EQ(queue().GetCurrentAction(), first);
  EXPECT_EQ(first->TalkTemplate->key, "g_2");
  EXPECT_EQ(first->ActionType, EnumTalkAction::PlaySound);
  queue().ActionKeyList.clear();
  queue().RemoveCurrentAction();
  EXPECT_EQ(queue().GetCurrentAction(), nullptr);
  EXPECT_EQ(first->TalkTemplate->key, "g_2");  // an empty read leaves it
}

TEST_F(StoryQueue, TheHeadIsDispatchedAfterItsDelayAndOnlyThenTheHudSlidesOut) {
  ASSERT_TRUE(EnterHome());
  engine().RunFor(0.5f);
  ASSERT_FLOAT_EQ(BarY(), 31.5f);
  UseTalkRows({Kind("g_1", kHideShow, 2.5f), Kind("g_2", kStoryEnd, 5)});
  queue().ActionKeyList = {"g_1", "g_2"};
  queue().PopAction();
  engine().RunFor(2.4f);
  EXPECT_FLOAT_EQ(BarY(), 31.5f);
  EXPECT_EQ(queue().ActionKeyList.front(), "g_1");
  engine().RunFor(0.2f);
  EXPECT_EQ(queue().ActionKeyList.front(), "g_2");  // the row advanced at once
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(BarY(), 331.5f);
}

TEST_F(StoryQueue, ASoundRowPlaysItsSoundOnceAndMovesOnAtOnce) {
  ASSERT_TRUE(EnterHome());
  engine().RunFor(0.5f);
  CountSounds();
  UseTalkRows({Kind("g_1", kSound, 0, {{"Sound", "3002"}}), Kind("g_2", kSound, 0.5f),
               Kind("g_3", kHideShow, 0.5f, {{"Sound", "1008"}}), Kind("g_4", kStoryEnd, 9)});
  queue().ActionKeyList = {"g_1", "g_2", "g_3", "g_4"};
  queue().PopAction();
  engine().RunFor(0.1f);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(queue().ActionKeyList.front(), "g_2");
  engine().RunFor(0.5f);  // no sound: it only moves on
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(queue().ActionKeyList.front(), "g_3");
  engine().RunFor(0.5f);  // another kind plays its sound before its own work
  EXPECT_EQ(sounds, 2);
  EXPECT_EQ(queue().ActionKeyList.front(), "g_4");
}

TEST_F(StoryQueue, AQueueReplacedDuringTheHeadsDelayPlaysEachNewRowOnce) {
  ASSERT_TRUE(EnterHome());
  engine().RunFor(0.5f);
  CountSounds();
  UseTalkRows({Kind("g_1", kSound, 1, {{"Sound", "3002"}}),
               Kind("h_1", kSound, 0.5f, {{"Sound", "3002"}}),
               Kind("h_2", kSound, 9, {{"Sound", "1008"}}), Kind("h_3", kStoryEnd, 9)});
  queue().ActionKeyList = {"g_1"};
  queue().PopAction();
  engine().RunFor(0.2f);
  queue().ActionKeyList = {"h_1", "h_2", "h_3"};
  queue().PopAction();
  engine().RunFor(1.5f);  // past the first wait's end: g_1's dispatch is gone with g_1
  EXPECT_EQ(sounds, 1);
  ASSERT_FALSE(queue().ActionKeyList.empty());
  EXPECT_EQ(queue().ActionKeyList.front(), "h_2");
  queue().PopAction();  // played again: still one dispatch, after h_2's own delay
  engine().RunFor(9.5f);
  EXPECT_EQ(sounds, 2);
  EXPECT_EQ(queue().ActionKeyList.front(), "h_3");
}

TEST_F(StoryQueue, RowsThatMoveOnAtOnceFollowEachOtherWithoutAPause) {
  ASSERT_TRUE(EnterHome());
  UseTalkRows({Kind("g_1", kHideShow), Kind("g_2", kHideShow), Kind("g_3", kStoryEnd, 5)});
  queue().ActionKeyList = {"g_1", "g_2", "g_3"};
  queue().PopAction();
  EXPECT_EQ(queue().ActionKeyList.front(), "g_1");  // not inside the call
  engine().Step();
  EXPECT_EQ(queue().ActionKeyList.front(), "g_3");
}

TEST_F(StoryQueue, TheLastKeyGoneTheQueueSaysSoAndRunsNothing) {
  ASSERT_TRUE(EnterHome());
  engine().RunFor(0.5f);
  UseTalkRows({Kind("g_1", kHideShow)});
  queue().ActionKeyList = {"g_1"};
  host::LogCapture log;
  queue().NextAction();
  EXPECT_TRUE(queue().ActionKeyList.empty());
  EXPECT_TRUE(log.Contains("事件结束1"));
  queue().PopAction();
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(BarY(), 31.5f);  // nothing was dispatched
}

TEST_F(StoryQueue, RowsWithoutAHandlerOrWithoutARowArePassedOver) {
  ASSERT_TRUE(EnterHome());
  UseTalkRows({Kind("g_1", kExpression), Kind("g_2", 10), Kind("g_4", kStoryEnd, 9)});
  queue().ActionKeyList = {"g_1", "g_2", "g_3", "g_4"};
  host::LogCapture log;
  queue().PopAction();
  engine().RunFor(0.1f);
  EXPECT_EQ(queue().ActionKeyList, std::vector<std::string>{"g_4"});
  EXPECT_TRUE(log.Contains("\"g_1\" of kind 3 has no handler"));
  EXPECT_TRUE(log.ContainsError("\"g_3\" has no row"));
}

TEST_F(StoryQueue, AnEndedStoryReplaysItsEndAfterEachReturnHome) {
  ASSERT_TRUE(EnterHome());
  UseTalkRows({Kind("g_1", kStoryEnd, 1.5f), Kind("n_1", kHideShow)});
  queue().ActionKeyList = {"g_1"};
  queue().PopAction();
  engine().RunFor(2);
  EXPECT_EQ(queue().ActionKeyList, std::vector<std::string>{"g_1"});  // the end stays
  // A new home visit in the same run: the HUD waits for the end's replay.
  ASSERT_TRUE(EnterHome());
  engine().RunFor(1);
  EXPECT_FLOAT_EQ(BarY(), 331.5f);
  engine().RunFor(1.5f);
  EXPECT_FLOAT_EQ(BarY(), 31.5f);
  EXPECT_EQ(queue().ActionKeyList, std::vector<std::string>{"g_1"});
  // A new group replaces the end.
  TaskTemplate task;
  task.TaskStory = "n";
  queue().InitTaskTalkActionList(task);
  EXPECT_EQ(queue().ActionKeyList, std::vector<std::string>{"n_1"});
}

TEST_F(StoryQueue, AnUnfinishedStoryIsQueuedFromItsStartAtWake) {
  engine().prefs().SetString("StoryIdv1", "Player0101,0");
  ASSERT_TRUE(EnterHome());
  EXPECT_EQ(queue().ActionKeyList, TalkActionSystem::GroupKeys("Story0101"));
  EXPECT_EQ(Sound2D::state().sLastClipResName, "");  // the home music was stopped again
  engine().RunFor(0.2f);  // before the first row's delay the HUD is not slid in
  EXPECT_FLOAT_EQ(BarY(), 331.5f);
}

TEST_F(StoryQueue, AfterAnAppStartWithTheStorySeenTheHudComesInAtOnce) {
  ASSERT_TRUE(EnterHome());
  EXPECT_TRUE(queue().ActionKeyList.empty());
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(BarY(), 31.5f);
}

}  // namespace
