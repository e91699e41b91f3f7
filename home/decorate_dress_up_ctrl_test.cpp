// The re-choose panel on the real home scene and data set: its lists follow
// the current story's finished choice tasks, the home's Decorate and DressUp
// buttons follow the lists, the columns and tabs, an entry reopening its
// task's panel as a re-choice, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/player_data.h"
#include "home/testing/choice_fixture.h"
#include "host/ui/ui_driver.h"
#include "makeover/decorate_dress_up_ctrl.h"

using home_testing::ChoiceHomeRun;

namespace {

// The panel lists the current story's tasks, so this has to be the story the home opens in.
constexpr const char* kStory = "Player0101";

// Runs on the real home; panel is null until EnterWith has entered it.
class ReChoosePanel : public ChoiceHomeRun {
 protected:
  // Records the tasks finished in the current story, then enters the home.
  void EnterWith(const std::vector<std::string>& finished) {
    // Recorded before the home is entered, because the panel fills its lists then; tasks finished
    // later need UpdateInfo.
    for (const auto& task : finished) PlayerData::Instance().SetFinishTask(kStory, task, "");
    ASSERT_TRUE(EnterHomeWithGuidesDone());
    panel = DecorateDressUpCtrl::Instance.get();
    ASSERT_NE(panel, nullptr);
  }
  static std::vector<std::string> Keys(
      const std::vector<host::Handle<TaskDecorateDressUpItem>>& items) {
    std::vector<std::string> keys;
    // Goes through each handle unchecked, so the items must still be alive.
    for (const auto& item : items) keys.push_back(item->_TaskTemplate->key);
    return keys;
  }
  float X(host::GameObject* o) { return o->transform().localPosition().x; }
  float Y(host::GameObject* o) { return o->transform().localPosition().y; }

  DecorateDressUpCtrl* panel = nullptr;
};

TEST_F(ReChoosePanel, WithoutFinishedChoicesItIsEmptyAndTheHomeShowsNeitherButton) {
  EnterWith({"0101001", "0101002"});  // cleaning tasks are never listed
  EXPECT_TRUE(panel->DecorateItemList.empty());
  EXPECT_TRUE(panel->MakeUpItemList.empty());
  EXPECT_TRUE(panel->ClothesItemList.empty());
  // An empty group keeps the base height, the 825 that GroupHeight(0) gives.
  for (auto* group :
       {panel->ccDecorateShowGroup(), panel->ccClothShowGroup(), panel->ccMakeUpShowGroup()})
    EXPECT_EQ(group->transform().sizeDelta(), host::Vec2(120, 825));
  EXPECT_FALSE(scene->ccDecorateButton()->activeSelf());
  EXPECT_FALSE(scene->ccDressUpButton()->activeSelf());
}

TEST_F(ReChoosePanel, ListsEachFinishedChoiceTaskOnceInTheOrderFinished) {
  // The repeated 0101005 keeps its first place and is not listed again; 0101013 goes to the
  // make-up list.
  EnterWith({"0101005", "0101004", "0101005", "0101013"});
  EXPECT_EQ(Keys(panel->DecorateItemList), (std::vector<std::string>{"0101005", "0101004"}));
  EXPECT_EQ(Keys(panel->MakeUpItemList), std::vector<std::string>{"0101013"});
  EXPECT_TRUE(panel->ClothesItemList.empty());
  // The model entry stays hidden, while the listed ones are active and have a picture.
  EXPECT_FALSE(panel->ccDecorateTaskItem()->activeSelf());
  for (const auto& item : panel->DecorateItemList) {
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_NE(item->Image_Icon()->sprite(), nullptr);
  }
  EXPECT_TRUE(scene->ccDecorateButton()->activeSelf());
  EXPECT_TRUE(scene->ccDressUpButton()->activeSelf());
}

TEST_F(ReChoosePanel, AGroupGrowsByOneRowForEachEntryPastSix) {
  struct Case {
    std::size_t count;
    float height;
  };
  // Six entries fit into 825 and each one more adds 128: 825 + 128 = 953 for seven, 825 + 4 * 128
  // = 1337 for ten.
  for (auto [count, height] : {Case{0, 825}, Case{6, 825}, Case{7, 953}, Case{10, 1337}})
    EXPECT_FLOAT_EQ(DecorateDressUpCtrl::GroupHeight(count), height) << count;
}

TEST_F(ReChoosePanel, TheDressColumnOpensOnClothesWhenThereAreAnyElseOnMakeUp) {
  struct Case {
    std::vector<std::string> finished;
    bool clothes;
  };
  // Both cases share one save and one home, and nothing here takes a finished task back, so the
  // case without clothes has to come first.
  const Case cases[] = {{{"0101013"}, false}, {{"0101013", "0101012"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clothes ? "with clothes" : "make-up only");
    PlayerData::Instance().SetFinishTask(kStory, c.finished.back(), "");
    // The first pass enters the home; in the second the panel exists, and UpdateInfo brings the
    // newly recorded 0101012 into its lists.
    if (!panel) EnterWith(c.finished);
    panel->UpdateInfo();
    scene->OnClickDressUp();
    EXPECT_TRUE(panel->ccDressUpShow()->activeSelf());
    EXPECT_FALSE(panel->ccDecorateShow()->activeSelf());
    EXPECT_TRUE(panel->ccButton()->activeSelf());
    EXPECT_EQ(panel->ccTaskClothScrollView()->activeSelf(), c.clothes);
    EXPECT_EQ(panel->ccTaskMakeUpScrollView()->activeSelf(), !c.clothes);
    // A tab's Off object is active while that tab is the open one.
    EXPECT_EQ(panel->ccButtonClothingOff()->activeSelf(), c.clothes);
    EXPECT_EQ(panel->ccButtonFaceOff()->activeSelf(), !c.clothes);
  }
  // A tab tapped twice leaves what one tap leaves.
  panel->OnClickFace();
  panel->OnClickFace();
  EXPECT_TRUE(panel->ccTaskMakeUpScrollView()->activeSelf());
  EXPECT_FALSE(panel->ccTaskClothScrollView()->activeSelf());
  EXPECT_EQ(panel->ccButtonFaceImage_Image()->sprite()->name, "but_makeup");
}

TEST_F(ReChoosePanel, AnEntryReopensItsTaskAsAReChoiceAndTheCloseSlidesThePanelBack) {
  EnterWith({"0101004"});
  scene->OnClickDecorate();
  // Lets the slides end, since the positions checked next are their end points.
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(X(panel->ccDecorateShow()), 0);
  EXPECT_FLOAT_EQ(X(panel->ccDecorateDressReturn()), 80);
  // Tapped through the driver, not called, so the entry's button is tested along with its handler.
  ASSERT_TRUE(host::ui::TapObject(engine(), panel->DecorateItemList.at(0)->gameObject()));
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(X(panel->ccDecorateShow()), 150);
  EXPECT_FLOAT_EQ(Y(panel->ccButton()), -1000);
  // Fatal when it fails, as the next line reads the first icon.
  ASSERT_EQ(scene->DecorateIconList.size(), 3u);
  EXPECT_TRUE(scene->DecorateIconList[0]->IsTask);
  EXPECT_TRUE(scene->ccChooiceDecorateClose()->activeSelf());
  ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccChooiceDecorateClose()));
  engine().RunFor(0.5f);
  // Closing the choice leads back to the open panel, not to the home's buttons.
  EXPECT_FLOAT_EQ(X(panel->ccDecorateShow()), 0);
  EXPECT_TRUE(panel->ccDecorateShow()->activeSelf());
  // The return button: panel out, the home's buttons in.
  ASSERT_TRUE(host::ui::TapObject(engine(), panel->ccDecorateDressReturn()));
  engine().RunFor(0.5f);
  // -50 is the return button's place while the panel is away, 80 its place while the panel is
  // open.
  EXPECT_FLOAT_EQ(X(panel->ccDecorateDressReturn()), -50);
  EXPECT_FLOAT_EQ(scene->ccTaskButton()->transform().localPosition().x, 90);
  EXPECT_TRUE(scene->ccDecorateButton()->activeSelf());
}

}  // namespace
