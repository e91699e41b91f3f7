// The rating prompt: its answers, what they store and report.
#include <gtest/gtest.h>

#include "core/config/difference_template.h"
#include "core/save/player_data.h"
#include "shop/testing/shop_test_support.h"
#include "shop/ui_rate.h"

namespace {

class RatingPromptTest : public shop_testing::OfferRun {};

TEST_F(RatingPromptTest, LikeRecordsTheRatingOpensTheStoreAndRefuseOnlyCloses) {
  struct Case {
    void (UIRate::*answer)();
    const char* behavior;
    bool rated;
  };
  ASSERT_TRUE(GameManager::Instance().difference && GameManager::Instance().difference->ShowRate);
  // Like comes last because its rating is saved: run earlier, it would make IsRate() true for the
  // two cases that expect false.
  for (Case c :
       {Case{&UIRate::OnClikcRefuse, "refuse", false}, Case{&UIRate::OnClickClose, "close", false},
        Case{&UIRate::OnClickLike, "yes", true}}) {
    SCOPED_TRACE(c.behavior);
    auto* rate = UIRate::Create();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->gameObject()->parent(), offerHome->front);
    // Differs per case, as in "01010refuse", so the newest report can't be mistaken for one an
    // earlier case sent.
    rate->TaskId = std::string("01010") + c.behavior;
    rate->UIAppear();
    engine().Step();
    EXPECT_TRUE(GameManager::Instance().InOpenUI);
    (rate->*c.answer)();
    EXPECT_EQ(PlayerData::Instance().IsRate(), c.rated);
    // Reports pile up over the cases, so back() is the one this answer sent.
    auto sent = Sent("zq_yes_open");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Keys(), (std::vector<std::string>{"ABT", "task_id", "behavior"}));
    EXPECT_EQ(sent.back().Text("task_id"), rate->TaskId);
    EXPECT_EQ(sent.back().Text("behavior"), c.behavior);
    // The prompt goes inactive after kHideDelay, not in the press itself; the extra 0.1 s takes
    // the run past that moment.
    engine().RunFor(UIPanel::kHideDelay + 0.1f);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
    EXPECT_FALSE(GameManager::Instance().InOpenUI);
  }
}

TEST_F(RatingPromptTest, TheButtonsAreBoundAndWorkOnlyOnceAnAnswerIsGiven) {
  auto* rate = UIRate::Create();
  ASSERT_NE(rate, nullptr);
  rate->UIAppear();
  engine().Step();
  rate->ccButtonRefuse_Button()->Press();
  rate->ccButtonLike_Button()->Press();  // closing already: no second answer
  // Like, pressed after Refuse, must neither report nor save: one report and no rating show that
  // the first answer stands.
  EXPECT_EQ(Sent("zq_yes_open").size(), 1u);
  EXPECT_FALSE(PlayerData::Instance().IsRate());
}

}  // namespace
