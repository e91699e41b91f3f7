/*
 * Checks the name lookups, the rules of Define and how game objects carry a layer number. Names
 * are tested across two engines in turn to show that they do not outlive the engine they were
 * defined for. Object layers are tested through the setter, cloning and templates.
 */
#include "host/render/layers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"

namespace host {
namespace {

TEST(Layers, BuiltInNamesAndUnknownOnes) {
  Engine engine;
  struct Case {
    const char* name;
    int layer;
  };
  // Lookup is case-sensitive, so "ui" finds nothing although "UI" exists.
  const Case cases[] = {{"Default", 0},
                        {"TransparentFX", 1},
                        {"Ignore Raycast", 2},
                        {"Water", 4},
                        {"UI", 5},
                        {"ui", -1},
                        {"", -1},
                        {"Nothing", -1}};
  for (const Case& c : cases) EXPECT_EQ(c.layer, Layers::NameToLayer(c.name)) << c.name;
  EXPECT_EQ(Layers::LayerToName(4), "Water");
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
}

TEST(Layers, GamesNameTheOtherLayersForTheirEngine) {
  {
    Engine engine;
    LogCapture log;
    EXPECT_TRUE(Layers::Define(8, "Characters"));
    EXPECT_TRUE(Layers::Define(3, "Props"));
    EXPECT_EQ(Layers::NameToLayer("Characters"), 8);
    EXPECT_EQ(Layers::LayerToName(3), "Props");
    EXPECT_FALSE(Layers::Define(5, "Hud"));         // built-in
    EXPECT_FALSE(Layers::Define(9, "Characters"));  // taken
    EXPECT_FALSE(Layers::Define(9, "Water"));       // taken by a built-in layer
    EXPECT_FALSE(Layers::Define(32, "Far"));
    EXPECT_FALSE(Layers::Define(10, ""));
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    // A layer named by the game can be renamed, and its old name is then free.
    EXPECT_TRUE(Layers::Define(8, "Heroes"));  // renaming a game layer
    EXPECT_EQ(Layers::NameToLayer("Characters"), -1);
    EXPECT_TRUE(log.ContainsError("cannot be named"));
  }
  Engine next;
  EXPECT_EQ(Layers::NameToLayer("Heroes"), -1);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
}

TEST(ObjectLayers, SetCopiedByCloneAndReadFromTemplates) {
  Engine engine;
  LogCapture log;
  auto* obj = GameObject::Create("A");
  EXPECT_EQ(obj->layer(), 0);
  obj->SetLayer(31);
  EXPECT_EQ(obj->layer(), 31);
  // Values out of range are refused and logged, leaving 31 in place.
  obj->SetLayer(32);
  obj->SetLayer(-1);
  EXPECT_EQ(obj->layer(), 31);
  EXPECT_TRUE(log.ContainsError("not in 0 to 31"));
  // The child gets its own layer, which shows that Clone copies layers throughout the tree and not
  // just at the root.
  GameObject::Create("B", obj)->SetLayer(5);
  auto* copy = GameObject::Clone(*obj);
  EXPECT_EQ(copy->layer(), 31);
  EXPECT_EQ(copy->Find("B")->layer(), 5);

  // Clearing here ensures that the last check is met by the template's message and not by an
  // earlier one.
  log.Clear();
  auto tree = BuildObjectTree(Json::parse(R"({"name": "T", "layer": 4, "children": [
      {"name": "Ok"}, {"name": "Bad", "layer": 40}]})"),
                              "test");
  EXPECT_EQ(tree->layer(), 4);
  // A child does not inherit its parent's layer 4; without the property, or with an invalid one,
  // it stays at 0.
  EXPECT_EQ(tree->Find("Ok")->layer(), 0);
  EXPECT_EQ(tree->Find("Bad")->layer(), 0);
  EXPECT_TRUE(log.ContainsError("layer 40 of Bad in test"));
}

}  // namespace
}  // namespace host
