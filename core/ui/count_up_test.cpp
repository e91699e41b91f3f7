/*
 * Drives the label count on a real engine whose time moves only through RunFor, so each test
 * chooses the moment at which it reads the label.
 */
#include "core/ui/count_up.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/tween/tween_manager.h"
#include "host/ui/text.h"

namespace {

// Members are built in this order and destroyed in reverse, so the engine exists before the object
// and outlasts the fixture.
struct CountUpTest : ::testing::Test {
  host::Engine engine;
  host::GameObject* object = host::GameObject::Create("Gold");
  host::ui::Text* label = object->AddComponent<host::ui::Text>();
};

TEST_F(CountUpTest, CountsOverTheTimeGivenAndEndsOnTheNumber) {
  label->SetText("100");
  CountLabelTo(label, 100, 200, 1.0f);
  EXPECT_EQ(label->text(), "100");
  engine.RunFor(0.5f);
  const int halfway = std::stoi(label->text());
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 200);
  // The two runs add up to 1.1 s, just past the 1 s count.
  engine.RunFor(0.6f);
  EXPECT_EQ(label->text(), "200");
}

TEST_F(CountUpTest, WithNoTimeTheNumberShowsAtOnce) {
  for (float seconds : {0.0f, -1.0f}) {
    label->SetText("5");
    CountLabelTo(label, 5, 42, seconds);
    EXPECT_EQ(label->text(), "42") << seconds;
  }
  CountLabelTo(nullptr, 0, 1, 1.0f);  // no label: nothing to count
}

TEST_F(CountUpTest, TheCountStopsWithTheLabel) {
  CountLabelTo(label, 0, 1000, 1.0f);
  engine.RunFor(0.2f);
  // Proves that the count was still running when its object goes.
  EXPECT_TRUE(host::tween::IsTweening(label));
  host::GameObject::Destroy(object);
  engine.RunFor(1.0f);
  EXPECT_EQ(host::tween::ActiveCount(), 0u);
}

}  // namespace
