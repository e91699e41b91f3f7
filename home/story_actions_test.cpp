// The story actions on the real home scene: the backdrop and its change
// behind the curtain, effects, story pictures, the light animation, the room
// change, text animations, the doll's and the room's saves and the end of a
// story with its jump to the next one.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "framework/sound/sound_2d.h"
#include "home/room_controller.h"
#include "home/talk_action_system.h"
#include "home/testing/home_fixture.h"
#include "home/testing/story_rows.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

using home_testing::HomeRun;
using home_testing::Kind;
using home_testing::UseTalkRows;

namespace {

// The base type is int, so these names go into the rows as plain numbers. Each value is written
// out because the set has gaps: reordering the names changes nothing, while renumbering one would
// build rows of another kind.
enum : int {
  kStart = 1,
  kEffect = 7,
  kCg = 8,
  kAnimation = 9,
  kChangeBg = 11,
  kEnd = 12,
  kDecorate = 13,
  kText = 14,
  kSaveWear = 15,
  kRoomKey = 17,
  kHideShow = 18,
};

// Each test starts in a freshly entered home, hands a short list of rows to Play, then moves the
// engine's time on and checks which key stands at the head of the queue. A row leaves the head
// once it is done, so the head tells how far the story has come.
class StoryActions : public HomeRun {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests may use scene without
  // checking it first.
  void SetUp() override { ASSERT_TRUE(EnterHome()); }
  TalkActionSystem& queue() { return TalkActionSystem::Instance(); }
  // Plays these rows from the first one.
  void Play(const std::vector<home_testing::TalkRow>& rows) {
    // The rows go in before their keys are queued, so that PopAction finds a row for the first
    // key. The queue is a singleton and may still hold keys from entering the home or from an
    // earlier Play in the same test, hence the clear.
    UseTalkRows(rows);
    queue().ActionKeyList.clear();
    for (const auto& r : rows) queue().ActionKeyList.push_back(r.key);
    queue().PopAction();
  }
  // An empty queue gives an empty string, since calling front() on it would be undefined; a
  // comparison with a row key then simply fails.
  std::string Head() { return queue().ActionKeyList.empty() ? "" : queue().ActionKeyList.front(); }
  host::GameObject* Top(const std::string& name) {
    return NuboUtils::FindGameObjectByName(scene->ccUITopLayer(), name);
  }
  // Gives the path of the texture shown, or an empty string when the image, its sprite or the
  // texture is missing, so a search in the result fails the check instead of crashing.
  std::string Backdrop() {
    auto* image = scene->ccBgIcon()->GetComponent<host::ui::Image>();
    return image && image->sprite() && image->sprite()->texture ? image->sprite()->texture->path
                                                                : "";
  }
};

TEST_F(StoryActions, StoryStartShowsTheBackdropAndHidesTheDollAtOnce) {
  // The closing row's long delay of 9 s keeps the end of the story, which would change the home
  // again, out of the time this test looks at.
  Play({Kind("g_1", kStart, 0, {{"BGPath", "Textures/Story/bg_storm"}}), Kind("g_2", kEnd, 9)});
  engine().Step();
  EXPECT_TRUE(scene->ccBgIcon()->activeSelf());
  EXPECT_NE(Backdrop().find("bg_storm"), std::string::npos);
  EXPECT_EQ(Head(), "g_2");
}

TEST_F(StoryActions, ChangeBgSwitchesTheBackdropBehindTheClosedCurtain) {
  Play({Kind("g_1", kChangeBg, 0, {{"BGPath", "Textures/Story/bg_garden"}}), Kind("g_2", kEnd, 9)});
  engine().RunFor(0.1f);
  EXPECT_NE(Top("TurnBgCam"), nullptr);
  // The curtain is there at 0.1 s but has not closed yet, so the backdrop must not show.
  EXPECT_FALSE(scene->ccBgIcon()->activeSelf());
  engine().RunFor(1.15f);  // 1.25 s: closed, the backdrop changed
  EXPECT_TRUE(scene->ccBgIcon()->activeSelf());
  EXPECT_NE(Backdrop().find("bg_garden"), std::string::npos);
  // The row stays at the head through the change and leaves only when the curtain is gone;
  // otherwise the next row would play behind it.
  EXPECT_EQ(Head(), "g_1");
  engine().RunFor(1.0f);  // 2.25 s: open and gone, the story goes on
  EXPECT_EQ(Head(), "g_2");
  EXPECT_EQ(Top("TurnBgCam"), nullptr);
}

TEST_F(StoryActions, AnEffectGoesOnWhileTheStoryMovesOnAfterItsDelay) {
  // EffectDelay holds back the next row and does not limit the effect's life: at 0.6 s the story
  // has moved on while the effect still shows, and by 4.1 s the effect has removed itself.
  Play({Kind("g_1", kEffect, 0,
             {{"EffectPath", "Effect/spark"}, {"EffectPos", "0,600,0"}, {"EffectDelay", "0.5"}}),
        Kind("g_2", kEnd, 9)});
  engine().RunFor(0.1f);
  auto* effect = Top("spark");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->transform().localPosition().y, 600);
  engine().RunFor(0.5f);
  EXPECT_EQ(Head(), "g_2");
  EXPECT_NE(Top("spark"), nullptr);
  engine().RunFor(3.5f);
  EXPECT_EQ(Top("spark"), nullptr);
}

TEST_F(StoryActions, AStoryPictureShowsForItsClipAndIsKeptForItsNextUse) {
  const std::map<std::string, std::string> cg = {{"CGTemplateName", "UI/Prefabs/CG_Garden"},
                                                 {"AnimationName", "cg_garden_in"}};
  Play({Kind("g_1", kCg, 0, cg), Kind("g_2", kCg, 0, cg), Kind("g_3", kEnd, 9)});
  engine().RunFor(0.1f);
  ASSERT_TRUE(scene->CGDic.count("UI/Prefabs/CG_Garden"));
  auto* picture = scene->CGDic["UI/Prefabs/CG_Garden"].get();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->activeSelf());
  // The waits below use the clip's real length, so they follow the asset. With the 0.1 s already
  // run, each one ends about 0.1 s into the next row.
  float length = StoreScene::GetAnimatorLength("cg_garden_in", picture);
  EXPECT_GT(length, 1);
  // A clip name the picture lacks gives a length of 0.
  EXPECT_EQ(StoreScene::GetAnimatorLength("no_clip", picture), 0);
  engine().RunFor(length);
  EXPECT_EQ(Head(), "g_2");
  EXPECT_EQ(scene->CGDic["UI/Prefabs/CG_Garden"].get(), picture);  // the same object again
  EXPECT_TRUE(picture->activeSelf());
  engine().RunFor(length);
  EXPECT_EQ(Head(), "g_3");
  EXPECT_FALSE(picture->activeSelf());
  // Two uses left one child, so the second row made no new object.
  EXPECT_EQ(scene->ccCgPoint()->childCount(), 1u);
}

TEST_F(StoryActions, TheLightAnimationReplacesTheLightAndIsSavedAtTheStoryEnd) {
  // The closing row waits 0.5 s, which splits the checks: at 0.4 s the light is already replaced
  // but not saved, and at 0.7 s the end has run and written the save.
  Play({Kind("g_1", kAnimation, 0,
             {{"DecorateType", "Light"}, {"CGTemplateName", "UI/Prefabs/LightAnimator"}}),
        Kind("g_2", kEnd, 0.5f)});
  engine().RunFor(0.1f);
  auto* room = scene->mRoom_Player;
  // The room's own light pictures are switched off while the animated light stands in for them.
  for (auto* image : room->RoomDecorateTypeDic.at(EnumDecorateType::Light))
    EXPECT_FALSE(image->gameObject()->activeSelf());
  auto* light = room->Obj_LightAnimator.get();
  ASSERT_NE(light, nullptr);
  auto* kill = NuboUtils::FindGameObjectByNameInAllChildren(light, "kill");
  ASSERT_NE(kill, nullptr);
  EXPECT_FALSE(kill->activeSelf());
  engine().RunFor(0.3f);
  EXPECT_TRUE(kill->activeSelf());
  EXPECT_TRUE(NuboUtils::FindGameObjectByNameInAllChildren(light, "smog")->activeSelf());
  EXPECT_EQ(Head(), "g_2");
  EXPECT_FALSE(PlayerData::Instance().HasRoomSpecialSave("Light"));
  engine().RunFor(0.3f);
  EXPECT_EQ(PlayerData::Instance().GetRoomSpecialSave("Light"), "UI/Prefabs/LightAnimator,0");
  EXPECT_FALSE(scene->_TSD);
}

TEST_F(StoryActions, ARoomChangeWithoutTheCurtainMovesOnAtOnceAndOneWithItAtItsEnd) {
  auto rooms = PlayerData::Instance().GetRoomInfo();
  for (bool curtain : {false, true}) {
    SCOPED_TRACE(curtain);
    Play({Kind("g_1", kDecorate, 0,
               {{"Room", "Room01002"}, {"IsShowBg", curtain ? "True" : "False"}}),
          Kind("g_2", kEnd, 9)});
    // At 0.05 s the plain change is finished, while the one with the curtain still shows the old
    // room and holds the queue. The next wait reaches 1.25 s, with the curtain closed and the room
    // changed, and the last one 2.25 s, with the curtain gone.
    engine().RunFor(0.05f);
    EXPECT_EQ(Head(), curtain ? "g_1" : "g_2");
    EXPECT_EQ(scene->mRoom_Player->RoomKey, curtain ? "Room01001" : "Room01002");
    engine().RunFor(1.2f);
    EXPECT_EQ(scene->mRoom_Player->RoomKey, "Room01002");
    EXPECT_TRUE(PlayerData::Instance().HasRoom("Room01002"));
    engine().RunFor(1.0f);
    EXPECT_EQ(Head(), "g_2");
    // Both passes share one home, so the key is put back; without this the curtain pass would
    // already start on Room01002 and its early check would fail.
    scene->mRoom_Player->RoomKey = "Room01001";
  }
}

TEST_F(StoryActions, ATextAnimationWritesItsLineAndSetsTheBackdropAfterwards) {
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide);
    // The backdrop starts in the opposite state to the one expected at the end (shown when the row
    // hides it, hidden when it does not), so the final check passes only if the row really set it.
    scene->ccBgIcon()->SetActive(hide);
    Play({Kind("g_1", kText, 0,
               {{"CGTemplateName", "UI/Prefabs/StoryText"},
                {"AnimationName", "story_text_in"},
                {"TalkInfo", "@7001"},
                {"IsBGHide", hide ? "True" : "False"}}),
          Kind("g_2", kEnd, 9)});
    engine().RunFor(0.1f);
    auto* made = NuboUtils::FindGameObjectByName(scene->ccUIFront(), "StoryText");
    ASSERT_NE(made, nullptr);
    auto* line = NuboUtils::FindGameObjectByName(made, "StoryText")->GetComponent<host::ui::Text>();
    EXPECT_EQ(line->text(), GameManager::GetText("@7001"));
    engine().RunFor(1.5f);
    EXPECT_EQ(Head(), "g_2");
    EXPECT_EQ(scene->ccBgIcon()->activeSelf(), !hide);
  }
}

// The story text's dark card fades in and out with its line: it never
// shows as a card without text.
TEST_F(StoryActions, TheStoryTextsCardFadesWithItsLine) {
  Play({Kind("g_1", kText, 0,
             {{"CGTemplateName", "UI/Prefabs/StoryText"},
              {"AnimationName", "story_text_in"},
              {"TalkInfo", "@7001"}}),
        Kind("g_2", kEnd, 9)});
  engine().Step();
  auto* made = NuboUtils::FindGameObjectByName(scene->ccUIFront(), "StoryText");
  ASSERT_NE(made, nullptr);
  auto* line = NuboUtils::FindGameObjectByName(made, "StoryText")->GetComponent<host::ui::Text>();
  auto* card = NuboUtils::FindGameObjectByName(made, "Shade")->GetComponent<host::ui::Image>();
  ASSERT_NE(card, nullptr);
  // Samples at most 15 times, 0.2 s apart, and stops early once the text is hidden. The check
  // comes before the wait, so the very first frame is covered too.
  for (int step = 0; step < 15 && made->activeSelf(); ++step) {
    SCOPED_TRACE(step);
    EXPECT_NEAR(card->alpha(), line->alpha(), 0.02f);
    engine().RunFor(0.2f);
  }
}

TEST_F(StoryActions, TheDollBecomesAnotherCharacterAndTheRoomKeyIsSaved) {
  Play({Kind("g_1", kSaveWear, 0, {{"Player", "Player01002"}}),
        Kind("g_2", kRoomKey, 0, {{"Room", "Room01002"}}), Kind("g_3", kEnd, 9)});
  // Neither save row has a delay, so a single step plays both and leaves the closing row at the
  // head.
  engine().Step();
  EXPECT_EQ(Head(), "g_3");
  auto& data = PlayerData::Instance();
  EXPECT_EQ(data.GetCurrentNpcKey(), "Player01002");
  EXPECT_EQ(scene->mCharacter_Player->NPCKey, "Player01002");
  EXPECT_TRUE(data.HasNpcWear("Player01002"));
  EXPECT_EQ(data.GetCurrentRoomKey(), "Room01002");
}

TEST_F(StoryActions, TheEndOfAStoryMarksItEndedAndStaysAtTheHead) {
  // The number after the story's key is its state: 0 here, and 1 once the end row has run, which
  // gives "Player0101,1" below.
  PlayerData::Instance().SetStory("Player0101", 0);
  Play({Kind("g_1", kHideShow, 0, {{"IsPlayerShow", "False"}}), Kind("g_2", kEnd, 0.2f)});
  engine().RunFor(0.5f);
  EXPECT_EQ(PlayerData::Instance().GetStory(), "Player0101,1");
  // Unlike the other rows, an end row without a jump is not taken off the queue.
  EXPECT_EQ(Head(), "g_2");
  EXPECT_FALSE(Sound2D::state().sLastClipResName.empty());  // the home music again
  // The counters slide back in after the end, so their resting place is checked only after another
  // half second.
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(scene->ccPlayerRes()->transform().localPosition().y, 31.5f);
  EXPECT_FALSE(scene->ccBgIcon()->activeSelf());
}

TEST_F(StoryActions, AJumpAtTheEndStartsTheNextStoryBehindTheCurtain) {
  // The last task story of the first chapter names the next story.
  PlayerData::Instance().SetStory("Player0101", 1);
  // The key is queued by hand because Play would bring in rows of its own, and this jump needs the
  // real row and the real story it names.
  queue().ActionKeyList = {"Task0101014_6"};
  queue().PopAction();
  engine().RunFor(0.35f);
  EXPECT_EQ(PlayerData::Instance().GetStory(), "Player0102,0");
  // The jump replaces the whole queue with the next story's keys.
  EXPECT_EQ(queue().ActionKeyList, TalkActionSystem::GroupKeys("Story0102"));
  EXPECT_NE(Top("TurnBgCam"), nullptr);
  EXPECT_FALSE(scene->ccBgIcon()->activeSelf());
  // Its first row plays 0.8 s later, plus that row's own delay.
  engine().RunFor(0.8f + TalkActionTemplate::Tem("Story0102_1")->Delay + 0.05f);
  EXPECT_EQ(Head(), "Story0102_2");
  EXPECT_TRUE(scene->ccBgIcon()->activeSelf());
  EXPECT_NE(Backdrop().find("bg_garden"), std::string::npos);
}

TEST_F(StoryActions, ATaskStoryEndRecordsItsTaskOnceEvenThroughTheStoryItJumpsTo) {
  auto& data = PlayerData::Instance();
  data.SetStory("Player0101", 1);
  data.AddGold(10000, "", false);
  const int gold = data.GetGoldNumber();
  // The cost is read from the task's own template, so a new price does not break the test.
  const int cost = TaskTemplate::Tem("0101014")->TaskCost;
  // Set by hand, as no task button is tapped here; the end row records the task named by this id.
  scene->CurrentTaskId = "0101014";
  queue().ActionKeyList = {"Task0101014_6"};
  queue().PopAction();
  engine().RunFor(0.35f);
  EXPECT_EQ(data.GetStory(), "Player0102,0");
  // The id is already empty when the next story begins, so that story's end finds no task to
  // record.
  EXPECT_EQ(scene->CurrentTaskId, "");
  // The task is filed under the story it belongs to, although the current story is already the
  // next one.
  auto first = data.GetFinisTasks("Player0101");
  EXPECT_NE(std::find(first.begin(), first.end(), "0101014"), first.end());
  // The next story plays to its own end without recording the task again.
  engine().RunFor(10);
  EXPECT_EQ(data.GetStory(), "Player0102,1");
  auto next = data.GetFinisTasks("Player0102");
  EXPECT_EQ(std::find(next.begin(), next.end(), "0101014"), next.end());
  // Exactly one cost is gone after both ends; a second record would have shown up here as twice
  // the cost.
  EXPECT_EQ(data.GetGoldNumber(), gold - cost);
}

}  // namespace
