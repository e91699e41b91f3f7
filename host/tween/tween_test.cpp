/*
 * Steps a real engine by hand and compares values, callback journals and handle states after each
 * step. The fixture gives each test a fresh engine and one object; tests of the curves, of a
 * missing engine and of successive engines do without it. Tweens register with the running engine
 * when made and move only in Step or RunFrames, so an engine has to exist first. Many steps are
 * binary fractions such as 0.25, which lets sums of time be compared exactly; elsewhere a
 * tolerance is used.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/testing/test_support.h"
#include "host/tween/shake_tweens.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"
#include "host/tween/value_tweens.h"

namespace host::tween {
namespace {

using Journal = std::vector<std::string>;

TEST(Ease, CurvesMeetTheirEndsAndKnownMidpoints) {
  // Walks the enum by its integer values up to InOutBounce; a curve declared after that one would
  // not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    // The ends are compared exactly, because any error there would leave a finished tween beside
    // its target value.
    EXPECT_EQ(EaseValue(e, 0), 0) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1), 1) << EaseName(e);
    EXPECT_EQ(ParseEase(EaseName(e)), e);
  }
  struct Case {
    Ease ease;
    float half;
  };
  // Expected values at half time follow from the formulas: InQuad is 0.5 * 0.5 = 0.25, OutCubic is
  // 1 - 0.125 = 0.875, and InExpo is 2 to the power -5 = 0.03125.
  const Case cases[] = {
      {Ease::Linear, 0.5f},
      {Ease::InSine, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f},
      {Ease::InQuad, 0.25f},
      {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},
      {Ease::InCubic, 0.125f},
      {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},
      {Ease::InExpo, 0.03125f},
      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},
      {Ease::InBack, -0.0876975f},
      {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},
  };
  for (auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f) << EaseName(c.ease);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);   // pulls back before it goes
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);  // overshoots before it settles
  EXPECT_FALSE(ParseEase("Wobbly"));
}

class TweenTest : public ::testing::Test {
 protected:
  // Members are built in this order: the engine comes before the object created in it, and t is
  // bound to that object's transform.
  Engine engine;
  GameObject* obj = GameObject::Create("Obj");
  Transform& t = obj->transform();
};

TEST_F(TweenTest, MovesThroughEasedValuesAtChosenTimes) {
  // With a linear ease the value follows time directly: after 0.25 of 1 second each axis has
  // covered a quarter, so x is 2.5.
  MoveLocal(t, {10, 20, 30}, 1).SetEase(Ease::Linear);
  engine.Step(0.25f);
  EXPECT_EQ(t.localPosition(), Vec3(2.5f, 5, 7.5f));
  engine.Step(0.5f);
  EXPECT_EQ(t.localPosition(), Vec3(7.5f, 15, 22.5f));
  engine.Step(0.5f);  // past the end: clamped
  EXPECT_EQ(t.localPosition(), Vec3(10, 20, 30));
  EXPECT_EQ(ActiveCount(), 0u);

  // No ease set: the default one.
  t.SetLocalPosition({});
  // One of two seconds is progress 0.5, which is then put through the default curve.
  MoveLocalX(t, 100, 2);
  engine.Step(1);
  EXPECT_NEAR(t.localPosition().x, 100 * EaseValue(kDefaultEase, 0.5f), 1e-3f);
}

TEST_F(TweenTest, EveryTransformKindMovesItsOwnValue) {
  auto* parent = GameObject::Create("Parent");
  // The parent's offset makes world and local positions differ: a world x of 110 is a local x of
  // 10, so mixing up the two spaces fails the check.
  parent->transform().SetLocalPosition({100, 0, 0});
  obj->SetParent(parent, false);
  t.SetLocalPosition({1, 2, 3});
  auto& r = GameObject::Create("Rect", parent)->transform();
  r.MakeRect();

  struct Case {
    const char* name;
    std::function<Tween()> make;
    std::function<bool()> check;
  };
  // The cases build on each other and must keep their order. MoveLocalZ, for example, expects the
  // y of 12 left by MoveLocalY, which also shows that a single-axis tween leaves the other axes
  // alone.
  std::vector<Case> cases = {
      {"MoveLocalY", [&] { return MoveLocalY(t, 12, 1); },
       [&] { return t.localPosition() == Vec3(1, 12, 3); }},
      {"MoveLocalZ", [&] { return MoveLocalZ(t, -5, 1); },
       [&] { return t.localPosition() == Vec3(1, 12, -5); }},
      {"Move (world)",
       [&] {
         return Move(t, {110, 10, 0}, 1);
       },
       [&] { return t.position() == Vec3(110, 10, 0) && t.localPosition() == Vec3(10, 10, 0); }},
      {"MoveX (world)", [&] { return MoveX(t, 150, 1); },
       [&] { return t.position() == Vec3(150, 10, 0); }},
      {"MoveY (world)", [&] { return MoveY(t, 7, 1); },
       [&] { return t.position() == Vec3(150, 7, 0); }},
      {"MoveAnchored",
       [&] {
         return MoveAnchored(r, {30, 40}, 1);
       },
       [&] { return r.anchoredPosition() == Vec2(30, 40); }},
      {"MoveAnchoredX", [&] { return MoveAnchoredX(r, -3, 1); },
       [&] { return r.anchoredPosition() == Vec2(-3, 40); }},
      {"MoveAnchoredY", [&] { return MoveAnchoredY(r, 9, 1); },
       [&] { return r.anchoredPosition() == Vec2(-3, 9); }},
      {"Scale uniform", [&] { return Scale(t, 2, 1); },
       [&] { return t.localScale() == Vec3(2, 2, 2); }},
      {"Scale per axis",
       [&] {
         return Scale(t, {1.1f, 0.8f, 1}, 1);
       },
       [&] { return t.localScale() == Vec3(1.1f, 0.8f, 1); }},
      {"ScaleX", [&] { return ScaleX(t, 3, 1); },
       [&] { return t.localScale() == Vec3(3, 0.8f, 1); }},
      {"ScaleY", [&] { return ScaleY(t, 4, 1); }, [&] { return t.localScale() == Vec3(3, 4, 1); }},
      {"SizeDelta",
       [&] {
         return SizeDelta(r, {50, 60}, 1);
       },
       [&] { return r.sizeDelta() == Vec2(50, 60); }},
      {"Height", [&] { return Height(r, 0, 1); }, [&] { return r.sizeDelta() == Vec2(50, 0); }},
      {"Width", [&] { return Width(r, 5, 1); }, [&] { return r.sizeDelta() == Vec2(5, 0); }},
  };
  for (auto& c : cases) {
    c.make().SetEase(Ease::Linear);
    // One step of the full duration ends each tween before the next is made, so no two overlap.
    engine.Step(1);
    EXPECT_TRUE(c.check()) << c.name;
  }
}

TEST_F(TweenTest, RotateZTurnsTheWholeWayPast360) {
  t.SetLocalEulerAngles({0, 0, 10});
  // From 10 to 730 in two seconds passes 370 halfway. The angle is kept as given and not wrapped
  // to 10, so full turns are really played.
  RotateZ(t, 10 + 720, 2).SetEase(Ease::Linear);
  engine.Step(1);
  EXPECT_NEAR(t.localEulerAngles().z, 370, 1e-3f);
  engine.Step(1);
  EXPECT_NEAR(t.localEulerAngles().z, 730, 1e-3f);
  RotateLocal(t, {0, 0, -5460}, 1).SetEase(Ease::InOutCubic);
  engine.Step(0.5f);
  // This curve is 0.5 at half time, so the angle is 730 - 6190 * 0.5 = -2365; the tolerance is
  // wider because the numbers are larger.
  EXPECT_NEAR(t.localEulerAngles().z, 730 + (-5460 - 730) * 0.5f, 1e-2f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Journal j;
  MoveLocalX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { j.push_back("start"); });
  engine.Step(0.25f);
  t.SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
  // The delay ends exactly here with no time left over, so the start callback runs while x is
  // still at the value just read.
  engine.Step(0.25f);
  EXPECT_EQ(t.localPosition().x, 4);
  EXPECT_EQ(j, Journal{"start"});
  engine.Step(0.5f);
  // Halfway from 4 to 10 is 7. A start value read when the tween was made would have been 0 and
  // given 5.
  EXPECT_FLOAT_EQ(t.localPosition().x, 7);
}

TEST_F(TweenTest, RelativeTargetIsAnOffsetFromTheStart) {
  t.SetLocalPosition({3, 0, 0});
  MoveLocalX(t, 5, 1).SetRelative().SetEase(Ease::Linear);
  // The end is 3 + 5 = 8, not 5.
  engine.Step(1);
  EXPECT_EQ(t.localPosition().x, 8);
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
  int steps = 0;
  bool done = false;
  auto restart = ScaleX(t, 2, 1).SetEase(Ease::Linear).SetLoops(3);
  restart.OnStepComplete([&] { ++steps; }).OnComplete([&] { done = true; });
  // One and a half loops in a single step: the first loop end is reported once and the second loop
  // stands at 1 + 1 * 0.5.
  engine.Step(1.5f);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);  // second loop, from the start value again
  EXPECT_EQ(steps, 1);
  // This step crosses two loop ends at once, and each still gets its own step callback, the final
  // one included.
  engine.Step(1.5f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(done);
  EXPECT_TRUE(restart.IsComplete());

  auto& u = GameObject::Create("U")->transform();
  auto yoyo = MoveLocalY(u, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(u.localPosition().y, 5);
  // At 1.5 seconds the tween is half way through the backward loop, 10 down to 0.
  engine.Step(1.0f);
  EXPECT_FLOAT_EQ(u.localPosition().y, 5);  // on the way back
  engine.Step(0.5f);
  // An even number of yoyo loops ends at the start value, not at the target.
  EXPECT_FLOAT_EQ(u.localPosition().y, 0);
  EXPECT_FALSE(yoyo.IsActive());

  auto& w = GameObject::Create("W")->transform();
  auto endless = MoveLocalX(w, 5, 0.25f).SetEase(Ease::Linear).SetLoops(-1);
  engine.RunFrames(100, 0.1f);
  EXPECT_TRUE(endless.IsActive());
  // Ten seconds of 0.25 second loops make 40; one less is accepted because a hundred steps of 0.1
  // add up with rounding error.
  EXPECT_GE(endless.CompletedLoops(), 39);
  endless.Kill(true);  // an endless tween completes at the end of its loop
  EXPECT_EQ(w.localPosition().x, 5);
  EXPECT_TRUE(endless.IsComplete());
}

TEST_F(TweenTest, ScaledTimeStopsWithTheTimeScaleUnscaledRunsOn) {
  auto& u = GameObject::Create("U")->transform();
  MoveLocalX(t, 10, 1).SetEase(Ease::Linear);
  MoveLocalX(u, 10, 1).SetEase(Ease::Linear).SetUnscaled();
  engine.SetTimeScale(0);
  engine.Step(0.5f);
  EXPECT_EQ(t.localPosition().x, 0);
  EXPECT_EQ(u.localPosition().x, 5);
  engine.SetTimeScale(0.5f);
  // Half a real second at scale 0.5 is 0.25 scaled seconds, so t reaches 2.5, while the unscaled
  // tween completes its full second.
  engine.Step(0.5f);
  EXPECT_EQ(t.localPosition().x, 2.5f);
  EXPECT_EQ(u.localPosition().x, 10);
}

TEST_F(TweenTest, FloatOnAnySetterDrivesTheGlobalTimeScaleInRealTime) {
  engine.SetTimeScale(0.3f);
  TimeScale(1, 1.5f).SetDelay(0.5f).SetId("SetTimeScale");
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.3f);
  // Delay and duration both count in real time: 0.75 of 1.5 seconds after the delay gives 0.3 +
  // 0.7 * 0.5 = 0.65. In time scaled by 0.3 the delay would not even be over.
  engine.Step(0.75f);
  EXPECT_NEAR(engine.timeScale(), 0.65f, 1e-5f);
  EXPECT_EQ(Kill("SetTimeScale"), 1);  // stopped where it stands
  // A further second leaves the scale unchanged, which shows that the killed tween writes nothing
  // more.
  engine.Step(1);
  EXPECT_NEAR(engine.timeScale(), 0.65f, 1e-5f);

  engine.SetTimeScale(1);
  float volume = 0;
  To<float>([&] { return volume; }, [&](float v) { volume = v; }, 0.8f, 1).SetEase(Ease::Linear);
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(volume, 0.4f);
}

TEST_F(TweenTest, ValueAndCounterTweensCallTheirStepCallback) {
  std::vector<int> counts;
  Counter(100, 200, 1, [&](int v) { counts.push_back(v); }).SetEase(Ease::Linear);
  std::vector<float> values;
  Value(1, 0, 1, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  engine.RunFrames(4, 0.25f);
  // The first call comes with the first step, so the start values 100 and 1 are not reported,
  // while the end values are.
  EXPECT_EQ(counts, (std::vector<int>{125, 150, 175, 200}));
  EXPECT_EQ(values, (std::vector<float>{0.75f, 0.5f, 0.25f, 0}));

  counts.clear();
  Counter(0, 3, 1, [&](int v) { counts.push_back(v); }).SetEase(Ease::Linear);
  // The raw values are 0.6, 1.2, 1.8, 2.4 and 3, so cutting off the fraction would give 0 first
  // instead of 1.
  engine.RunFrames(5, 0.2f);  // rounded to the nearest integer
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3}));
}

TEST_F(TweenTest, CallbacksRunInOrderAndOnce) {
  Journal j;
  MoveLocalX(t, 1, 0.5f)
      .OnStart([&] { j.push_back("start"); })
      .OnUpdate([&] { j.push_back("update"); })
      .OnStepComplete([&] { j.push_back("step"); })
      .OnComplete([&] { j.push_back("complete"); })
      .OnKill([&] { j.push_back("kill"); });
  // The tween ends on the second of four frames. Its last update comes before the end callbacks,
  // kill follows complete even on a normal end, and the two spare frames add nothing.
  engine.RunFrames(4, 0.25f);
  EXPECT_EQ(j, (Journal{"start", "update", "update", "step", "complete", "kill"}));

  j.clear();
  DelayedCall(1, [&] { j.push_back("late"); });
  // The call is still 0.1 seconds away after these three frames.
  engine.RunFrames(3, 0.3f);
  EXPECT_TRUE(j.empty());
  engine.Step(0.1f);
  EXPECT_EQ(j, Journal{"late"});
}

TEST_F(TweenTest, KillByIdOrTargetWithAndWithoutCompleting) {
  auto& u = GameObject::Create("U")->transform();
  Journal j;
  MoveLocalX(t, 10, 1).SetEase(Ease::Linear).SetId("a").OnComplete([&] { j.push_back("a"); });
  ScaleX(t, 3, 1).SetEase(Ease::Linear).OnComplete([&] { j.push_back("scale"); });
  MoveLocalX(u, 10, 1).SetEase(Ease::Linear).SetId("b").OnComplete([&] { j.push_back("b"); });
  // All three tweens stand half way: both x at 5 and the scale at 2, the values the kills below
  // start from.
  engine.Step(0.5f);

  EXPECT_EQ(Kill("a"), 1);        // stops where it stands, no completion
  EXPECT_EQ(Kill("b", true), 1);  // jumps to the end and completes
  EXPECT_EQ(j, Journal{"b"});
  EXPECT_EQ(u.localPosition().x, 10);
  engine.Step(0.25f);
  EXPECT_EQ(t.localPosition().x, 5);
  EXPECT_FLOAT_EQ(t.localScale().x, 2.5f);  // the other tween of t runs on

  EXPECT_TRUE(IsTweening(obj));
  // Only the scale tween of t is left, since its move was killed by id. The transform is looked up
  // by its object, the same target that IsTweening is asked about.
  EXPECT_EQ(KillTarget(t), 1);
  EXPECT_FALSE(IsTweening(obj));
  EXPECT_EQ(Kill("missing"), 0);

  auto h = ScaleY(t, 5, 1).SetEase(Ease::Linear);
  engine.Step(0.5f);
  // Completing by target jumps from the halfway value straight to 5, and the handle then reports
  // complete but no longer active.
  EXPECT_EQ(KillTarget(obj, true), 1);
  EXPECT_EQ(t.localScale().y, 5);
  EXPECT_TRUE(h.IsComplete());
  EXPECT_FALSE(h.IsActive());
  h.Kill();  // killing an ended tween is harmless
  engine.Step(0.5f);
  EXPECT_EQ(t.localScale().y, 5);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensSilently) {
  Journal j;
  auto move = MoveLocalX(t, 10, 1)
                  .OnUpdate([&] { j.push_back("update"); })
                  .OnComplete([&] { j.push_back("complete"); })
                  .OnKill([&] { j.push_back("kill"); });
  auto* comp = obj->AddComponent<testing::Recorder>();
  float seen = 0;
  // Bound to a component instead of the object, so this covers targets that go away together with
  // their owner.
  auto bound = To<float>(
      comp, [&] { return seen; },
      [comp, &seen](float v) {
        comp->frames = 1;  // reaches into the target: must never run once it is gone
        seen = v;
      },
      1, 1);
  auto seq = Sequence();
  // The child of a sequence has a target of its own, and its loss must not stop the sequence
  // around it.
  seq.Append(Scale(t, 2, 1));
  engine.Step(0.25f);
  ASSERT_EQ(j, Journal{"update"});

  GameObject::Destroy(obj);  // at the end of this frame
  engine.Step(0.25f);
  engine.RunFrames(10, 0.25f);
  // The second update belongs to the frame in which Destroy was called, as the object lives until
  // that frame ends. After that neither complete nor kill is reported.
  EXPECT_EQ(j, (Journal{"update", "update"}));
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(move.IsComplete());
  EXPECT_FALSE(bound.IsActive());
  EXPECT_TRUE(seq.IsComplete());  // the sequence itself has no target and runs out
  EXPECT_EQ(ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillMakeAndDestroy) {
  auto& u = GameObject::Create("U")->transform();
  Journal j;
  // Made before the tween that kills it, so it has already had its turn in the first frame when
  // that callback runs.
  auto other = MoveLocalX(u, 10, 1).OnUpdate([&] { j.push_back("other"); });
  MoveLocalX(t, 1, 0.25f).OnComplete([&] {
    other.Kill();
    GameObject::DestroyImmediate(u.gameObject());
    // Made during the update pass, so it starts on the next frame and needs the second step to
    // finish.
    MoveLocalY(t, 4, 0.25f).SetEase(Ease::Linear).OnComplete([&] { j.push_back("chained"); });
  });
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_EQ(t.localPosition().y, 4);
  EXPECT_EQ(j, (Journal{"other", "chained"}));  // other ran once, in the first frame

  auto self = ScaleX(t, 2, 1);
  // Here the callback ends the very tween that is being rendered, so the manager must cope with a
  // core that finishes during its own update.
  self.OnUpdate([&] { self.Kill(); });
  engine.Step(0.25f);
  EXPECT_FALSE(self.IsActive());
}

// Targets seen alive are not looked at again until something is freed: one
// freed by an earlier tween's callback in the same frame, or between frames
// while the rest live on, must still stop its tweens before they touch it.
TEST_F(TweenTest, ATargetFreedMidFrameOrBetweenFramesIsNeverTouched) {
  struct Case {
    const char* what;
    bool duringTheFrame;
  };
  for (const Case c : {Case{"freed by a callback", true}, Case{"freed between frames", false}}) {
    auto* doomed = GameObject::Create("Doomed");
    auto* comp = doomed->AddComponent<testing::Recorder>();
    auto* bystander = GameObject::Create("Bystander");
    int touched = 0, bystanderFrames = 0;
    // Made before the doomed tween, so its update callback runs earlier in the same frame.
    auto killer = MoveLocalX(t, 10, 1);
    // The handle turns empty once the object is gone, which keeps the callback from destroying it
    // again in later frames.
    Handle<GameObject> alive(doomed);
    if (c.duringTheFrame)
      killer.OnUpdate([&] {
        // True first in the third frame: the object is freed there before the doomed tween's turn,
        // so touched has to stay at 2.
        if (touched == 2 && alive) GameObject::DestroyImmediate(alive.get());
      });
    auto onDoomed = To<float>(
        comp, [] { return 0.0f; },
        [comp, &touched](float) {
          comp->frames = 1;  // reaches into the target
          ++touched;
        },
        1, 1);
    // Its target lives on, so it must be updated in all four frames whatever happens to its
    // neighbour.
    MoveLocalX(bystander->transform(), 10, 1).OnUpdate([&] { ++bystanderFrames; });
    engine.Step(0.1f);
    engine.Step(0.1f);  // seen alive twice: the second look is skipped
    if (!c.duringTheFrame) GameObject::DestroyImmediate(doomed);
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(touched, 2) << c.what;
    EXPECT_FALSE(onDoomed.IsActive()) << c.what;
    EXPECT_EQ(bystanderFrames, 4) << c.what;
    // The callbacks hold references to locals of this loop pass, so their tweens must end before
    // the next pass; the tween on t would otherwise run on into it.
    KillAll();
    GameObject::DestroyImmediate(bystander);
  }
}

TEST_F(TweenTest, PauseHoldsATweenWhereItIs) {
  auto tw = MoveLocalX(t, 10, 1).SetEase(Ease::Linear);
  engine.Step(0.25f);
  tw.Pause();
  // Paused time is not made up later: 0.25 before and 0.25 after the pause give 0.5 elapsed and x
  // at 5.
  engine.Step(0.5f);
  EXPECT_EQ(t.localPosition().x, 2.5f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Play();
  engine.Step(0.25f);
  EXPECT_EQ(t.localPosition().x, 5);
  EXPECT_FLOAT_EQ(tw.Elapsed(), 0.5f);
}

TEST_F(TweenTest, SequencesPlaceTweensAndCallbacksOnOneTimeline) {
  Journal j;
  auto seq = Sequence();
  // The timeline: x to 10 and the scale over 0 to 1, x to 20 over 1 to 2, the interval up to 2.5
  // and the end callback there. Inserted elements do not shift what is appended later, and the y
  // move ends at 0.75, so the length stays 2.5.
  seq.Append(MoveLocalX(t, 10, 1).SetEase(Ease::Linear))
      .Join(ScaleX(t, 3, 1).SetEase(Ease::Linear))
      .Append(MoveLocalX(t, 20, 1).SetEase(Ease::Linear))  // starts where the first ended
      .InsertCallback(0.5f, [&] { j.push_back("half"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { j.push_back("end"); })
      .Insert(0, MoveLocalY(t, 8, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
      .OnComplete([&] { j.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  EXPECT_EQ(ActiveCount(), 1u);  // the children run inside the sequence only

  engine.Step(0.5f);
  // The y move has used 0.25 of its 0.5 seconds once its delay is taken off, so it is half way to
  // 8.
  EXPECT_EQ(t.localPosition(), Vec3(5, 4, 0));
  EXPECT_EQ(t.localScale().x, 2);
  EXPECT_EQ(j, Journal{"half"});
  engine.Step(1);
  EXPECT_EQ(t.localPosition(), Vec3(15, 8, 0));
  // At 2.25 seconds both x moves are over and only the interval is running.
  engine.Step(0.75f);
  EXPECT_EQ(t.localPosition().x, 20);
  EXPECT_EQ(j, Journal{"half"});  // the interval
  engine.Step(0.25f);
  EXPECT_EQ(j, (Journal{"half", "end", "complete"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, ASequenceJumpedToItsEndRunsEveryElementInOrder) {
  Journal j;
  auto seq = Sequence();
  seq.Append(MoveLocalX(t, 10, 1).OnComplete([&] { j.push_back("first"); }))
      .AppendCallback([&] { j.push_back("between"); })
      .Append(MoveLocalX(t, -10, 1).SetRelative().OnStart([&] { j.push_back("second"); }));
  engine.Step(5);
  // The second move reads its start after the first has finished, so it goes from 10 to 10 - 10 =
  // 0. A start read in advance would have led to -10.
  EXPECT_EQ(t.localPosition().x, 0);
  EXPECT_EQ(j, (Journal{"first", "between", "second"}));
}

TEST_F(TweenTest, SequenceLoopsRestartFromTheFirstStartOrPlayBack) {
  auto seq = Sequence();
  seq.Append(MoveLocalX(t, 10, 1).SetEase(Ease::Linear))
      .Append(MoveLocalX(t, 20, 1).SetEase(Ease::Linear))
      .SetLoops(2);
  int calls = 0;
  // Placed at time 0, the callback has to run once in each loop, the restarted one included.
  seq.InsertCallback(0, [&] { ++calls; });
  engine.Step(1.5f);
  EXPECT_EQ(t.localPosition().x, 15);
  // At 2.5 seconds the second loop is 0.5 in. A first move that read its start again would begin
  // at 20 and stand at 15.
  engine.Step(1);
  EXPECT_EQ(t.localPosition().x, 5);  // the second loop starts again from 0
  EXPECT_EQ(calls, 2);
  engine.Step(1.5f);
  EXPECT_EQ(t.localPosition().x, 20);
  EXPECT_TRUE(seq.IsComplete());

  auto& u = GameObject::Create("U")->transform();
  auto yoyo = Sequence();
  yoyo.Append(MoveLocalX(u, 10, 1).SetEase(Ease::Linear))
      .Append(MoveLocalY(u, 10, 1).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  engine.Step(2);
  EXPECT_EQ(u.localPosition(), Vec3(10, 10, 0));
  // Playing back takes the children in reverse: y returns first while x stays at 10, and x follows
  // one second later.
  engine.Step(0.5f);
  EXPECT_EQ(u.localPosition(), Vec3(10, 5, 0));
  engine.Step(1);
  EXPECT_EQ(u.localPosition(), Vec3(5, 0, 0));
  engine.Step(0.5f);
  EXPECT_EQ(u.localPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, SequencesRefuseTweensThatRunElsewhere) {
  LogCapture log;
  auto running = MoveLocalX(t, 1, 1);
  // Once stepped, the tween has begun on its own, and a sequence no longer accepts it.
  engine.Step(0.1f);
  auto seq = Sequence();
  seq.Append(running);
  EXPECT_EQ(seq.Duration(), 0);
  EXPECT_TRUE(log.Contains("tween sequence"));
  EXPECT_TRUE(running.IsActive());  // left alone
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndComesBack) {
  t.SetLocalPosition({50, 50, 0});
  ShakePosition(t, 0.5f, 10, 10, 90, false, true);
  float furthest = 0;
  for (int i = 0; i < 30; ++i) {
    engine.Step(1.0f / 60);
    Vec3 off = t.localPosition() - Vec3(50, 50, 0);
    // Each of the two shaken axes may be off by up to 10, so the distance may reach 10 times the
    // square root of 2.
    EXPECT_LE(off.Length(), 10 * std::sqrt(2.0f) + 1e-3f);
    EXPECT_EQ(off.z, 0);
    furthest = std::max(furthest, off.Length());
  }
  // Without this, a shake that never moved the object would pass the limits above.
  EXPECT_GT(furthest, 1);
  // Thirty frames of 1/60 second are the whole duration, after which the start position is
  // restored exactly.
  EXPECT_EQ(t.localPosition(), Vec3(50, 50, 0));
  EXPECT_EQ(ActiveCount(), 0u);
}

// Uses no fixture, because its engine member would be running.
TEST(TweenWithoutEngine, IsInert) {
  LogCapture log;
  auto tw = Value(0, 1, 1, [](float) {});
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(log.Contains("without a running engine"));
  EXPECT_EQ(Kill("x"), 0);
}

TEST(TweenEngineLifetime, EachEngineHasItsOwnTweens) {
  {
    Engine first;
    // Ten seconds long and never stepped, so it is still registered when its engine is destroyed.
    Value(0, 1, 10, [](float) {});
    EXPECT_EQ(ActiveCount(), 1u);
  }  // ends with a tween still running
  Engine second;
  // A list shared between engines would still count the tween left by the first.
  EXPECT_EQ(ActiveCount(), 0u);
}

}  // namespace
}  // namespace host::tween
