// The item preview tool on its scene file and the real data set: the type
// buttons made from the tables, their status after picks, hiding and
// showing a type's images and the doll, the key fields, and that nothing is
// saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/save/player_data.h"
#include "home/room_controller.h"
#include "home/testing/home_fixture.h"
#include "makeover/character.h"
#include "makeover/view_controller.h"
#include "makeover/view_decorate_button.h"
#include "makeover/view_dress_up_button.h"

using home_testing::HomeRun;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Loads "ViewScene" in place of the home scene and drives the tool through its own buttons,
// dropdowns and key fields. The tests read results from the doll's and the room's final lists as
// well as from the buttons.
class PreviewTool : public HomeRun {
 protected:
  void SetUp() override {
    app = StartApp();
    bool done = false;
    engine().scenes().LoadAsync("ViewScene", [&](bool) { done = true; });
    // The load's callback has to set done within these frames; otherwise the check below ends
    // SetUp before the tool is looked up.
    engine().RunFrames(3);
    ASSERT_TRUE(done);
    tool = ViewController::Instance.get();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->mCharacter_Player, nullptr);
  }
  Character& Doll() { return *tool->mCharacter_Player; }
  // The search starts at the root above the tool's room field, so the room controller has to stay
  // in the same hierarchy as that field.
  RoomController& Room() {
    return *tool->InputField_Room()->gameObject()->root()->GetComponentInChildren<RoomController>(
        true);
  }
  // Picks the option of that key in the type button's dropdown.
  template <class Button>
  void Pick(Button* button, const std::string& key) {
    // DropDownDic turns the key into the option's index. A key that the dropdown does not offer
    // makes at() throw, so the test fails here instead of picking another option.
    button->Dropdown_Item()->SetValue(button->DropDownDic.at(key));
  }

  ViewController* tool = nullptr;
};

TEST_F(PreviewTool, EveryTypeWithRowsGetsAButtonShowingWhatIsWornOrPlaced) {
  // The count is tied to the real data set: a dress-up type gained or lost in the tables changes
  // it.
  EXPECT_EQ(tool->ViewDressUpDic.size(), 15u);
  for (const char* none : {"Bathtub", "Stool", "Tpose_s", "Washstand"})
    EXPECT_EQ(tool->ViewDecorateDic.count(none), 0u) << none;
  ASSERT_EQ(tool->ViewDecorateDic.count("Sofa"), 1u);
  EXPECT_FALSE(tool->ViewButtonDressUp_Model()->gameObject()->activeSelf());
  // Player01001's default outfit and Room01001's decorations.
  auto* hair = tool->ViewDressUpDic.at("Hair");
  EXPECT_EQ(hair->Status(), ViewController::kGreen);
  EXPECT_EQ(hair->Dropdown_Item()->captionText()->text(), "DU_Hair01");
  EXPECT_EQ(hair->Text_ShowName()->text(), "头发");
  // "None" has to be the first option, because the next test takes an item off by choosing index
  // 0.
  EXPECT_EQ(hair->Dropdown_Item()->options.front().text, "None");
  auto* bag = tool->ViewDressUpDic.at("Bag");
  // The bag is the counterpart to the hair: with nothing of its type worn, the button is white and
  // its caption reads "None".
  EXPECT_EQ(bag->Status(), ViewController::kWhite);
  EXPECT_EQ(bag->Dropdown_Item()->captionText()->text(), "None");
  EXPECT_TRUE(Contains(Doll().FinalWearClothesList, "DU_Hair01"));
  EXPECT_TRUE(Contains(Room().FinalRoomDecorateList, "DC_Sofa00"));
  EXPECT_EQ(tool->ViewDecorateDic.at("Sofa")->Dropdown_Item()->captionText()->text(), "DC_Sofa00");
}

// Follows the three states of a button: white with nothing worn, green with the item worn and
// shown, red with its images hidden. A tap swaps green and red and leaves white alone.
TEST_F(PreviewTool, PickingWearsOrTakesOffAndTheButtonsFollow) {
  auto* dress = tool->ViewDressUpDic.at("Dress");
  Pick(dress, "DU_Dress03");
  EXPECT_TRUE(Contains(Doll().FinalWearClothesList, "DU_Dress03"));
  EXPECT_EQ(dress->Status(), ViewController::kGreen);
  EXPECT_EQ(dress->Dropdown_Item()->captionText()->text(), "DU_Dress03");
  auto* hair = tool->ViewDressUpDic.at("Hair");
  hair->Dropdown_Item()->SetValue(0);  // "None"
  EXPECT_FALSE(Contains(Doll().FinalWearClothesList, "DU_Hair01"));
  EXPECT_EQ(hair->Status(), ViewController::kWhite);
  // A white button's tap does nothing.
  hair->OnClickButton();
  EXPECT_EQ(hair->Status(), ViewController::kWhite);
  // Hiding and showing the worn dress's images.
  dress->OnClickButton();
  EXPECT_EQ(dress->Status(), ViewController::kRed);
  for (auto* o : dress->HideOrShowObjList) EXPECT_FALSE(o->activeSelf());
  dress->OnClickButton();
  EXPECT_EQ(dress->Status(), ViewController::kGreen);
  for (auto* o : dress->HideOrShowObjList) EXPECT_TRUE(o->activeSelf());
}

TEST_F(PreviewTool, PlacingADecorationShowsItsTypeAndNothingIsSaved) {
  // The saved room text is read before the pick and compared as a whole after the pick and both
  // taps, so a write that alters it in between fails the test.
  auto saved = engine().prefs().GetString("RoomInfov1", "");
  auto* sofa = tool->ViewDecorateDic.at("Sofa");
  Pick(sofa, "DC_Sofa02");
  // The room gets half a second of frames before its list is read, whereas the dress test reads
  // the doll's list straight after the pick.
  engine().RunFor(0.5f);
  EXPECT_TRUE(Contains(Room().FinalRoomDecorateList, "DC_Sofa02"));
  EXPECT_EQ(sofa->Status(), ViewController::kGreen);
  sofa->OnClickButton();
  EXPECT_EQ(sofa->Status(), ViewController::kRed);
  for (auto* o : sofa->HideOrShowObjList) EXPECT_FALSE(o->activeSelf());
  sofa->OnClickButton();
  for (auto* o : sofa->HideOrShowObjList) EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(engine().prefs().GetString("RoomInfov1", ""), saved);
}

TEST_F(PreviewTool, TheKeyFieldsRedressAndTheDollButtonHidesAndShows) {
  tool->InputField_Player()->SetText("Player01003");
  tool->OnClickPlayer();
  EXPECT_TRUE(Contains(Doll().FinalWearClothesList, "DU_Hat01"));
  // DU_Hat01 came with Player01003, so finding it still worn after this unknown key shows that the
  // outfit was neither cleared nor replaced.
  tool->InputField_Player()->SetText("NoSuchNpc");
  tool->OnClickPlayer();
  EXPECT_TRUE(Contains(Doll().FinalWearClothesList, "DU_Hat01"));
  tool->InputField_Room()->SetText("Room01002");
  tool->OnClickRoom();
  EXPECT_TRUE(Contains(Room().FinalRoomDecorateList, "DC_Bed00"));
  tool->OnClickHideShowPlayer();
  EXPECT_FALSE(Doll().gameObject()->activeSelf());
  tool->OnClickHideShowPlayer();
  EXPECT_TRUE(Doll().gameObject()->activeSelf());
  // Two taps must bring the flag back to its starting value along with the doll, or the next tap
  // would go the wrong way.
  EXPECT_FALSE(tool->isHide);
}

}  // namespace
