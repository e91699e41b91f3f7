// The story's small views, each on an object made for the test: the shader
// wipe, the picture holder and the notice board.
#include <gtest/gtest.h>

#include "home/notice_board_ctrl.h"
#include "home/story_cg_ctrl.h"
#include "home/talk_action_system.h"
#include "home/testing/home_fixture.h"
#include "home/testing/story_rows.h"
#include "home/turn_bg_effect.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"

using home_testing::HomeRun;
using home_testing::Kind;

namespace {

class SmallViews : public HomeRun {
 protected:
  // A failed assertion in SetUp keeps the test body from running, so the tests use scene without a
  // check.
  void SetUp() override { ASSERT_TRUE(EnterHome()); }
  // Parents the object to the scene's top layer, so it needs the scene that SetUp entered.
  host::GameObject* Make(const std::string& name) {
    return host::GameObject::Create(name, scene->ccUITopLayer());
  }
};

TEST_F(SmallViews, TheWipeRunsItsTwoStagesAndRemovesItself) {
  auto* wipe = Make("Wipe");
  auto* image = wipe->AddComponent<host::ui::Image>();
  auto material = std::make_shared<host::ui::Material>();
  // Both masks start away from 0, so the checks below can tell a reset to 0 from a value left
  // untouched.
  material->SetFloat("_MaskIn", 0.7f);
  material->SetFloat("_MaskOut", 0.7f);
  image->SetMaterial(material);
  wipe->AddComponent<TurnBgEffect>();
  // The wipe destroys its own object; the handle then reads null, where the raw pointer would
  // dangle.
  host::Handle<host::GameObject> alive(wipe);
  engine().Step();
  EXPECT_LT(material->GetFloat("_MaskIn"), 0.7f);  // set to 0, then rising
  EXPECT_EQ(material->GetFloat("_MaskOut"), 0);
  engine().RunFor(0.85f);
  EXPECT_FLOAT_EQ(material->GetFloat("_MaskIn"), 1);
  EXPECT_EQ(material->GetFloat("_MaskOut"), 0);
  engine().RunFor(0.3f);  // the pause between the stages
  EXPECT_EQ(material->GetFloat("_MaskOut"), 0);
  engine().RunFor(1.1f);
  EXPECT_EQ(alive.get(), nullptr);
}

TEST_F(SmallViews, ThePictureHolderTakesTheSpriteAtAPath) {
  auto* holder = Make("Holder");
  // The child is made before LoadImage runs, which without an Image_Story only logs and returns.
  auto* picture = host::GameObject::Create("Image_Story", holder);
  auto* image = picture->AddComponent<host::ui::Image>();
  auto* cg = holder->AddComponent<StoryCgCtrl>();
  cg->LoadImage("Textures/Story/bg_garden");
  ASSERT_NE(image->sprite(), nullptr);
  // A sprite is already in place here, so the null below shows that a bad path clears the old
  // picture.
  cg->LoadImage("Textures/Story/no_such_picture");
  EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(SmallViews, TheNoticeBoardShowsItsTextAndMovesTheStoryOnOnce) {
  home_testing::UseTalkRows({Kind("g_1", 18, 9), Kind("g_2", 18, 9), Kind("g_3", 12, 9)});
  auto& queue = TalkActionSystem::Instance();
  // Three rows make a double move visible: one move leaves g_2 in front, a second would leave g_3.
  queue.ActionKeyList = {"g_1", "g_2", "g_3"};
  auto* board = Make("Board");
  auto* info = host::GameObject::Create("Text_Info", board)->AddComponent<host::ui::Text>();
  // Switched off first, so the activeSelf check below shows that the notice turned its board on.
  board->SetActive(false);
  auto* notice = board->AddComponent<NoticeBoardCtrl>();
  host::Handle<host::GameObject> alive(board);
  notice->InitShowInfo("@7012");
  EXPECT_EQ(info->text(), GameManager::GetText("@7012"));
  engine().RunFor(0.55f);
  EXPECT_TRUE(board->activeSelf());
  notice->HideBoard();  // its own wait already runs: no second hide
  engine().RunFor(3);
  EXPECT_EQ(queue.ActionKeyList.front(), "g_2");
  engine().RunFor(1.1f);
  EXPECT_EQ(alive.get(), nullptr);
  EXPECT_EQ(queue.ActionKeyList.front(), "g_2");
}

}  // namespace
