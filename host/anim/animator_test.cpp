/*
 * Drives an animator through small controllers written as JSON and checks what lands on the
 * objects: alpha, scale, position, sprite and active flag. The shared fixture writes its assets,
 * builds a popup with a frame and an icon, and attaches the controller; a test then sets a trigger
 * or calls Play and moves time with Engine::Step. Time passes just in those steps, so the expected
 * values follow from step length, speed and clip length. Tests with other needs, such as bad
 * files, templates or real interface components, build their own engine and objects.
 */
#include "host/anim/animator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/anim/animated_property.h"
#include "host/anim/register.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/testing/test_support.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace host::anim {
namespace {

// Stand-ins for interface elements that take part in animation.
class FakeGroup : public Component, public AlphaTarget {
 public:
  HOST_COMPONENT(FakeGroup)
  float animAlpha() const override { return alpha; }
  // Keeps the last written value in a public field, which a test can also set itself to play the
  // part of other code.
  void SetAnimAlpha(float a) override { alpha = a; }
  float alpha = 1;
};

class FakeImage : public Component, public SpriteTarget {
 public:
  HOST_COMPONENT(FakeImage)
  std::string animSprite() const override { return sprite; }
  void SetAnimSprite(const std::string& s) override { sprite = s; }
  // Neither sprite key uses "none", so seeing it again proves that the starting value was
  // restored.
  std::string sprite = "none";
};

// State names and clip names differ on purpose: state "play" uses clip "Play", so a lookup by the
// wrong one shows. "stop" takes its clip by asset path, the other clips are inline. "bounce" runs
// at speed 2, and "spin" is the one state entered by a blend, of 0.5 s.
constexpr const char* kPopupController = R"({
  "default": "Idle",
  "states": [{"name": "Idle"},
             {"name": "play", "clip": "Play"},
             {"name": "stop", "clip": "UI/Anim/PopStop"},
             {"name": "bounce", "clip": "Bounce", "speed": 2},
             {"name": "spin", "clip": "Spin"}],
  "transitions": [{"from": "any", "to": "play", "trigger": "play"},
                  {"from": "any", "to": "stop", "trigger": "stop"},
                  {"from": "play", "to": "bounce", "trigger": "bounce"},
                  {"from": "bounce", "to": "Idle", "exitTime": 1},
                  {"from": "any", "to": "spin", "trigger": "spin", "duration": 0.5}],
  "clips": [
    {"name": "Play", "length": 0.3, "tracks": [
      {"path": "Frame", "property": "alpha", "keys": [[0, 0], [0.3, 1]]},
      {"path": "Frame", "property": "scale", "keys": [[0, [0.5, 0.5, 1]], [0.3, [1, 1, 1]]]},
      {"path": "Frame/Icon", "property": "sprite", "keys": [[0, "closed"], [0.2, "open"]]}]},
    {"name": "Bounce", "length": 1, "tracks": [
      {"path": "", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 10, 0]]]}]},
    {"name": "Spin", "length": 1, "loop": true, "tracks": [
      {"path": "Frame", "property": "alpha", "keys": [[0, 0.5], [1, 0.5]]}]}]
})";

// The track with the empty path addresses the animator's own object, so the clip ends by hiding
// the popup that plays it.
constexpr const char* kStopClip = R"({
  "name": "PopStop", "length": 0.5, "tracks": [
    {"path": "Frame", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
    {"path": "", "property": "active", "keys": [[0, true], [0.5, false]]}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // The asset files must exist before SetController loads them by path. The object names matter
  // too: the track paths "Frame" and "Frame/Icon" are resolved below the popup.
  AnimatorTest() {
    assets.Write("UI/Anim/Popup.controller", kPopupController);
    assets.Write("UI/Anim/PopStop.anim", kStopClip);
    popup = GameObject::Create("Popup");
    frame = GameObject::Create("Frame", popup);
    group = frame->AddComponent<FakeGroup>();
    image = GameObject::Create("Icon", frame)->AddComponent<FakeImage>();
    animator = popup->AddComponent<Animator>();
    animator->SetController("UI/Anim/Popup");
  }

  // Members are built in this order, so the asset folder and the engine are there before the
  // constructor body creates objects, and they are destroyed in reverse.
  testing::TempAssets assets;
  Engine engine;
  GameObject* popup;
  GameObject* frame;
  FakeGroup* group;
  FakeImage* image;
  Animator* animator;
};

TEST_F(AnimatorTest, TriggersPlayClipsKeyedOnAlphaScaleSpriteAndActive) {
  engine.Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_EQ(group->alpha, 1);  // an empty state writes nothing

  animator->SetTrigger("play");
  engine.Step(0.1f);
  auto info = animator->GetCurrentStateInfo();
  EXPECT_EQ(info.name, "play");
  // The step that takes the trigger also advances the new state by its full length: 0.1 s of a 0.3
  // s clip is a third.
  EXPECT_NEAR(info.normalizedTime, 0.1f / 0.3f, 1e-4f);
  EXPECT_NEAR(group->alpha, 1.0f / 3, 1e-4f);
  EXPECT_NEAR(frame->transform().localScale().x, 0.5f + 0.5f / 3, 1e-4f);
  // Sprites cannot be blended, so the key at 0 holds until the time reaches the next key at 0.2.
  EXPECT_EQ(image->sprite, "closed");
  EXPECT_FALSE(animator->IsTriggerSet("play"));  // used up
  engine.Step(0.1f);
  EXPECT_EQ(image->sprite, "open");
  engine.Step(0.5f);
  EXPECT_EQ(group->alpha, 1);  // holds the end of a clip that does not loop
  // Normalized time is not clamped for a clip that has ended: 0.7 s over 0.3 s is about 2.33.
  EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, 1);

  // "stop" fades out and hides its own object at its end.
  animator->SetTrigger("stop");
  engine.Step(0.25f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_TRUE(popup->activeSelf());
  // The time reaches 0.5, where both tracks have their last key. The alpha must arrive at 0 in the
  // same step that hides the object, since no later step would write it.
  engine.Step(0.25f);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(group->alpha, 0);
  engine.Step(0.25f);  // hidden: nothing runs

  // Shown again, it starts over from the values it first found.
  popup->SetActive(true);
  // No step has run since SetActive, so the reset happens on activation itself. Without it the
  // popup would reappear with the alpha of 0 that "stop" left.
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(image->sprite, "none");
  EXPECT_EQ(frame->transform().localScale(), Vec3::One());
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  animator->SetTrigger("play");
  engine.Step(0.15f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TriggersWaitForATransitionThatUsesThem) {
  animator->SetTrigger("bounce");  // no transition from Idle uses it
  engine.Step(0.1f);
  EXPECT_TRUE(animator->IsTriggerSet("bounce"));
  animator->SetTrigger("play");
  // Both triggers are set now, but a step follows one transition here: it enters "play" and leaves
  // "bounce" set for the next one.
  engine.Step(0.1f);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "play");
  engine.Step(0.1f);  // the waiting trigger is taken from "play"
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "bounce");
  EXPECT_NEAR(popup->transform().localPosition().y, 2, 1e-4f);  // state speed 2

  // The animator's speed multiplies the state's: 0.2 s * 2 * 0.5 adds 0.2 s of clip time, which
  // moves y from 2 to 4.
  animator->SetSpeed(0.5f);
  engine.Step(0.2f);
  EXPECT_NEAR(popup->transform().localPosition().y, 4, 1e-4f);
  animator->SetSpeed(1);
  // 0.3 s at state speed 2 adds 0.6 to the 0.4 already played. The further step leaves room for
  // the exit to be taken after the time has been reached.
  engine.Step(0.3f);  // reaches exit time 1
  engine.Step(0.1f);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");

  animator->SetTrigger("play");
  // Reset before any step has looked at it, the trigger leaves no trace and the state stays
  // "Idle".
  animator->ResetTrigger("play");
  engine.Step(0.1f);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  // Layer -1 and layer 0 both reach the single layer here. No step follows, so the checks below
  // see what Play itself wrote.
  animator->Play("play", -1, 1);  // its end pose, written at once
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(image->sprite, "open");
  auto info = animator->GetCurrentStateInfo();
  // A controller without "layers" gets one named "Base Layer". IsName accepts the name with that
  // prefix as well as the bare state name.
  EXPECT_TRUE(info.IsName("Base Layer.play"));
  EXPECT_EQ(info.fullPathHash, StringToHash("Base Layer.play"));
  EXPECT_EQ(info.shortNameHash, StringToHash("play"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 1);
  EXPECT_FLOAT_EQ(info.length, 0.3f);

  // "Bounce" is the clip's name, not the state's. An unknown state leaves the current one running
  // instead of stopping it.
  animator->Play("Bounce", 0, 0.5f);  // state names are exact
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "play");
  // The third argument is a fraction of the clip: 0.5 of the way from y 0 to y 10 gives 5.
  animator->Play("bounce", 0, 0.5f);
  EXPECT_NEAR(popup->transform().localPosition().y, 5, 1e-4f);
  EXPECT_TRUE(animator->HasState("stop"));
  EXPECT_FALSE(animator->HasState("fly"));

  auto clips = animator->clips();
  // Stops the test here when the count is wrong, as the lines below index into the list. The order
  // follows the states, not the inline "clips" list, which is why "PopStop" comes second.
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(clips[0].name, "Play");
  EXPECT_FLOAT_EQ(clips[0].length, 0.3f);
  EXPECT_EQ(clips[1].name, "PopStop");  // read from its own file
  EXPECT_FLOAT_EQ(clips[1].length, 0.5f);
}

TEST_F(AnimatorTest, TransitionsWithADurationBlendTheTwoStates) {
  animator->Play("play", 0, 1);  // alpha 1
  animator->SetTrigger("spin");
  // Half of the 0.5 s blend has passed, so both poses weigh 0.5: 1 * 0.5 + 0.5 * 0.5 = 0.75. Until
  // the blend ends, the state being left still counts as the current one.
  engine.Step(0.25f);
  ASSERT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "play");
  EXPECT_EQ(animator->GetNextStateInfo().name, "spin");
  EXPECT_NEAR(group->alpha, 0.75f, 1e-4f);  // halfway from 1 to 0.5
  // The blend reaches its full 0.5 s: "spin" becomes the current state and the next state's info
  // goes back to an empty name.
  engine.Step(0.25f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "spin");
  EXPECT_TRUE(animator->GetCurrentStateInfo().loop);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(animator->GetNextStateInfo().name, "");
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTimeStands) {
  engine.SetTimeScale(0);
  animator->SetTrigger("play");
  // Transitions are evaluated even in a step of no scaled time. The alpha of 0 is the clip's first
  // key, written at time 0.
  engine.Step(0.15f);
  EXPECT_EQ(group->alpha, 0);  // entered "play", but no time passed
  animator->SetUnscaledTime(true);
  // The state has stood at 0 so far, so this unscaled step alone gives 0.15 / 0.3 = 0.5.
  engine.Step(0.15f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
}

// A clip that does not loop writes its last pose once at its end and then
// holds: other code may change those properties, until a state plays again.
TEST_F(AnimatorTest, AClipAtItsEndWritesItsLastPoseOnceAndHolds) {
  animator->SetTrigger("play");
  engine.Step(0.2f);
  group->alpha = 0.25f;  // still playing: the clip writes over it
  // 0.4 s is past the length of 0.3, so this step writes the end pose, the one write after which
  // the clip lets go.
  engine.Step(0.2f);
  EXPECT_EQ(group->alpha, 1);
  group->alpha = 0.25f;  // ended: it stays
  frame->transform().SetLocalScale({2, 2, 1});
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(frame->transform().localScale().x, 2);

  // The state is already "play" and past its end, yet Play must write the pose again and not treat
  // the call as no change.
  animator->Play("play", 0, 1);  // the same end again, written at once
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(frame->transform().localScale().x, 1);
  group->alpha = 0.25f;
  // Backwards from the end: 0.3 - 0.15 leaves 0.15 s, half of the clip, so the hold ends and the
  // alpha of 0.25 is overwritten.
  animator->SetSpeed(-1);  // back into the clip: it writes again
  engine.Step(0.15f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
}

// Vector tracks of transform properties are sampled and set without the
// value's wrapper; the values are those the wrapped path gives.
TEST(AnimationTrackSample, VectorsSampledDirectlyAreTheWrappedValues) {
  AnimationTrack linear, step;
  // Two keys share the time 0.4, which makes the value jump there. The sampled times cover that
  // spot, both sides of the key range, exact key times and points between keys.
  linear.keys = {{0.1f, Vec3{0, 1, 2}},
                 {0.4f, Vec3{3, -1, 2}},
                 {0.4f, Vec3{5, 5, 5}},
                 {1.0f, Vec3{-2, 0.5f, 7}}};
  step = linear;
  step.step = true;
  for (const auto* track : {&linear, &step})
    for (float t : {-1.0f, 0.0f, 0.1f, 0.25f, 0.4f, 0.55f, 0.999f, 1.0f, 3.0f}) {
      ASSERT_TRUE(track->KeysHold<Vec3>());
      // Compared exactly, not within a tolerance: the two paths must agree to the last bit, or a
      // track's result would depend on which one is used.
      EXPECT_EQ(track->SampleAs<Vec3>(t), std::get<Vec3>(track->Sample(t)))
          << "at " << t << (track->step ? " (step)" : "");
    }
  AnimationTrack mixed = linear;
  // A single key of another type is enough to rule the direct path out, and a track without keys
  // does not qualify either.
  mixed.keys[1].value = Vec2{1, 1};
  EXPECT_FALSE(mixed.KeysHold<Vec3>());
  EXPECT_FALSE(AnimationTrack{}.KeysHold<Vec3>());
}

// An accessor registered over a built-in property is the one the animator
// calls, also for the vector tracks set directly otherwise, and also when the
// animator bound its tracks before.
TEST_F(AnimatorTest, AnAccessorRegisteredOverABuiltInOneIsCalled) {
  engine.Step(0.1f);  // bound, idle
  // Held by value, because the entry is about to be replaced and has to be put back afterwards.
  const PropertyAccessor builtIn = *AnimatedProperties::Find("scale");
  std::vector<Vec3> written;
  // The setter refers to the local vector, so it must not stay registered once this test returns.
  AnimatedProperties::Register("scale", {builtIn.get, [&written](GameObject&, const AnimValue& v) {
                                           written.push_back(std::get<Vec3>(v));
                                         }});
  animator->SetTrigger("play");
  engine.Step(0.15f);
  // Put back before the first ASSERT, which would leave the function early on failure and keep the
  // replacement in place for later tests.
  AnimatedProperties::Register("scale", builtIn);
  ASSERT_EQ(written.size(), 1u);
  // Half of the clip: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(written[0].x, 0.75f, 1e-4f);
  EXPECT_EQ(frame->transform().localScale(), Vec3::One());  // the replacement set nothing
}

TEST_F(AnimatorTest, DestroyedTargetsAreSkipped) {
  animator->SetTrigger("play");
  engine.Step(0.1f);
  // The tracks of "Play" lead to the frame or the icon below it, so the clip loses its targets in
  // mid-play. From here on the test looks at the state alone and leaves the group and image
  // pointers untouched.
  GameObject::DestroyImmediate(frame);
  engine.Step(0.1f);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "play");
}

TEST(AnimatorBadInput, MissingControllerOrClipLogsThePathAndStaysEmpty) {
  testing::TempAssets assets;
  assets.Write("Anim/Half.controller",
               R"({"states": [{"name": "a", "clip": "Anim/Nowhere"}, {"name": "b"}],
                   "transitions": [{"from": "any", "to": "b", "trigger": "go"},
                                   {"from": "a", "to": "nowhere", "trigger": "x"}]})");
  assets.Write("Anim/Broken.controller", "{ not json");
  // Valid JSON of the wrong shapes: a number for a state, a word for a speed.
  assets.Write("Anim/Shapeless.controller", R"({"states": [5, {"name": "a", "speed": "fast"}]})");
  assets.Write("Anim/Shapeless.anim", R"({"name": "s", "length": "long"})");
  Engine engine;
  LogCapture log;
  auto* obj = GameObject::Create("Obj");
  auto* missing = obj->AddComponent<Animator>();
  missing->SetController("Anim/Missing");
  EXPECT_TRUE(log.ContainsError("Anim/Missing"));
  // With no controller loaded, triggers, Play and stepping must do nothing, and the queries below
  // answer with zero or empty values.
  missing->SetTrigger("play");
  missing->Play("play");
  engine.Step(0.1f);
  EXPECT_EQ(missing->layerCount(), 0);
  EXPECT_EQ(missing->GetCurrentStateInfo().name, "");
  EXPECT_TRUE(missing->clips().empty());

  auto* broken = GameObject::Create("B")->AddComponent<Animator>();
  broken->SetController("Anim/Broken");
  EXPECT_TRUE(log.ContainsError("Anim/Broken"));
  EXPECT_EQ(broken->controller(), nullptr);

  auto* shapeless = GameObject::Create("S")->AddComponent<Animator>();
  shapeless->SetController("Anim/Shapeless");
  EXPECT_TRUE(log.ContainsError("Anim/Shapeless"));
  EXPECT_EQ(shapeless->controller(), nullptr);
  // The clip loader refuses a wrong shape as the controller loader does: null, not a clip with
  // some fields filled in.
  EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Shapeless"), nullptr);

  auto* half = GameObject::Create("H")->AddComponent<Animator>();
  // Faults inside a readable controller do not reject it. The missing clip leaves "a" as an empty
  // state, the transition to an unknown state is reported, and the rest works. Without a
  // "default", the first state is entered.
  half->SetController("Anim/Half");
  EXPECT_TRUE(log.ContainsError("Anim/Nowhere"));
  EXPECT_TRUE(log.Contains("nowhere"));
  engine.Step(0.5f);
  EXPECT_EQ(half->GetCurrentStateInfo().name, "a");
  EXPECT_FLOAT_EQ(half->GetCurrentStateInfo().normalizedTime, 0.5f);  // an empty state lasts 1 s
  half->SetTrigger("go");
  engine.Step(0.1f);
  EXPECT_EQ(half->GetCurrentStateInfo().name, "b");
}

TEST(AnimatorTemplate, IsBuiltFromTemplatePropertiesWithTheControllerInline) {
  Engine engine;
  // No Animator has woken yet to register the types, and the template needs "Animator" to be known
  // by name.
  RegisterAnimComponents();
  Json tree = Json::parse(R"({"name": "Root", "components": [
      {"type": "Animator", "speed": 2, "unscaledTime": true, "controller": {
        "layers": [
          {"name": "Base", "states": [{"name": "grow", "clip": "Grow"}]},
          {"name": "Top", "states": [{"name": "idle"}, {"name": "hide", "clip": "Hide"}],
           "transitions": [{"from": "any", "to": "hide", "trigger": "Hide"}]}],
        "clips": [
          {"name": "Grow", "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}]},
          {"name": "Hide", "tracks": [{"property": "active", "keys": [[0, false]]}]}]}}]})");
  auto root = BuildObjectTree(tree, "test");
  auto* obj = GameObject::Clone(*root);
  auto* animator = obj->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_TRUE(animator->unscaledTime());
  engine.SetTimeScale(0);
  engine.Step(0.25f);
  // 0.25 s at speed 2 is 0.5 s of clip time, halfway from scale 1 to 3. The time scale of 0 has no
  // part in it.
  EXPECT_NEAR(obj->transform().localScale().x, 2, 1e-4f);  // speed 2, unscaled
  EXPECT_EQ(animator->GetCurrentStateInfo(1).name, "idle");
  // The trigger is set on the animator, not on a layer: just the second layer has a transition for
  // it, and that one takes it.
  animator->SetTrigger("Hide");
  engine.Step(0.1f);
  EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
}  // namespace host::anim

namespace host::anim {
namespace {

TEST(AnimatorInterface, KeysCanvasGroupAndGraphicAlphaAndImageSprites) {
  Engine engine;
  // Sprites "Anim/Sprites/<name>" for this test, without image files.
  Resources::RegisterLoader("test sprites",
                            [](const std::string& path) -> std::shared_ptr<Resource> {
                              // Answers for its own prefix alone and returns null for other paths.
                              // The prefix has 13 characters, so substr(13) leaves the bare name,
                              // such as "closed".
                              if (path.rfind("Anim/Sprites/", 0) != 0) return nullptr;
                              auto s = std::make_shared<ui::Sprite>();
                              s->name = path.substr(13);
                              return s;
                            });
  auto* root = GameObject::Create("Root");
  auto* group = GameObject::Create("Frame", root)->AddComponent<ui::CanvasGroup>();
  auto* label = GameObject::Create("Label", root)->AddComponent<ui::Text>();
  auto* icon = GameObject::Create("Icon", root)->AddComponent<ui::Image>();
  icon->SetSprite("Anim/Sprites/closed");
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(AnimatorController::FromJson(Json::parse(R"({
    "states": [{"name": "idle"}, {"name": "open", "clip": "Open"}],
    "transitions": [{"from": "any", "to": "open", "trigger": "play"}],
    "clips": [{"name": "Open", "length": 1, "tracks": [
      {"path": "Frame", "property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"path": "Label", "property": "alpha", "keys": [[0, 1], [1, 0]]},
      {"path": "Icon", "property": "sprite", "keys": [[0, "Anim/Sprites/closed"], [0.5, "Anim/Sprites/open"]]}]}]})"),
                                                       "test"));
  animator->SetTrigger("play");
  engine.Step(0.25f);
  // A quarter of the 1 s clip: the group rises from 0 to 0.25 while the label falls from 1 to
  // 0.75. The icon's next key is at 0.5, so it changes in the following step, at 0.75.
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(label->alpha(), 0.75f);
  EXPECT_EQ(icon->sprite()->name, "closed");
  engine.Step(0.5f);
  EXPECT_EQ(icon->sprite()->name, "open");

  // The clip stands at 0.75 s here. Switching off and on must bring back the values from before it
  // played, not those of its first key, which would give the group an alpha of 0.
  root->SetActive(false);
  root->SetActive(true);  // back to what it found
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_EQ(icon->sprite()->name, "closed");
}

}  // namespace
}  // namespace host::anim
