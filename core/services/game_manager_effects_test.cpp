// GameManager's toast and shared screen effects.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/app/testing/core_test_support.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "host/log.h"
#include "host/ui/text.h"

namespace {

using core_testing::FakeHome;
using core_testing::FakePuzzle;
using host::GameObject;
using host::Vec3;

// A meteor template's flight, recording how it was started.
class FakeMeteor : public host::Component, public MeteorFlight {
 public:
  HOST_COMPONENT(FakeMeteor)
  void InitMeteor(Vec3 s, Vec3 m, Vec3 e, float t, bool special, bool boom) override {
    start = s;
    middle = m;
    end = e;
    total = t;
    isSpecial = special;
    isBoom = boom;
  }
  // These keep their defaults until InitMeteor is called, so a test can tell a started flight from
  // one that never began.
  Vec3 start, middle, end;
  float total = 0;
  bool isSpecial = false, isBoom = false;
};

// Runs a step sequence that belongs to no component of its own.
class SequenceRunner : public host::Component {
 public:
  HOST_COMPONENT(SequenceRunner)
};

class EffectsTest : public core_testing::CoreRun {
 protected:
  EffectsTest() { StartApp(); }

  // The scene is made active first and its controller added after that, since SceneLinks gives a
  // controller only while its scene is the active one.
  FakeHome* EnterHome() {
    EnterScene("StoreScene");
    return GameObject::Create("StoreScene")->AddComponent<FakeHome>();
  }
  FakePuzzle* EnterPuzzle() {
    EnterScene("GameScene");
    return GameObject::Create("GameScene")->AddComponent<FakePuzzle>();
  }
  // Counts direct children only, so icons count only as long as they hang on the parent itself.
  static int Count(GameObject* parent, const std::string& name) {
    int n = 0;
    for (const auto& child : parent->children())
      if (child->name() == name) ++n;
    return n;
  }

  // Bound before the constructor's body calls StartApp, so the tests rely on Instance() giving the
  // same object before and after the start.
  GameManager& manager = GameManager::Instance();
};

TEST_F(EffectsTest, ToastsGoOnTheRunningScenesLayer) {
  auto* home = EnterHome();
  manager.ShowTips("On the home scene");
  // The fake home uses its own object as the toast layer, while the fake puzzle has a separate pop
  // object.
  auto* toast = home->gameObject()->Find("Tips");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->Find("Text")->GetComponent<host::ui::Text>()->text(), "On the home scene");

  auto* puzzle = EnterPuzzle();
  manager.ShowTips("In a level");
  ASSERT_NE(puzzle->pop->Find("Tips"), nullptr);

  // Without a scene controller the toast is only logged.
  EnterScene("Elsewhere");
  host::LogCapture log;
  manager.ShowTips("Nowhere");
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(EffectsTest, BurstsFlyEveryIconToTheTargetAndRemoveIt) {
  auto* parent = GameObject::Create("Burst");
  auto* target = GameObject::Create("Counter");
  target->transform().SetPosition({400, 300, 0});
  manager.FlyGold(&parent->transform(), &target->transform(), 50, 1);
  manager.FlyCrystal(&parent->transform(), &target->transform(), 5, 1);
  // The counts do not follow the amounts passed in: 50 gold still makes 20 coins and 5 crystals
  // make 10.
  EXPECT_EQ(Count(parent, "AdsMoneyItem"), 20);
  EXPECT_EQ(Count(parent, "AdsDrillItem"), 10);
  // The earliest coin lands after 0.1 + 0.7 = 0.8 s, so at 0.7 s none can be gone.
  engine().RunFor(0.7f);
  EXPECT_GT(parent->children().size(), 0u);  // still on their way
  // The slowest crystal needs 0.6 s of scatter, 0.5 s of delay and 0.8 s of flight, 1.9 s in all;
  // 0.7 + 1.4 = 2.1 s covers it.
  engine().RunFor(1.4f);
  EXPECT_EQ(parent->children().size(), 0u);

  // A target that goes mid-flight: the icons still remove themselves.
  manager.FlyGold(&parent->transform(), &target->transform(), 50, 1);
  // By 0.2 s the coins have been handed to UIMoveTo, which has read the target's place, so they
  // finish without the target.
  engine().RunFor(0.2f);
  GameObject::Destroy(target);
  engine().RunFor(2);
  EXPECT_EQ(parent->children().size(), 0u);
}

TEST_F(EffectsTest, HeldEffectsSitWhereTheirPositionTextSaysForTheirTime) {
  auto* home = EnterHome();
  auto* holder = home->gameObject();
  manager.CreatCharacterEffect("Effect/click", "12.5,-30", true);
  auto* effect = holder->Find("click");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().localPosition(), Vec3(12.5f, -30, 0));
  // 4.9 s and 5.1 s lie on both sides of the 5 s a character effect lives; the room effect below
  // is checked the same way around 3 s.
  engine().RunFor(4.9f);
  EXPECT_NE(holder->Find("click"), nullptr);
  engine().RunFor(0.2f);
  EXPECT_EQ(holder->Find("click"), nullptr);

  manager.CreatRoomEffect("Effect/click", "1,2", false);
  engine().RunFor(2.9f);
  EXPECT_NE(holder->Find("click"), nullptr);
  // Each effect must be gone before the next one starts, as they share the name "click" and the
  // holder.
  engine().RunFor(0.2f);
  EXPECT_EQ(holder->Find("click"), nullptr);

  manager.ClickEffect({5, 6, 0}, &holder->transform());
  ASSERT_NE(holder->Find("click"), nullptr);
  EXPECT_EQ(holder->Find("click")->transform().localPosition(), Vec3(5, 6, 0));
  engine().RunFor(1.1f);
  EXPECT_EQ(holder->Find("click"), nullptr);
}

TEST_F(EffectsTest, BadEffectRequestsLogAndShowNothing) {
  auto* home = EnterHome();
  const auto before = home->gameObject()->children().size();
  struct Case {
    const char* path;
    const char* pos;
    const char* logged;
  };
  // One row for each way to fail: a template that does not exist, a text without a comma and an x
  // that is no number.
  const Case cases[] = {
      {"Effect/no-such-effect", "1,2", "Effect/no-such-effect"},
      {"Effect/click", "12;30", "12;30"},
      {"Effect/click", "x,1", "x,1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    // A new capture for each row, so an error from an earlier row cannot satisfy the check.
    host::LogCapture log;
    manager.CreatCharacterEffect(c.path, c.pos, true);
    EXPECT_TRUE(log.ContainsError(c.logged));
    EXPECT_EQ(home->gameObject()->children().size(), before);
  }

  // Outside the home scene the doll's and room's effects do nothing.
  EnterPuzzle();
  manager.CreatCharacterEffect("Effect/click", "1,2", true);
  manager.CreatRoomEffect("Effect/click", "1,2", true);
  // Confirms why nothing happened: without a home link there is no holder to ask for.
  EXPECT_EQ(SceneLinks::Home(), nullptr);
}

TEST_F(EffectsTest, TheSpecialMeteorArcsFromTheBombButtonToItsPoint) {
  // The template below names the component by its type, so the type has to be registered before
  // the template is instantiated.
  host::ComponentRegistry::Register<FakeMeteor>();
  ServeTemplate("Effect/Meteor",
                host::Json{{"name", "Meteor"}, {"components", {{{"type", "FakeMeteor"}}}}});
  ServeTemplate("Effect/Plain", host::Json{{"name", "Plain"}});

  manager.TileEffectFly("Effect/Meteor");  // no puzzle running: nothing
  auto* puzzle = EnterPuzzle();
  manager.TileEffectFly("Effect/Meteor");
  // Found under the point and not under the button, so the meteor has changed parents by now.
  auto* meteor = puzzle->point->Find("Meteor");
  ASSERT_NE(meteor, nullptr);
  auto* flight = meteor->GetComponent<FakeMeteor>();
  // The button at (300, -400) seen from the point at (100, 200).
  EXPECT_EQ(flight->start, Vec3(200, -600, 0));
  EXPECT_EQ(flight->end, Vec3(0, 0, 0));
  // Half of (200, -600) is (100, -300), and the lift of 200 brings y to -100.
  EXPECT_EQ(flight->middle, Vec3(100, -100, 0));
  EXPECT_EQ(flight->total, 1);
  EXPECT_TRUE(flight->isSpecial);
  EXPECT_TRUE(flight->isBoom);

  host::LogCapture log;
  manager.TileEffectFly("Effect/Plain");
  EXPECT_TRUE(log.ContainsError("cannot fly"));
  // One step lets the destruction take effect before the search.
  engine().Step();
  EXPECT_EQ(engine().scenes().FindObject("Plain"), nullptr);
}

TEST_F(EffectsTest, ThePopInSquashesTheFrameAndSettlesAtFullSize) {
  auto* frame = GameObject::Create("Frame");
  // The sequence needs a component to run on, and the frame has none of its own.
  frame->AddComponent<SequenceRunner>()->StartSequence(manager.WaitPopWindowEffect(frame));
  // No step has run yet, so the small start scale was set as soon as the sequence started.
  EXPECT_NEAR(frame->transform().localScale().x, 0.01f, 1e-4);
  // Frame by frame: the frame grows, squashes wide, then tall, then wide
  // again, and settles.
  std::vector<Vec3> scales;
  // 60 steps are one second, well past the 0.65 s of the whole effect.
  for (int i = 0; i < 60; ++i) {
    engine().Step();
    scales.push_back(frame->transform().localScale());
  }
  // Finds the first best frame at or after from; with a strict comparison, equal later frames do
  // not replace it.
  auto peak = [&](std::size_t from, auto better) {
    std::size_t best = from;
    for (std::size_t i = from; i < scales.size(); ++i)
      if (better(scales[i], scales[best])) best = i;
    return best;
  };
  const auto wide = peak(0, [](Vec3 a, Vec3 b) { return a.x > b.x; });
  EXPECT_NEAR(scales[wide].x, 1.1f, 0.02f);
  EXPECT_NEAR(scales[wide].y, 0.8f, 0.02f);
  // Each search begins at the peak before it. That is how 1.07 can be found as the second wide
  // squash, though the first one reached 1.1.
  const auto tall = peak(wide, [](Vec3 a, Vec3 b) { return a.y > b.y; });
  EXPECT_NEAR(scales[tall].x, 0.8f, 0.02f);
  EXPECT_NEAR(scales[tall].y, 1.1f, 0.02f);
  const auto wideAgain = peak(tall, [](Vec3 a, Vec3 b) { return a.x > b.x; });
  EXPECT_NEAR(scales[wideAgain].x, 1.07f, 0.02f);
  EXPECT_NEAR(scales[wideAgain].y, 0.85f, 0.02f);
  // The last squash peaks 0.55 s in, 0.1 s before the end.
  EXPECT_NEAR(static_cast<float>(wideAgain + 1) / 60, 0.55f, 0.04f);
  EXPECT_EQ(scales.back(), Vec3(1, 1, 1));
}

}  // namespace
