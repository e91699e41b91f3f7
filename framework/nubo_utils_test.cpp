/*
 * Exercises the static helpers of NuboUtils against a small live engine: searching children by
 * name, instantiating templates from resources, measuring the safe area and finding the root
 * canvas. Each test builds its own object tree with GameObject::Create and compares returned
 * pointers, so a hit on the wrong object of the same name fails too. The engine has to exist
 * before any object is created, which is why the fixtures hold it as a member and the plain tests
 * declare it first.
 */
#include "framework/nubo_utils.h"

#include <gtest/gtest.h>

#include "framework/screen_adapter.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/testing/test_support.h"
#include "host/ui/canvas.h"
#include "host/ui/screen.h"

namespace {

using host::GameObject;

// The root is itself named "X", the name most tests look for, so a search that compared its
// starting object would give itself away by returning root.
class Lookup : public ::testing::Test {
 protected:
  host::Engine engine;
  GameObject* root = GameObject::Create("X");
  GameObject* Add(const char* name, GameObject* parent) { return GameObject::Create(name, parent); }
};

// A comes before b and already has an X below it, so a plain depth-first walk would return that
// one. Both lookups must return b, because the direct children are compared before any of them is
// descended into.
TEST_F(Lookup, DirectChildrenBeforeAnySubtree) {
  auto* a = Add("A", root);
  Add("X", a);
  auto* b = Add("X", root);
  EXPECT_EQ(NuboUtils::FindGameObjectByNameInAllChildren(root, "X"), b);
  EXPECT_EQ(NuboUtils::FindGameObjectByName(root, "X"), b);
}

// With no direct child named X, the subtrees are searched one after another in child order. The
// match under A sits three levels down and still beats the one two levels down under B, so this is
// no breadth-first search.
TEST_F(Lookup, TheFirstSubtreeWinsOverAShallowerMatchLater) {
  auto* a = Add("A", root);
  auto* deep = Add("X", Add("A1", a));
  Add("X", Add("B", root));
  EXPECT_EQ(NuboUtils::FindGameObjectByNameInAllChildren(root, "X"), deep);
  EXPECT_EQ(NuboUtils::FindGameObjectByName(root, "X"), nullptr);  // never deeper
}

TEST_F(Lookup, TheRootItselfIsNeverComparedAndInactiveOnesAreFound) {
  EXPECT_EQ(NuboUtils::FindGameObjectByNameInAllChildren(root, "X"), nullptr);
  auto* hidden = Add("Hidden", Add("P", root));
  // Only the parent P is switched off, which makes the child inactive in the hierarchy without
  // changing its own flag.
  hidden->parent()->SetActive(false);
  EXPECT_EQ(NuboUtils::FindGameObjectByNameInAllChildren(root, "Hidden"), hidden);
  EXPECT_EQ(NuboUtils::FindGameObjectByNameInAllChildren(static_cast<GameObject*>(nullptr), "X"),
            nullptr);
  // The object is found by name here but has no Recorder yet, so null also stands for a missing
  // component, not just a missing object.
  EXPECT_EQ(NuboUtils::FindComponent<host::testing::Recorder>(root, "Hidden"), nullptr);
  hidden->AddComponent<host::testing::Recorder>();
  EXPECT_NE(NuboUtils::FindComponent<host::testing::Recorder>(root, "Hidden"), nullptr);
}

class Instantiation : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("UI/Prefabs/Toast.prefab", R"({"name": "Toast", "position": [1, 2, 0],
      "scale": [3, 3, 1]})");
    assets.Write("Config/Text.txt", "plain");
  }
  // Declared before the engine, so the asset directory is there when the engine starts and is
  // removed only after the engine is destroyed.
  host::testing::TempAssets assets;
  host::Engine engine;
};

// The parent sits at x = 100, yet the instance keeps the local position (1, 2, 0) of its template;
// a version that kept world positions would give another value. The overload with position,
// rotation and scale replaces the template's values.
TEST_F(Instantiation, UnderAParentKeepingTheTemplatesLocalValues) {
  auto* layer = GameObject::Create("UITopLayer");
  layer->transform().SetLocalPosition({100, 0, 0});
  auto* t = NuboUtils::Instantiate("UI/Prefabs/Toast", &layer->transform());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->parent(), layer);
  EXPECT_EQ(t->transform().localPosition(), host::Vec3(1, 2, 0));
  EXPECT_EQ(t->transform().localScale(), host::Vec3(3, 3, 1));
  auto* placed = NuboUtils::Instantiate("UI/Prefabs/Toast", &layer->transform(), {5, 5, 0},
                                        {0, 0, 90}, host::Vec3::One());
  EXPECT_EQ(placed->transform().localPosition(), host::Vec3(5, 5, 0));
  EXPECT_EQ(placed->transform().localEulerAngles().z, 90);
  auto* made = NuboUtils::CreateGameObject("Empty", &layer->transform());
  EXPECT_EQ(made->parent(), layer);
  EXPECT_EQ(made->transform().localPosition(), host::Vec3());
}

// Config/Text does exist as a resource but is no template, and gives the same null as a path that
// leads nowhere.
TEST_F(Instantiation, NonTemplatesAndMissingPathsGiveNull) {
  host::LogCapture log;
  EXPECT_EQ(NuboUtils::Instantiate("Config/Text"), nullptr);
  EXPECT_EQ(NuboUtils::Instantiate("UI/Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log.ContainsError("UI/Prefabs/Missing"));
}

TEST_F(Instantiation, InstalledLoadersReplaceTheHostsAndTheLastOneCounts) {
  std::vector<std::string> asked;
  int first = NuboUtils::SubscribeResourcesLoad([&](const std::string& p) {
    asked.push_back("first " + p);
    return host::Resources::Load(p);
  });
  NuboUtils::SubscribeResourcesLoad([&](const std::string& p) {
    asked.push_back("second " + p);
    return std::shared_ptr<host::Resource>();
  });
  EXPECT_EQ(NuboUtils::Instantiate("UI/Prefabs/Toast"), nullptr);
  // Both loaders were asked, one time each, although the first had already found the template. The
  // null of the second is what Instantiate used.
  EXPECT_EQ(asked.size(), 2u);
  NuboUtils::OverrideResourcesLoad(
      [&](const std::string& p) { return host::Resources::Load("UI/Prefabs/Toast"); });
  EXPECT_NE(NuboUtils::Instantiate("anything"), nullptr);
  NuboUtils::UnsubscribeResourcesLoad(first);
}

}  // namespace

namespace {

TEST(SafeArea, FractionsOfTheScreenAndTheAdapter) {
  host::Engine engine;
  host::ui::Screen::SetResolution(1000, 2000);
  // No cut-outs: every fraction is 0 and the adapter leaves zero offsets.
  host::ui::Screen::SetSafeArea({0, 0, 1000, 2000});
  EXPECT_EQ(NuboUtils::safeAreaLeft(), 0);
  EXPECT_EQ(NuboUtils::safeAreaTop(), 0);
  auto* full = GameObject::Create("Full");
  full->transform().MakeRect();
  full->transform().SetSizeDelta({1000, 2000});
  full->AddComponent<ScreenAdapter>();
  EXPECT_EQ(full->transform().offsetMin(), host::Vec2(0, 0));
  EXPECT_EQ(full->transform().offsetMax(), host::Vec2(0, 0));

  // With the origin at the bottom left, right is (1000 - 50 - 900) / 1000 and top is (2000 - 100 -
  // 1700) / 2000.
  host::ui::Screen::SetSafeArea({50, 100, 900, 1700});  // left 5%, bottom 5%, right 5%, top 10%
  EXPECT_FLOAT_EQ(NuboUtils::safeAreaLeft(), 0.05f);
  EXPECT_FLOAT_EQ(NuboUtils::safeAreaBottom(), 0.05f);
  EXPECT_FLOAT_EQ(NuboUtils::safeAreaRight(), 0.05f);
  EXPECT_FLOAT_EQ(NuboUtils::safeAreaTop(), 0.10f);
  auto* inset = GameObject::Create("Inset");
  inset->transform().MakeRect();
  inset->transform().SetSizeDelta({1000, 2000});
  inset->AddComponent<ScreenAdapter>();
  EXPECT_NEAR(inset->transform().offsetMin().x, 50, 1e-3);
  EXPECT_NEAR(inset->transform().offsetMin().y, 100, 1e-3);
  // The upper offsets are negative because they point inwards from the top right corner: 5% of
  // 1000 gives -50 and 10% of 2000 gives -200.
  EXPECT_NEAR(inset->transform().offsetMax().x, -50, 1e-3);
  EXPECT_NEAR(inset->transform().offsetMax().y, -200, 1e-3);
}

// Name, component and active state are all required: the result is null with no object, with an
// object that lacks a Canvas, and again once the object is switched off.
TEST(RootCanvas, TheCanvasOfTheActiveObjectNamedCanvas) {
  host::Engine engine;
  host::LogCapture log;
  EXPECT_EQ(NuboUtils::RootCanvas(), nullptr);
  auto* obj = GameObject::Create("Canvas");
  EXPECT_EQ(NuboUtils::RootCanvas(), nullptr);
  auto* canvas = obj->AddComponent<host::ui::Canvas>();
  EXPECT_EQ(NuboUtils::RootCanvas(), canvas);
  obj->SetActive(false);
  EXPECT_EQ(NuboUtils::RootCanvas(), nullptr);
}

}  // namespace
