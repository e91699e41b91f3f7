#include "host/object_query.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/scene.h"

namespace host {
namespace {

// Root
//   A            (first "X" depth first lives below A)
//     A1
//       X  ...... deep
//   X  .......... shallow (inactive when the case says so)
//     Y
//   B
//     X  ........ second, with a child Y
//       Y
class ObjectQueries : public ::testing::Test {
 public:
  void SetUp() override {
    root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    deep = GameObject::Create("X", GameObject::Create("A1", a));
    shallow = GameObject::Create("X", root);
    shallowY = GameObject::Create("Y", shallow);
    auto* b = GameObject::Create("B", root);
    second = GameObject::Create("X", b);
    secondY = GameObject::Create("Y", second);
  }

  Engine engine;
  GameObject* root = nullptr;
  GameObject *deep = nullptr, *shallow = nullptr, *shallowY = nullptr;
  GameObject *second = nullptr, *secondY = nullptr;
};

TEST_F(ObjectQueries, EachOrderAndTheInactiveSwitchPickTheirOwnMatch) {
  struct Case {
    const char* path;
    SearchOrder order;
    bool includeInactive;
    bool shallowActive;
    GameObject* ObjectQueries::*expected;
  };
  const Case cases[] = {
      {"X", SearchOrder::ChildrenFirst, false, true, &ObjectQueries::shallow},
      {"X", SearchOrder::DepthFirst, false, true, &ObjectQueries::deep},
      {"X", SearchOrder::DirectChildren, false, true, &ObjectQueries::shallow},
      // An inactive object is skipped, and so is everything below it.
      {"X", SearchOrder::ChildrenFirst, false, false, &ObjectQueries::deep},
      {"X/Y", SearchOrder::ChildrenFirst, false, false, &ObjectQueries::secondY},
      {"X", SearchOrder::ChildrenFirst, true, false, &ObjectQueries::shallow},
      {"X/Y", SearchOrder::ChildrenFirst, true, false, &ObjectQueries::shallowY},
      // The first X has no Y: the next X in order is tried.
      {"X/Y", SearchOrder::DepthFirst, false, true, &ObjectQueries::shallowY},
      {"B/X/Y", SearchOrder::DirectChildren, false, true, &ObjectQueries::secondY},
      {"A1/X", SearchOrder::DirectChildren, false, true, nullptr},
      {"A1/X", SearchOrder::ChildrenFirst, false, true, &ObjectQueries::deep},
      {"Root", SearchOrder::ChildrenFirst, true, true, nullptr},  // never the root itself
      {"X/Z", SearchOrder::ChildrenFirst, true, true, nullptr},
  };
  for (const auto& c : cases) {
    shallow->SetActive(c.shallowActive);
    auto* found = FindObjectBelow(*root, ObjectPath::Parse(c.path), {c.order, c.includeInactive});
    GameObject* expected = c.expected ? this->*c.expected : nullptr;
    EXPECT_EQ(found, expected) << c.path << " order " << static_cast<int>(c.order)
                               << " inactive " << c.includeInactive << " shallow active "
                               << c.shallowActive;
  }
}

TEST_F(ObjectQueries, PathsWithAnEmptyPartNameNothing) {
  for (const char* text : {"", "/X", "X/", "X//Y"}) {
    EXPECT_FALSE(ObjectPath::Parse(text).valid()) << text;
    EXPECT_EQ(FindObjectBelow(*root, ObjectPath::Parse(text), {SearchOrder::DepthFirst, true}),
              nullptr)
        << text;
  }
  EXPECT_EQ(ObjectPath::Parse("A/A1/X").parts(), (std::vector<std::string>{"A", "A1", "X"}));
  // A name is taken as it stands.
  auto* slashed = GameObject::Create("a/b", root);
  EXPECT_EQ(FindObjectBelow(*root, ObjectPath::Name("a/b")), slashed);
  EXPECT_EQ(FindObjectBelow(*root, ObjectPath::Parse("a/b")), nullptr);
}

TEST_F(ObjectQueries, ScenesAreSearchedKeptObjectsFirstAndEveryLookupAgrees) {
  auto* kept = GameObject::Create("Shared");
  GameObject::KeepAcrossLoads(kept);
  auto* inScene = GameObject::Create("Shared", root);
  EXPECT_EQ(FindObjectInScenes(engine.scenes(), ObjectPath::Name("Shared")), kept);
  EXPECT_EQ(engine.scenes().FindObject("Shared"), kept);
  kept->SetActive(false);
  EXPECT_EQ(FindObjectInScenes(engine.scenes(), ObjectPath::Name("Shared")), inScene);
  EXPECT_EQ(engine.scenes().FindObject("Shared"), inScene);
  EXPECT_EQ(engine.scenes().FindObject("Shared", true), kept);
  // A root itself is a match across scenes, and a path may start at it.
  EXPECT_EQ(FindObjectInScenes(engine.scenes(), ObjectPath::Parse("Root/B/X")), second);
  EXPECT_EQ(root->Find("B/X/Y"), secondY);
}

}  // namespace
}  // namespace host
