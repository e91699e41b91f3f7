// Special levels: the NPC's animator answers the triggers the level sends it.
#include <gtest/gtest.h>

#include "framework/nubo_utils.h"
#include "host/anim/animator.h"
#include "host/game_object.h"
#include "puzzle/game_scene.h"
#include "puzzle/testing/puzzle_fixture.h"

namespace {

class NpcTest : public puzzle_testing::PuzzleRun {
 protected:
  void SetUp() override {
    PuzzleRun::SetUp();
    auto row = LevelTemplate::Tem("7");
    ASSERT_TRUE(row && row->IsSpecialLevel);
    // Level 1 is an ordinary level: its special group starts hidden.
    scene->ccSpecialLvPoint()->SetActive(true);
    npc = NuboUtils::Instantiate(row->SpinePath, scene->ccSpecialEffectMovePointTransform());
    ASSERT_NE(npc, nullptr);
    scene->Obj_Spine = npc;
    animator = npc->GetComponent<host::anim::Animator>();
    ASSERT_NE(animator, nullptr);
    engine().Step();
  }
  std::string State() const { return animator->GetCurrentStateInfo().name; }
  host::Vec3 BodyScale() const {
    return NuboUtils::FindGameObjectByNameInAllChildren(npc, "Body")->transform().localScale();
  }

  host::GameObject* npc = nullptr;
  host::anim::Animator* animator = nullptr;
};

TEST_F(NpcTest, EveryTriggerTheLevelSendsHasAState) {
  EXPECT_EQ(State(), "idle");
  // The idle table's moods, as its entries name them, and the two hits.
  for (const auto& entry :
       GameScene::ParseIdleInfo(LevelTemplate::Tem("7")->SpecialLvHitEffectInfo))
    EXPECT_TRUE(animator->HasState(entry.TriggerName)) << entry.TriggerName;
  for (const char* trigger : {"hurt", "angry", "idle", "bitch_hit", "bitch_tool01"}) {
    animator->SetTrigger(trigger);
    engine().RunFor(0.05f);
    EXPECT_EQ(State(), trigger);
  }
}

TEST_F(NpcTest, AHitPlaysOnceThenTheNpcFallsBackToIdleAndMoves) {
  animator->SetTrigger("angry");
  engine().RunFor(0.1f);
  scene->ShowNormalHitEffect(false);
  engine().RunFor(0.1f);
  EXPECT_EQ(State(), "bitch_hit");
  // The hit squashes the body.
  EXPECT_NE(BodyScale().x, BodyScale().y);
  engine().RunFor(0.6f);
  EXPECT_EQ(State(), "idle");
  // A reset trigger does not fire later.
  animator->SetTrigger("hurt");
  animator->ResetTrigger("hurt");
  engine().RunFor(0.1f);
  EXPECT_EQ(State(), "idle");
}

TEST_F(NpcTest, TheBombHitSpinsTheNpc) {
  scene->ShowBoomHitEffect();
  engine().RunFor(0.45f);
  EXPECT_EQ(State(), "bitch_tool01");
  auto* body = NuboUtils::FindGameObjectByNameInAllChildren(npc, "Body");
  EXPECT_GT(body->transform().localEulerAngles().z, 10.0f);
}

}  // namespace
