// The suit icon and the wash-face button of the home scene (hidden there;
// shown here): the icon records its item as the chosen suit and plays the
// item's effect for 2 s; the wash button switches itself off, fades out,
// plays the wash and leaves for the puzzle scene 4 s later.
#include <gtest/gtest.h>

#include <string>

#include "core/config/dress_up_template.h"
#include "core/services/game_manager.h"
#include "framework/scenes/loading_scene.h"
#include "home/testing/choice_fixture.h"

using home_testing::ChoiceHomeRun;

namespace {

class SuitAndWash : public ChoiceHomeRun {
 protected:
  void SetUp() override { ASSERT_TRUE(EnterHomeWithGuidesDone()); }
  // The objects of that name below the home's top layer.
  std::size_t OnTopLayer(const std::string& name) {
    std::size_t n = 0;
    for (const auto& child : scene->ccUITopLayer()->children()) n += child->name() == name;
    return n;
  }
};

TEST_F(SuitAndWash, TheSuitIconRecordsItsItemAndPlaysItsEffectEachTap) {
  auto* icon = scene->ccChooseClothesModel_ChooseClothesIcon();
  ASSERT_NE(icon, nullptr);
  scene->ccChooseClothesModel()->parent()->SetActive(true);
  engine().RunFrames(2);
  // Without an item a tap records nothing.
  icon->Button_ClickIcon()->Press();
  EXPECT_EQ(GameManager::Instance().ChooseSuit, "");

  icon->InitInfo(*DressUpTemplate::Tem("DU_Dress02"));
  engine().RunFor(0.6f);
  EXPECT_FLOAT_EQ(icon->Image_Clothes()->color().a, 1);
  EXPECT_NE(icon->Image_Clothes()->sprite(), nullptr);
  icon->Button_ClickIcon()->Press();
  icon->Button_ClickIcon()->Press();
  EXPECT_EQ(GameManager::Instance().ChooseSuit, "DU_Dress02");
  EXPECT_EQ(OnTopLayer("dress_choose"), 2u);
  engine().RunFor(2.2f);
  EXPECT_EQ(OnTopLayer("dress_choose"), 0u);
}

TEST_F(SuitAndWash, TheWashButtonFadesOutPlaysTheWashAndLeavesForThePuzzle) {
  auto* wash = scene->ccFaceButton_CleanFaceButton();
  ASSERT_NE(wash, nullptr);
  scene->ccFaceButton()->parent()->SetActive(true);
  engine().RunFrames(2);
  wash->Button_Click()->Press();
  EXPECT_FALSE(wash->Button_Click()->interactable());
  EXPECT_EQ(OnTopLayer("Wash"), 1u);
  engine().RunFor(0.2f);
  for (auto* image : wash->Image_List()) EXPECT_FLOAT_EQ(image->color().a, 0);
  engine().RunFor(3.5f);
  EXPECT_FALSE(LoadingScene::Loading);
  engine().RunFor(0.5f);
  EXPECT_TRUE(LoadingScene::Loading);
  EXPECT_EQ(LoadingScene::NextScene.Get(), "GameScene");
}

}  // namespace
