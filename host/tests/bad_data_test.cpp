// Data files of the wrong shape: templates that name themselves, objects
// nested past any sensible depth, numbers past the range of their field.
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/anim/particle_effect.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

// Counts levels including the object itself: a leaf is 1, a parent with one leaf child 2.
int Depth(const GameObject& o) {
  int deepest = 0;
  for (const auto& c : o.children()) deepest = std::max(deepest, Depth(*c));
  return deepest + 1;
}

// Covers a template that contains itself and a cycle over two files, where loading A reaches B and
// B leads back to A.
TEST(BadData, TemplatesThatNameThemselvesAreLeftOut) {
  Engine engine;
  testing::TempAssets assets;
  assets.Write("UI/Self.prefab", R"({"name": "Self", "children": [{"template": "UI/Self"}]})");
  assets.Write("UI/A.prefab", R"({"name": "A", "children": [{"template": "UI/B"}]})");
  assets.Write("UI/B.prefab", R"({"name": "B", "children": [{"template": "UI/A"}]})");
  for (const char* path : {"UI/Self", "UI/A"}) {
    // A new capture for each path, so the error logged for the first cannot satisfy the check for
    // the second.
    LogCapture log;
    auto t = std::dynamic_pointer_cast<Template>(Resources::TryLoad(path));
    ASSERT_TRUE(t && t->root) << path;
    EXPECT_LE(Depth(*t->root), 3) << path;
    EXPECT_TRUE(log.ContainsError("names itself")) << path;
  }
  LogCapture log;
  EXPECT_TRUE(log.Lines().empty());
  // Cutting the cycle must leave the rest of the template usable: A can still be placed in the
  // scene.
  auto* copy = Resources::Instantiate("UI/A");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "A");
}

TEST(BadData, ObjectsNestedTooDeepAreCutAtTheLimit) {
  Engine engine;
  // 30,000 levels, as a fuzzed scene held.
  std::string text;
  // Each round opens an object and its children array; with the innermost {} that makes 30,001
  // levels.
  for (int i = 0; i < 30000; ++i) text += R"({"name": "n", "children": [)";
  text += "{}";
  for (int i = 0; i < 30000; ++i) text += "]}";
  auto tree = Json::parse(text);
  LogCapture log;
  auto root = BuildObjectTree(tree, "deep.scene");
  // Equality, not just an upper bound: the levels down to the limit are kept and only the deeper
  // ones are dropped.
  EXPECT_EQ(Depth(*root), kMaxObjectDepth);
  EXPECT_TRUE(log.ContainsError("objects in deep.scene are nested more than 128 deep"));
  // A tree within the limit is built whole and quietly.
  LogCapture quiet;
  auto shallow = BuildObjectTree(Json::parse(R"({"children": [{"children": [{}]}]})"), "ok");
  EXPECT_EQ(Depth(*shallow), 3);
  EXPECT_TRUE(quiet.Lines().empty());
}

TEST(BadData, NumbersPastTheirFieldsRangeAreClamped) {
  struct Case {
    const char* json;
    int asInt;
    float asFloat;  // fallback 7
  };
  // The two readers treat excess differently. JsonInt saturates at INT_MAX or INT_MIN, while
  // JsonFloat returns the fallback for 1e300, which no finite float can hold; 1e20 still fits a
  // float, so there only the int is clamped. Fractions are cut toward zero, making -3.9 into -3.
  // Values that are not numbers, even the string "12", give the fallback.
  const Case cases[] = {
      {"1e20", INT_MAX, 1e20f},
      {"-1e20", INT_MIN, -1e20f},
      {"1e300", INT_MAX, 7},
      {"-1e300", INT_MIN, 7},
      {"3.9", 3, 3.9f},
      {"-3.9", -3, -3.9f},
      {"9223372036854775807", INT_MAX, 9223372036854775807.0f},
      {"18446744073709551615", INT_MAX, 18446744073709551615.0f},
      {"-9223372036854775808", INT_MIN, -9223372036854775808.0f},
      {"\"12\"", 7, 7},
      {"null", 7, 7},
      {"[1]", 7, 7},
  };
  for (const auto& c : cases) {
    auto j = Json::parse(c.json);
    EXPECT_EQ(JsonInt(j, 7), c.asInt) << c.json;
    EXPECT_EQ(JsonFloat(j, 7), c.asFloat) << c.json;
  }
  // The fallback works by component: x is out of float range and takes the 5 of {5, 6}. Likewise
  // "red" below is no number, so r keeps 0.5.
  EXPECT_EQ(JsonVec2(Json::parse("[1e300, 2]"), {5, 6}).x, 5);
  EXPECT_EQ(JsonColor(Json::parse(R"(["red", 1, 1])"), {0.5f, 0.5f, 0.5f, 1}).r, 0.5f);
}

TEST(BadData, ParticleEffectsWithHugeNumbersStayBounded) {
  Engine engine;
  auto* obj = GameObject::Create("Fx");
  auto* fx = obj->AddComponent<anim::ParticleEffect>();
  fx->Stop(true, true);
  // A step of 1 spans about 1e30 of these durations, so work done once per loop would not end in
  // practice. The burst sits at the top of int, where adding to it overflows, and the rate lies
  // just under the largest float. Only maxParticles is of ordinary size, and it has to hold the
  // count down.
  fx->duration = 1e-30f;
  fx->looping = true;
  fx->burst = INT_MAX;
  fx->emissionRate = 3e38f;
  fx->maxParticles = 50;
  fx->Play();
  for (int i = 0; i < 5; ++i) engine.Step(1);
  EXPECT_LE(fx->particleCount(), 50);
}

}  // namespace
}  // namespace host
