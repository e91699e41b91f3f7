// Whole headless runs of the home's opening story: a first visit plays it
// from its backdrop through the call, the phone chat, the balloons with
// their answers, the room change and the NPC help popup to its end, which
// brings the HUD back and saves the story as seen; a later start goes
// straight to the home.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::Rgb;

class StoryRun : public tests::ScriptedRun {
 protected:
  // A first visit: the opening story has not been seen.
  void FirstVisit() { Prefs({{"StoryIdv1", "Player0101,0"}}); }
};

// Each view waits for its taps; the waits cover the rows' delays, the
// curtain (2.2 s) and the balloons' reveal (0.8 s).
constexpr const char* kOpeningStory =
    "wait 9\n"
    "expect-scene StoreScene\n"
    "expect-active BgIcon\n"
    "wait 5\n"
    "screenshot call.png\n"
    "tap Button_Click\n"
    "wait 1\n"
    "tap Button_NextAction\n"
    "wait 1\n"
    "screenshot chat.png\n"
    "tap Button_NextAction\n"
    "wait 5\n"
    "expect-active Bubble_L\n"
    "tap Button_Bubble\n"
    "wait 1.2\n"
    "screenshot answers.png\n"
    "tap ChooseModel\n"
    "wait 1.2\n"
    "tap Button_Bubble\n"
    "wait 6\n"
    "expect-active UINpcHelp\n"
    "screenshot help.png\n"
    "tap ButtonHelp\n"
    "wait 1.5\n"
    "expect-pref StoryIdv1 Player0101,1\n"
    "wait 1\n"
    "expect-active GameButton\n"
    "screenshot end.png\n";

TEST_F(StoryRun, AFirstVisitPlaysTheOpeningStoryToItsEnd) {
  FirstVisit();
  Script(kOpeningStory);
  auto run = Run("--app-tag en_gp --seed 1 --events events.txt");
  ASSERT_EQ(run.code, 0) << run.output;
  // What each screenshot shows: at least min pixels near a colour in a box.
  struct Seen {
    const char* shot;
    const char* what;
    int x0, y0, x1, y1;
    Rgb colour;
    int tolerance, min;
  } seen[] = {
      {"call.png", "the call card's face", 70, 180, 650, 460, {0x37, 0x47, 0x4f}, 6, 60000},
      {"call.png", "the caller's head", 95, 220, 255, 380, {0xff, 0xb3, 0x00}, 30, 3000},
      {"call.png", "the answer button", 490, 360, 600, 470, {0x43, 0xa0, 0x47}, 30, 3000},
      {"chat.png", "the phone's screen", 110, 320, 610, 1070, {0xec, 0xef, 0xf1}, 6, 200000},
      {"chat.png", "the right-hand message", 140, 360, 580, 640, {0xc5, 0xe1, 0xa5}, 8, 10000},
      {"chat.png", "the tap hint's hand", 540, 1160, 600, 1260, {0xff, 0xff, 0xff}, 10, 1500},
      // Below the speakers' faces, clear of Grandma's.
      {"answers.png", "two answer buttons", 30, 850, 460, 1015, {0x1e, 0x88, 0xe5}, 20, 20000},
      {"answers.png", "Grandma's face", 90, 520, 250, 680, {0xf6, 0xd0, 0xb1}, 20, 12000},
      {"help.png", "the NPC popup's frame", 90, 290, 630, 910, {0xff, 0xf6, 0xe0}, 6, 100000},
      {"help.png", "its help button", 215, 785, 505, 885, {0x43, 0xa0, 0x47}, 30, 10000},
      {"end.png", "the play button back", 550, 1000, 720, 1170, {0x43, 0xa0, 0x47}, 30, 5000},
  };
  for (const auto& s : seen) {
    SCOPED_TRACE(std::string(s.shot) + ": " + s.what);
    auto shot = Shot(s.shot);
    ASSERT_TRUE(shot);
    EXPECT_GT(tests::CountNear(*shot, s.x0, s.y0, s.x1, s.y1, s.colour, s.tolerance), s.min);
  }
  auto prefs = SavedPrefs();
  EXPECT_EQ(prefs.value("RoomKeyv1", ""), "Room01001");
  EXPECT_EQ(prefs.value("NpcKeyv1", ""), "Player01001");
  // The room's light animation was saved at the story's end.
  EXPECT_EQ(prefs.value("Lightv1", ""), "UI/Prefabs/LightAnimator,0");
}

TEST_F(StoryRun, AStartAfterTheStoryWasSeenGoesStraightHome) {
  Prefs();
  Script(
      "wait 9.5\n"
      "expect-scene StoreScene\n"
      "expect-active GameButton\n"
      "screenshot home.png\n");
  auto run = Run("--app-tag en_gp");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("home.png");
  ASSERT_TRUE(shot);
  EXPECT_GT(tests::CountNear(*shot, 550, 1000, 720, 1170, Rgb{0x43, 0xa0, 0x47}, 30), 5000);
}

// The task the first guide forces: Lily's balloon, then Grandma's. The passed
// balloon keeps its text but no longer takes the taps, which reach Grandma's
// balloon drawn above it, and the task is recorded.
TEST_F(StoryRun, TheGuidedTaskStoryMovesOnFromBalloonToBalloon) {
  Prefs({{"Guidev1", ""}});
  std::string script =
      "wait 8\n"
      "tap TaskButton\n"
      "wait 1\n"
      "tap-at 529 550\n"
      "wait 9\n";
  for (int i = 0; i < 6; ++i) script += "tap-at 360 1000\nwait 1.5\n";
  Script(script + "expect-pref Guidev1 Guide_MainTask\n");
  auto run = Run("--app-tag en_gp --seed 1 --clock 1800000000");
  ASSERT_EQ(run.code, 0) << run.output;
}

}  // namespace
