// Whole headless runs of what a new player sees of the story over the home:
// the dimming behind the call card and the balloons, checked in screenshots.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/pixels.h"
#include "tests/scripted_run.h"

namespace {

using tests::At;
using tests::Rgb;

class StoryScreensRun : public tests::ScriptedRun {};

// The dimming reaches every edge of the screen: a pixel at the edge is as
// dark as one a little further in on the same plain ground.
void ExpectDimmedToTheEdges(const host::image::Bitmap& shot, int groundY) {
  EXPECT_PIXEL(shot, 2, groundY, At(shot, 40, groundY), 3);
  EXPECT_PIXEL(shot, 717, groundY, At(shot, 680, groundY), 3);
  EXPECT_PIXEL(shot, 360, 1277, At(shot, 360, 1230), 3);
}

TEST_F(StoryScreensRun, TheCallCardDimsTheWholeScreen) {
  Script(
      "wait 10\n"
      "expect-active TelephoneAppear\n"
      "screenshot call.png\n");
  auto run =
      tests::RunGame(dir_.path(),
                     "--headless --data-dir data --script script.txt --seed 1 --app-tag en_gp "
                     "--clock 1800000000");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("call.png");
  ASSERT_TRUE(shot);
  ExpectDimmedToTheEdges(*shot, 900);
  EXPECT_PIXEL(*shot, 360, 2, At(*shot, 360, 40), 3);
}

TEST_F(StoryScreensRun, ABalloonDimsTheWholeScreen) {
  Prefs();
  Script(
      "wait 1\n"
      "tap TaskButton\n"
      "wait 1\n"
      "tap TaskGroup/TaskItem/Button\n"
      "wait 6\n"
      "expect-text Text_TalkInfo \"Much better! I can see again.\"\n"
      "screenshot balloon.png\n");
  auto run = Run("--start-scene StoreScene --seed 1");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("balloon.png");
  ASSERT_TRUE(shot);
  // The bottom rows are the home's plain backdrop below the room.
  EXPECT_PIXEL(*shot, 360, 1277, At(*shot, 360, 1230), 3);
  EXPECT_PIXEL(*shot, 40, 1277, At(*shot, 40, 1230), 3);
}

// A popup open while the story's call card rings is drawn over the card
// and takes its taps; the card waits below it for its own tap.
TEST_F(StoryScreensRun, APopupOpenDuringTheCallIsAboveTheCard) {
  Script(
      "wait 10\n"
      "expect-active TelephoneAppear\n"
      "open-popup UITurnTable\n"
      "wait 1\n"
      "screenshot wheel.png\n"
      "tap UITurnTable/Frame/ButtonClose\n"
      "wait 1\n"
      "expect-active TelephoneAppear\n"
      "tap TelephoneAppear/Button_Click\n"
      "wait 1.5\n"
      "expect-active BubbleTelephone\n");
  auto run = tests::RunGame(dir_.path(),
                            "--headless --data-dir data --script script.txt --seed 1 "
                            "--app-tag en_gp --clock 1800000000");
  ASSERT_EQ(run.code, 0) << run.output;
  auto shot = Shot("wheel.png");
  ASSERT_TRUE(shot);
  // The wheel's red close button, where the card's picture frame lay over it.
  EXPECT_GT(tests::CountNear(*shot, 620, 190, 690, 260, Rgb{0xe5, 0x39, 0x35}, 40), 800);
}

// The same for the phone chat that follows the call: a popup open meanwhile
// is drawn over the chat and its close button takes the tap.
TEST_F(StoryScreensRun, APopupOpenDuringThePhoneChatIsAboveTheChat) {
  Script(
      "wait 10\n"
      "tap TelephoneAppear/Button_Click\n"
      "wait 1.5\n"
      "expect-active BubbleTelephone\n"
      "open-popup UITurnTable\n"
      "wait 1\n"
      "screenshot wheel.png\n"
      "tap UITurnTable/Frame/ButtonClose\n"
      "wait 1\n"
      "screenshot closed.png\n"
      "expect-active BubbleTelephone\n");
  auto run = tests::RunGame(dir_.path(),
                            "--headless --data-dir data --script script.txt --seed 1 "
                            "--app-tag en_gp --clock 1800000000");
  ASSERT_EQ(run.code, 0) << run.output;
  auto wheel = Shot("wheel.png");
  auto closed = Shot("closed.png");
  ASSERT_TRUE(wheel && closed);
  // The wheel's red close button, undimmed by the chat, and gone after its tap.
  const Rgb red{0xe5, 0x39, 0x35};
  EXPECT_GT(tests::CountNear(*wheel, 620, 190, 690, 260, red, 40), 800);
  EXPECT_LT(tests::CountNear(*closed, 620, 190, 690, 260, red, 40), 100);
}

}  // namespace
