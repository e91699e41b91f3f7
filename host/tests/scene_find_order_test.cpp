// A name reaches the same object through every lookup by name: the scenes'
// FindObject searches in the order that messages, scripts and accessors use.
#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/object_query.h"
#include "host/scene.h"

namespace host {
namespace {

// /A/B/Target and /A/Target: children first finds the second, depth first
// would find the first.
TEST(SceneFindOrder, FindObjectSearchesChildrenFirstAsMessagesDo) {
  Engine engine;
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a);
  auto* deep = GameObject::Create("Target", b);
  auto* shallow = GameObject::Create("Target", a);

  auto* scene = a->scene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->FindObject("Target"), shallow);
  EXPECT_EQ(engine.scenes().FindObject("Target"), shallow);
  EXPECT_EQ(engine.scenes().FindObject("Target"),
            FindObjectInScenes(engine.scenes(), ObjectPath::Name("Target")));
  // Depth first is still there for a caller that names it.
  EXPECT_EQ(FindObjectInScenes(engine.scenes(), ObjectPath::Name("Target"),
                               {SearchOrder::DepthFirst, false}),
            deep);
  // An inactive object is found only when asked for.
  shallow->SetActive(false);
  EXPECT_EQ(engine.scenes().FindObject("Target"), deep);
  EXPECT_EQ(engine.scenes().FindObject("Target", true), shallow);
}

}  // namespace
}  // namespace host
