/*
 * Checks template and scene loading through the engine: the fixture writes small JSON assets to a
 * temporary folder, and the tests load them, or JSON registered in code, and inspect the objects
 * that result. Label carries a text filled from the JSON and counts its wakes, which shows that a
 * component was both built and woken. Additive loads give their result at once, while LoadAsync
 * takes effect in the next engine.Step(), so the tests step before they look. A LogCapture has to
 * exist before the call whose error it is to catch.
 */
#include "host/scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

using testing::Recorder;
using testing::TempAssets;

class Label : public Component {
 public:
  // Only text is declared as a property, so the "text" key in the JSON fills it; wakes stays a
  // plain counter of this instance's OnWake calls.
  HOST_COMPONENT(Label)
  HOST_PROPERTIES(Label, Field("text", &Label::text))
  std::string text;
  int wakes = 0;
  void OnWake() override { ++wakes; }
};

// Keeps its object across loads as soon as it wakes, as the application object does.
class KeepOnWake : public Component {
 public:
  // Waking takes the object out of its scene while later roots of that scene still have to wake,
  // the case that EveryRootWakes... depends on.
  HOST_COMPONENT(KeepOnWake)
  void OnWake() override { GameObject::KeepAcrossLoads(gameObject()); }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The JSON names components by type, so they are registered before anything loads; an
    // unregistered type is logged and left out.
    ComponentRegistry::Register<Label, KeepOnWake>();
    // The card and its inactive Title each have a Label and Icon has none, which gives the
    // different counts with and without inactive objects.
    assets.Write("UI/Prefabs/Card.prefab", R"({
      "name": "Card", "rect": {"size": [200, 100]},
      "components": [{"type": "Label", "text": "hello"}],
      "children": [{"name": "Title", "active": false, "position": [0, 0, 3],
                    "components": [{"type": "Label", "text": "title"}]},
                   {"name": "Icon", "position": [10, 20, 0], "scale": [2, 2, 1]}]})");
    // Panel takes its content from the card template, so loading Home also covers a template
    // nested in a scene.
    assets.Write("Scenes/Home.scene", R"({"objects": [
      {"name": "Canvas", "children": [{"name": "Panel", "template": "UI/Prefabs/Card"}]},
      {"name": "Camera", "components": [{"type": "Label", "text": "cam"}]}]})");
    assets.Write("Scenes/Blank.scene", R"({"objects": []})");
    // App comes first on purpose: Logo and Notice are the roots that could be skipped when it
    // moves away.
    assets.Write("Scenes/Launch.scene", R"({"objects": [
      {"name": "App", "components": [{"type": "KeepOnWake"}]},
      {"name": "Logo", "components": [{"type": "Label", "text": "logo"}]},
      {"name": "Notice", "components": [{"type": "Label", "text": "notice"}]}]})");
    // The array is never closed, so the file exists but does not parse.
    assets.Write("Scenes/Broken.scene", R"({"objects": [)");
    assets.Write("Config/Table.txt", "a%^%b");
  }
  // Members are destroyed in reverse order: the engine goes first, while the journal its recorders
  // point to and the asset folder still exist.
  TempAssets assets;
  std::vector<std::string> journal;  // outlives the engine
  Engine engine;
};

TEST_F(Scenes, TemplatesInstantiateUnderAParentKeepingLocalValues) {
  auto* parent = GameObject::Create("Layer");
  parent->transform().SetLocalPosition({100, 0, 0});
  auto* card = Resources::Instantiate("UI/Prefabs/Card", parent);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->parent(), parent);
  EXPECT_EQ(card->GetComponent<Label>()->text, "hello");
  EXPECT_EQ(card->GetComponent<Label>()->wakes, 1);
  EXPECT_EQ(card->transform().size(), Vec2(200, 100));
  auto* icon = card->Find("Icon");
  EXPECT_EQ(icon->transform().localScale(), Vec3(2, 2, 1));
  // World x adds up the chain: 100 from Layer, 0 from the card and 10 from Icon.
  EXPECT_NEAR(icon->transform().position().x, 110, 1e-4);
  auto* title = card->Find("Title");
  EXPECT_FALSE(title->activeSelf());
  EXPECT_EQ(title->GetComponent<Label>()->wakes, 0);  // inactive: not woken yet
  EXPECT_EQ(title->transform().localPosition().z, 3);
  // With true the Label on the inactive Title counts too; with false only the card's own is left.
  EXPECT_EQ(card->GetComponentsInChildren<Label>(true).size(), 2u);
  EXPECT_EQ(card->GetComponentsInChildren<Label>(false).size(), 1u);

  // A second copy is independent of the first.
  auto* other = Resources::Instantiate("UI/Prefabs/Card", parent);
  other->GetComponent<Label>()->text = "changed";
  EXPECT_EQ(card->GetComponent<Label>()->text, "hello");
  // The clone takes the instance's current text, not the template's "hello", and starts without a
  // parent although its source has one.
  auto* clone = GameObject::Clone(*other);
  EXPECT_EQ(clone->GetComponent<Label>()->text, "changed");
  EXPECT_EQ(clone->parent(), nullptr);
}

TEST_F(Scenes, MissingAndWrongKindResourcesLogAndGiveNull) {
  LogCapture log;
  EXPECT_EQ(Resources::Instantiate("UI/Prefabs/Nothing"), nullptr);
  EXPECT_TRUE(log.ContainsError("UI/Prefabs/Nothing"));
  // This path exists, so the failure comes from its kind and is logged with another message than a
  // missing file.
  EXPECT_EQ(Resources::Instantiate("Config/Table"), nullptr);  // a text resource
  EXPECT_TRUE(log.ContainsError("not an interface template: Config/Table"));
  auto text = Resources::Load<TextAsset>("Config/Table");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "a%^%b");
  EXPECT_EQ(Resources::Load("../outside"), nullptr);
}

TEST_F(Scenes, UnusedResourcesAreReleased) {
  auto text = Resources::Load<TextAsset>("Config/Table");
  Resources::Load("UI/Prefabs/Card");
  EXPECT_EQ(Resources::UnloadUnused(), 1u);  // the template; the text is still held
  EXPECT_TRUE(Resources::IsCached("Config/Table"));
  // Drops the last reference outside the cache, so the second pass can release the text.
  text.reset();
  EXPECT_EQ(Resources::UnloadUnused(), 1u);
  EXPECT_FALSE(Resources::IsCached("Config/Table"));
}

TEST_F(Scenes, AdditiveLoadIsImmediateAndAsyncLoadReplaces) {
  auto& scenes = engine.scenes();
  auto* kept = GameObject::Create("__kept__");
  kept->AddComponent<Recorder>(&journal);
  GameObject::KeepAcrossLoads(kept);

  auto* home = scenes.LoadAdditive("Home");
  ASSERT_NE(home, nullptr);
  EXPECT_NE(scenes.FindObject("Camera"), nullptr);
  EXPECT_EQ(scenes.FindObject("Panel")->GetComponent<Label>()->text, "hello");
  // The handle turns false once its object is destroyed, where a raw pointer would dangle.
  Handle<GameObject> camera(scenes.FindObject("Camera"));

  std::vector<std::string> loaded;
  // Set after Home has loaded, so the list holds the name of the async load alone.
  scenes.onSceneLoaded = [&](const std::string& n) { loaded.push_back(n); };
  bool done = false;
  auto op = scenes.LoadAsync("Blank", [&](bool ok) { done = ok; });
  EXPECT_FALSE(op->done);
  EXPECT_TRUE(camera);
  engine.Step();
  EXPECT_TRUE(op->done && op->ok && done);
  EXPECT_FALSE(camera);  // the old scene went
  EXPECT_EQ(scenes.activeSceneName(), "Blank");
  // Blank is the only one counted: the scene that holds the kept object is not in this list.
  EXPECT_EQ(scenes.loadedScenes().size(), 1u);
  EXPECT_EQ(scenes.FindObject("__kept__"), kept);
  // No further entries after the first three: the load neither hid, destroyed nor woke the kept
  // object again.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:wake", "r:shown", "r:first"}));
  EXPECT_EQ(loaded, std::vector<std::string>{"Blank"});
}

TEST_F(Scenes, EveryRootWakesWhenAnEarlierOneMovesItselfAcrossLoads) {
  auto& scenes = engine.scenes();
  // Both ways of loading have to wake the remaining roots, so the same checks run for each.
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "async" : "additive");
    if (async) {
      scenes.LoadAsync("Launch");
      engine.Step();
    } else {
      scenes.LoadAdditive("Launch");
    }
    for (const char* name : {"Logo", "Notice"}) {
      auto* object = scenes.FindObject(name);
      ASSERT_NE(object, nullptr) << name;
      EXPECT_TRUE(object->activeInHierarchy()) << name;
      // Exactly one: 0 would mean the root was skipped, 2 that it was woken twice.
      EXPECT_EQ(object->GetComponent<Label>()->wakes, 1) << name;
    }
    EXPECT_EQ(scenes.FindObject("App")->scene(), scenes.keptScene());
    // App survives scene loads, so it is destroyed by hand; otherwise the second pass could find
    // the first pass's App. Loading Blank then clears Logo and Notice.
    GameObject::Destroy(scenes.FindObject("App"));
    scenes.LoadAsync("Blank");
    engine.Step();
  }
}

TEST_F(Scenes, FailedLoadsLeaveTheScenesAndReportFailure) {
  auto& scenes = engine.scenes();
  // Gives the failing loads something they could wrongly remove; Camera is looked up again below.
  scenes.LoadAdditive("Home");
  LogCapture log;
  EXPECT_EQ(scenes.LoadAdditive("Nowhere"), nullptr);
  // Starts as true so that a false afterwards proves the callback ran and reported the failure.
  bool result = true;
  auto op = scenes.LoadAsync("Broken", [&](bool ok) { result = ok; });
  engine.Step();
  EXPECT_TRUE(op->done);
  EXPECT_FALSE(op->ok);
  EXPECT_FALSE(result);
  EXPECT_NE(scenes.FindObject("Camera"), nullptr);
  EXPECT_TRUE(log.ContainsError("scene not found: Nowhere"));
  EXPECT_TRUE(log.ContainsError("Broken"));
  // Later loads still work.
  scenes.LoadAsync("Blank");
  engine.Step();
  EXPECT_EQ(scenes.activeSceneName(), "Blank");
}

TEST_F(Scenes, RegisteredScenesAndUnknownComponents) {
  auto& scenes = engine.scenes();
  LogCapture log;
  // The unknown type stands before the Label, so a count of one shows that the components after it
  // are still added.
  scenes.RegisterScene("Code", Json::parse(R"({"objects": [{"name": "X",
      "components": [{"type": "NoSuchThing"}, {"type": "Label", "text": "x"}]}]})"));
  auto* s = scenes.LoadAdditive("Code");
  ASSERT_NE(s, nullptr);
  auto* x = s->FindObject("X");
  EXPECT_EQ(x->components().size(), 1u);
  EXPECT_TRUE(log.ContainsError("unknown component type \"NoSuchThing\""));
  scenes.Unload(s);
  // Unload takes effect without a step in between.
  EXPECT_EQ(scenes.FindObject("X"), nullptr);

  // Objects of the wrong shape are left out; the others load.
  scenes.RegisterScene("Odd", Json::parse(R"({"objects": [{"name": "Fine"},
      {"name": "NumberComponent", "components": [7]}, {"name": "ListRect", "rect": [1]}]})"));
  // A component given as a number and a rectangle given as a list each cost only their own object;
  // the load still returns a scene.
  auto* odd = scenes.LoadAdditive("Odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_NE(odd->FindObject("Fine"), nullptr);
  EXPECT_EQ(odd->FindObject("NumberComponent"), nullptr);
  EXPECT_EQ(odd->FindObject("ListRect"), nullptr);
  EXPECT_TRUE(log.ContainsError("scene Odd: an object is left out"));
}

}  // namespace
}  // namespace host
