// Casting components to their bases and interfaces gives what dynamic_cast
// gives, the first time and every time after, whatever the order of types.
#include <gtest/gtest.h>

#include "host/component_cast.h"
#include "host/engine.h"
#include "host/game_object.h"

namespace host {
namespace {

struct Glowing {
  virtual ~Glowing() = default;
  virtual float glow() const = 0;
};
class Plain : public Component {
 public:
  HOST_COMPONENT(Plain)
};
// The interface second, so it sits at an offset from the component part.
class Lamp : public Component, public Glowing {
 public:
  HOST_COMPONENT(Lamp)
  float glow() const override { return level; }
  float level = 0.5f;
};
class BrightLamp : public Lamp {
 public:
  HOST_COMPONENT(BrightLamp)
  float glow() const override { return 2 * level; }
};

TEST(ComponentCastTest, MatchesDynamicCastForEveryTypeAndOrder) {
  Engine engine;
  auto* o = GameObject::Create("Shelf");
  Component* parts[] = {o->AddComponent<Plain>(), o->AddComponent<Lamp>(),
                        o->AddComponent<BrightLamp>()};
  for (int round = 0; round < 3; ++round)
    for (Component* c : parts) {
      EXPECT_EQ(ComponentCast<Glowing>(c), dynamic_cast<Glowing*>(c));
      EXPECT_EQ(ComponentCast<Lamp>(c), dynamic_cast<Lamp*>(c));
      EXPECT_EQ(ComponentCast<BrightLamp>(c), dynamic_cast<BrightLamp*>(c));
      EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
    }
  EXPECT_EQ(ComponentCast<Glowing>(parts[2])->glow(), 1.0f);
  EXPECT_EQ(ComponentCast<Glowing>(static_cast<Component*>(nullptr)), nullptr);
  // A second object of a type already met: its own address, not the first's.
  auto* other = GameObject::Create("Other")->AddComponent<Lamp>();
  other->level = 0.25f;
  EXPECT_EQ(ComponentCast<Glowing>(static_cast<Component*>(other))->glow(), 0.25f);
  EXPECT_EQ(o->GetComponent<Glowing>(), static_cast<Glowing*>(static_cast<Lamp*>(parts[1])));
}

}  // namespace
}  // namespace host
