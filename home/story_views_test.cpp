// The story's talk views on the real home scene: the balloons' sizing,
// answers and taps, the call card, the phone chat's messages and stacking,
// and the NPC help popup.
#include <gtest/gtest.h>

#include "home/bubble.h"
#include "home/bubble_choose_button.h"
#include "home/bubble_telephone.h"
#include "home/bubble_telephone_item.h"
#include "home/talk_action_system.h"
#include "home/telephone_appear.h"
#include "home/testing/home_fixture.h"
#include "home/testing/story_rows.h"
#include "home/ui_npc_help.h"
#include "host/event_log.h"
#include "host/ui/ui_driver.h"

using home_testing::HomeRun;
using home_testing::Kind;
using home_testing::TalkRow;
using home_testing::UseTalkRows;

namespace {

constexpr int kTalk = 2, kNpc = 5, kEnd = 12;

// Builds a talk row. The view and type arguments overwrite those cells, while text, title and
// picture get a default only where the caller gave none: Line("g_1", "Bubble_L", 101) has TalkType
// "101" and TalkInfo "@7005". Several tests compare against these defaults.
TalkRow Line(const std::string& key, const std::string& view, int type,
             std::map<std::string, std::string> cells = {}) {
  cells["TalkViewPath"] = view;
  cells["TalkType"] = std::to_string(type);
  if (!cells.count("TalkInfo")) cells["TalkInfo"] = "@7005";
  if (!cells.count("TalkTitle")) cells["TalkTitle"] = "@7101";
  if (!cells.count("NPCPicPath")) cells["NPCPicPath"] = "half_grandma";
  return Kind(key, kTalk, 0, std::move(cells));
}

class StoryViews : public HomeRun {
 protected:
  // The first-visit guides are done, so no guide mask lies over the views.
  void SetUp() override {
    // Set before EnterHome, since a guide mask opened on entry would lie in the way of the taps.
    engine().prefs().SetString("Guidev1", "Guide_MainTask,Guide_PlayGame,Guide_SecondTask");
    ASSERT_TRUE(EnterHome());
  }
  // The layer of the balloons and the call card.
  host::GameObject* TalkLayer() { return scene->ccTalkPointL()->parent(); }
  TalkActionSystem& queue() { return TalkActionSystem::Instance(); }
  // Replaces the table rows and the whole queue, then starts the first row. The rows go in before
  // PopAction, which has to find the row of the key it plays. A talk row's key stays in front
  // while it is shown, so Head() still gives g_1 then.
  void Play(const std::vector<TalkRow>& rows) {
    UseTalkRows(rows);
    queue().ActionKeyList.clear();
    for (const auto& r : rows) queue().ActionKeyList.push_back(r.key);
    queue().PopAction();
  }
  // An empty queue gives "", so a check fails as a plain mismatch; front() on an empty list is
  // undefined.
  std::string Head() { return queue().ActionKeyList.empty() ? "" : queue().ActionKeyList.front(); }
  // Goes through the driver, which runs the frames of press and release, so a little time passes.
  // Calling an OnClick method directly runs no frame and reaches the handler even when the button
  // is off.
  bool Tap(host::GameObject* object) { return host::ui::TapObject(engine(), object); }
};

// Heights rise from 160 in steps of 32 and end at 350, not 352. The pairs 30/31, 59/60 and 169/170
// lie on either side of a step. Chinese text grows later: 60 bytes give 192 instead of 224.
TEST(BubbleSize, TheBodyGrowsWithTheTextInSteps) {
  struct Case {
    std::size_t bytes;
    bool chinese;
    float height;
  } cases[] = {{0, false, 160},   {30, false, 160},  {31, false, 192},  {59, false, 192},
               {60, false, 224},  {100, false, 256}, {101, false, 256}, {169, false, 320},
               {170, false, 350}, {52, true, 160},   {60, true, 192},   {400, true, 350}};
  for (const auto& c : cases)
    EXPECT_EQ(Bubble::HeightFor(c.bytes, c.chinese), c.height) << c.bytes << " " << c.chinese;
}

// moveY is half the growth over 100, negated: 91 bytes give height 220 and -(220 - 100) / 2 = -60.
// Up to 50 bytes, or 72 in Chinese, the height stays at 100 although the rows already reach 3.
TEST(ChatMessageSize, AMessageTakesRowsByItsLength) {
  struct Case {
    std::size_t bytes;
    bool chinese;
    float height, moveY;
    int rows;
  } cases[] = {{20, false, 100, 0, 1},   {50, false, 100, 0, 3},   {51, false, 140, -20, 3},
               {60, false, 140, -20, 3}, {91, false, 220, -60, 5}, {120, false, 260, -80, 6},
               {72, true, 100, 0, 3},    {73, true, 140, -20, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    auto size = BubbleTelephoneItem::SizeFor(c.bytes, c.chinese);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(size.moveY, c.moveY);
    EXPECT_EQ(size.rows, c.rows);
  }
}

TEST_F(StoryViews, ABalloonWaitsForItsTextThenATapMovesTheStoryOn) {
  Play({Line("g_1", "Bubble_L", 101), Kind("g_2", kEnd, 9)});
  engine().RunFor(0.1f);
  auto* bubble = scene->Bubble_L.get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_TRUE(bubble->ccTrans_Npc()->activeSelf());
  EXPECT_EQ(bubble->ccText_Title_Text()->text(), GameManager::GetText("@7101"));
  bubble->OnClickBubble();  // still revealing: nothing
  EXPECT_EQ(Head(), "g_1");
  engine().RunFor(0.8f);
  EXPECT_EQ(bubble->ccText_TalkInfo_Text()->text(), GameManager::GetText("@7005"));
  EXPECT_TRUE(bubble->CanClickScreen);
  EXPECT_TRUE(bubble->ccObj_Goon()->activeSelf());
  ASSERT_TRUE(Tap(bubble->ccButton_Bubble()));
  EXPECT_EQ(Head(), "g_2");
  bubble->OnClickBubble();  // counts once
  // A second count would take g_2 off as well and leave Head() empty.
  EXPECT_EQ(Head(), "g_2");
}

TEST_F(StoryViews, FollowingRowsOfTheSameBalloonShowInPlaceAndLeaveTogether) {
  // g_1 and g_2 share view and type, so g_2 can follow inside the open balloon; g_3 has type 102
  // and is left to the queue.
  Play({Line("g_1", "Bubble_L", 101), Line("g_2", "Bubble_L", 101, {{"Sound", "1008"}}),
        Line("g_3", "Bubble_L", 102), Kind("g_4", kEnd, 9)});
  engine().RunFor(0.9f);
  auto* bubble = scene->Bubble_L.get();
  ASSERT_NE(bubble, nullptr);
  int sounds = 0;
  engine().events().Listen([&](const host::HostEvent& e) { sounds += e.kind == "sound"; });
  bubble->OnClickBubble();
  EXPECT_EQ(Head(), "g_1");  // g_2 is shown in place, with its sound
  EXPECT_EQ(sounds, 1);
  // IndexAction counts the rows shown from the front of the queue. At 2, the next move removes g_1
  // and g_2 together, and the count is back at 1.
  EXPECT_EQ(bubble->IndexAction, 2);
  engine().RunFor(0.9f);
  bubble->OnClickBubble();  // another type: both rows go, the next is played
  EXPECT_EQ(Head(), "g_3");
  EXPECT_EQ(bubble->IndexAction, 1);
  engine().RunFor(0.9f);
  EXPECT_EQ(bubble->BubbleID, 102);  // the queue showed it in the same balloon
}

TEST_F(StoryViews, AnswersReplaceTheTapAndSteerTheNextText) {
  Play({Line("g_1", "Bubble_R", 201,
             {{"Player", "Player01001"},
              {"TalkButtonInfo", "@7007,@7008,@7006"},
              {"TalkChooseSymbol", "True"}}),
        Line("g_2", "Bubble_L", 102, {{"TalkInfo", "@7009,@7010,@7011"}}),
        Line("g_3", "Bubble_L", 101), Kind("g_4", kEnd, 9)});
  engine().RunFor(0.9f);
  auto* bubble = scene->Bubble_R.get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_NE(bubble->CharacterShow.get(), nullptr);
  // With answers on show the balloon's own button is off, so a tap on the balloon can't skip the
  // choice.
  EXPECT_FALSE(bubble->ccButton_Bubble()->activeSelf());
  ASSERT_EQ(bubble->BubbleChooseButtonList.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    auto* answer = bubble->BubbleChooseButtonList[i].get();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Index, i + 1);
  }
  engine().Step();  // answers react from the frame after they were made
  // Index counts from 1, so the answer at list position 1 stores 2 in ChooseTalkIndex.
  ASSERT_TRUE(Tap(bubble->BubbleChooseButtonList[1]->gameObject()));
  EXPECT_EQ(scene->ChooseTalkIndex, 2);
  EXPECT_EQ(Head(), "g_2");
  // If this late call counted, ChooseTalkIndex would become 1 and g_2 would leave the queue.
  bubble->BubbleChooseButtonList[0]->OnClickChoose();  // one answer only
  EXPECT_EQ(Head(), "g_2");
  EXPECT_EQ(scene->ChooseTalkIndex, 2);
  engine().RunFor(0.9f);
  auto* left = scene->Bubble_L.get();
  ASSERT_NE(left, nullptr);
  // ChooseTalkIndex was 2 when the row was shown, and position 2 of "@7009,@7010,@7011", counted
  // from 0, is "@7011".
  EXPECT_EQ(left->ccText_TalkInfo_Text()->text(), GameManager::GetText("@7011"));
  EXPECT_EQ(scene->ChooseTalkIndex, 0);  // the row has no choose symbol
  left->OnClickBubble();
  engine().RunFor(0.9f);
  EXPECT_EQ(left->ccText_TalkInfo_Text()->text(), GameManager::GetText("@7005"));
}

TEST_F(StoryViews, TheCallCardTakesATapOnlyAfterTwoSeconds) {
  Play({Line("g_1", "", 401, {{"NPCPicPath", "half_mia"}, {"TalkTitle", "@7102"}}),
        Line("g_2", "", 401, {{"NPCPicPath", "half_mia"}}), Kind("g_3", kEnd, 9)});
  engine().RunFor(0.1f);
  auto* card = NuboUtils::FindComponent<TelephoneAppear>(TalkLayer(), "TelephoneAppear");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->ccText_Name_Text()->text(), GameManager::GetText("@7102"));
  // The result is ignored because this tap should do nothing. The 0.4 s after it outlasts the 0.35
  // s in which an accepted tap moves the story on, so g_1 still in front shows that it was
  // refused.
  Tap(card->ccButton_Click());  // the button is off for 2 s
  engine().RunFor(0.4f);
  EXPECT_EQ(Head(), "g_1");
  engine().RunFor(1.6f);
  ASSERT_TRUE(Tap(card->ccButton_Click()));
  // An accepted tap acts with a delay: the queue is unchanged at first and has moved 0.35 s later.
  EXPECT_EQ(Head(), "g_1");
  engine().RunFor(0.35f);
  EXPECT_EQ(Head(), "g_2");
  // The next call is a card of its own.
  auto* next = NuboUtils::FindComponent<TelephoneAppear>(TalkLayer(), "TelephoneAppear");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, card);
}

TEST_F(StoryViews, ChatMessagesStackDownwardsAndTheLastLineClosesTheChat) {
  Play({Line("g_1", "", 402,
             {{"TalkSide", "R"},
              {"TalkInfo", "@7101"},
              {"NPCPicPath", "half_mia"},
              {"TalkTitle", "@7102"}}),
        Line("g_2", "", 402,
             {{"TalkSide", "L"},
              {"TalkInfo", "@7003"},
              {"NPCPicPath", "half_lily"},
              {"TalkTitle", "@7100"}}),
        Line("g_3", "", 403, {{"TalkSide", "L"}, {"TalkInfo", "@7005"}}), Kind("g_4", kEnd, 9)});
  engine().RunFor(0.1f);
  auto* chat = scene->Bubble_Telephone.get();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->ccText_Name_Text()->text(), GameManager::GetText("@7102"));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Tap(chat->ccButton_NextAction()));
    engine().RunFor(0.1f);
  }
  ASSERT_EQ(chat->TalkList.size(), 3u);
  EXPECT_EQ(chat->ccText_Name_Text()->text(), GameManager::GetText("@7102"));  // the first row's
  float y = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    auto* item = chat->TalkList[i].get();
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->transform().localPosition().y, y) << i;
    // The next message sits lower by 40 for each unit of this one's AddScaleY, plus 60: a value of
    // 3 moves it down by 180.
    y -= 40.0f * static_cast<float>(item->AddScaleY) + 60;
  }
  EXPECT_EQ(chat->TalkList[0]->gameObject()->parent(), chat->ccModel_BubbleItemR()->parent());
  // g_3 has type 403, so this tap closes the chat instead of adding a message. The wipe object is
  // there at once, but the queue moves only during the next 1.25 s.
  ASSERT_TRUE(Tap(chat->ccButton_NextAction()));
  EXPECT_NE(NuboUtils::FindGameObjectByName(scene->ccUITopLayer(), "TurnBgCam"), nullptr);
  EXPECT_EQ(Head(), "g_3");
  engine().RunFor(1.25f);
  EXPECT_EQ(Head(), "g_4");
  EXPECT_TRUE(chat->TalkList.empty());
  EXPECT_FALSE(chat->gameObject()->activeSelf());
  EXPECT_TRUE(chat->isFirst);
}

TEST_F(StoryViews, TheNpcHelpPopupMovesTheStoryOnOncePerOpening) {
  Play({Kind("g_1", kNpc, 0, {{"NPCPicPath", "half_grandma"}}),
        Kind("g_2", kNpc, 0.2f, {{"NPCPicPath", "half_mia"}}), Kind("g_3", kEnd, 9)});
  engine().RunFor(0.1f);
  auto* popup = UINpcHelp::Instance.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(GameManager::Instance().InOpenUI.Any());
  auto sprite = popup->ccNpcIcon_Image()->sprite();
  ASSERT_NE(sprite, nullptr);
  ASSERT_TRUE(Tap(popup->ccButtonHelp()));
  // If this call counted, g_2 would leave the queue before its own popup was shown.
  popup->OnClickHelp();  // a second tap while it closes
  EXPECT_EQ(Head(), "g_2");
  engine().RunFor(0.3f);  // the second row shows the same popup, its picture kept
  EXPECT_EQ(UINpcHelp::Instance.get(), popup);
  EXPECT_EQ(popup->ccNpcIcon_Image()->sprite(), sprite);
  engine().RunFor(0.4f);  // the first close is due now, but the popup was opened again
  // A close that ignored the reopening would have hidden the popup by now, 0.7 s after the first
  // tap.
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  ASSERT_TRUE(Tap(popup->ccButtonHelp()));
  EXPECT_EQ(Head(), "g_3");
  engine().RunFor(0.6f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // An entry left over from either opening would keep Any() true.
  EXPECT_FALSE(GameManager::Instance().InOpenUI.Any());
}

TEST_F(StoryViews, AHeadRowKeepsTheBalloonsSizeAndAnswers) {
  // g_2 carries the default text "@7005" and no answers, so rebuilding the balloon from it would
  // empty the answer list, and its height could change too.
  Play({Line("g_1", "BubbleWithHead", 102,
             {{"TalkInfo", "@7003"}, {"TalkButtonInfo", "@7007,@7008"}}),
        Line("g_2", "BubbleWithHead", 301, {{"NPCPicPath", "ui_head_mia"}}), Kind("g_3", kEnd, 9)});
  engine().RunFor(0.9f);
  auto* bubble = scene->Bubble_Head.get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->gameObject()->parent(), scene->ccTalkPointWithHead());
  auto size = bubble->ccRect_Bubble()->transform().sizeDelta();
  EXPECT_EQ(size.y, Bubble::HeightFor(GameManager::GetText("@7003").size(), false));
  ASSERT_EQ(bubble->BubbleChooseButtonList.size(), 2u);
  engine().Step();
  bubble->BubbleChooseButtonList[0]->OnClickChoose();
  engine().RunFor(0.9f);
  EXPECT_EQ(bubble->BubbleID, 301);
  EXPECT_TRUE(bubble->ccTrans_Npc()->activeSelf());
  EXPECT_NE(bubble->ccImage_Npc_Image()->sprite(), nullptr);  // from the UI atlas
  EXPECT_EQ(bubble->ccRect_Bubble()->transform().sizeDelta().y, size.y);
  EXPECT_EQ(bubble->BubbleChooseButtonList.size(), 2u);
}

TEST_F(StoryViews, TalkDisappearHidesOnlyBalloonsThatTalked) {
  // The row of kind 4 waits for no tap: it clears the balloon that talked, and the queue reaches
  // g_3 within 0.1 s.
  Play({Line("g_1", "Bubble_L", 101), Kind("g_2", 4), Kind("g_3", kEnd, 9)});
  engine().RunFor(0.9f);
  auto* bubble = scene->Bubble_L.get();
  ASSERT_NE(bubble, nullptr);
  bubble->OnClickBubble();
  engine().RunFor(0.1f);
  EXPECT_EQ(Head(), "g_3");
  EXPECT_EQ(bubble->BubbleID, 0);
  EXPECT_EQ(bubble->ccText_TalkInfo_Text()->text(), "");
  // No row used the right balloon, and hiding must not create it.
  EXPECT_EQ(scene->Bubble_R.get(), nullptr);
  engine().RunFor(0.5f);  // "stop" closes it
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

}  // namespace
