// The home's choice panels on the real scene and data set: filling a panel
// with the task's items, the icons' lock badges (per character and per
// room), trying items by tapping icons, and the confirm and close buttons of
// a live task and of a re-choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "home/testing/choice_fixture.h"
#include "host/ui/ui_driver.h"
#include "makeover/character.h"
#include "makeover/decorate_icon.h"
#include "makeover/make_up_icon.h"
#include "makeover/ui_decorate_unlock.h"
#include "makeover/ui_dress_up_unlock.h"

using home_testing::ChoiceHomeRun;

namespace {

// Task rows of the data set: a sofa, a dress and a make-up choice, each of
// one free item, one for 40/30/20 crystals and one for crystals or a video.
constexpr const char* kSofaTask = "0101004";
constexpr const char* kDressTask = "0101012";
constexpr const char* kMouthTask = "0101013";

bool Contains(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Gives the tests short access to icons by index and to two views of the player's state: SavedRoom
// and SavedOutfit read the save, while the tests read the tried items from the Final lists of the
// room and the doll.
class ChoicePanels : public ChoiceHomeRun {
 protected:
  void SetUp() override { ASSERT_TRUE(EnterHomeWithGuidesDone()); }

  // Dereferences the row unchecked, so the key must exist in the data set.
  static TaskTemplate Task(const char* key) { return *TaskTemplate::Tem(key); }

  std::vector<std::string> DecorateKeys() {
    std::vector<std::string> keys;
    for (auto& icon : scene->DecorateIconList) keys.push_back(icon->_DecorateTemplate->key);
    return keys;
  }
  // The index follows the order of the task's items, as the first test pins down: 0 is the free
  // one, 1 and 2 are priced. An index past the end throws.
  DecorateIcon* DecorateAt(std::size_t i) { return scene->DecorateIconList.at(i).get(); }
  MakeUpIcon* MakeUpAt(std::size_t i) { return scene->MakeUpIconList.at(i).get(); }
  // Taps an icon as the player would, once the panel has slid in.
  void Tap(host::GameObject* object) {
    // Long enough for the make-up panel too, which starts to slide only 0.5 s after its call. Each
    // Tap thus moves the game clock by 0.8 s, which counts in any timing checked afterwards.
    engine().RunFor(0.8f);
    // A failed ASSERT leaves only this helper; the calling test runs on, so its later checks may
    // fail as well.
    ASSERT_TRUE(host::ui::TapObject(engine(), object)) << object->name();
  }
  // Reads the list stored for the current room, so an item that is merely being tried does not
  // appear here.
  std::vector<std::string> SavedRoom() {
    auto list =
        PlayerData::Instance().GetAppointRoomDecorate(PlayerData::Instance().GetCurrentRoomKey());
    std::vector<std::string> keys;
    for (auto& row : list) keys.push_back(row->key);
    return keys;
  }
  std::vector<std::string> SavedOutfit() {
    std::vector<std::string> keys;
    auto& data = PlayerData::Instance();
    for (auto& row : data.GetAppointNpcWear(data.GetCurrentNpcKey())) keys.push_back(row->key);
    return keys;
  }
};

TEST_F(ChoicePanels, OpeningListsOneIconPerItemAndHidesTheButtons) {
  // Both rounds use the same scene without closing the panel between them, which is what lets the
  // last check see whether the first round's icons were removed.
  for (bool isTask : {false, true}) {
    SCOPED_TRACE(isTask ? "re-choice" : "live task");
    scene->Decorate(Task(kSofaTask), isTask);
    EXPECT_EQ(DecorateKeys(), (std::vector<std::string>{"DC_Sofa01", "DC_Sofa02", "DC_Sofa03"}));
    EXPECT_FALSE(scene->ccDecorateIconButton()->activeSelf());
    EXPECT_FALSE(scene->ccChooiceDecorateConfirm()->activeSelf());
    // Only a re-choice can be closed without choosing; a live task shows no close button.
    EXPECT_EQ(scene->ccChooiceDecorateClose()->activeSelf(), isTask);
    for (auto& icon : scene->DecorateIconList) {
      EXPECT_TRUE(icon->gameObject()->activeSelf());
      EXPECT_FALSE(icon->Obj_Choose()->activeSelf());
      EXPECT_EQ(icon->IsTask, isTask);
      ASSERT_NE(icon->Image_Icon()->sprite(), nullptr);
    }
    engine().RunFor(0.3f);
    EXPECT_FLOAT_EQ(scene->ccDecorateMovePoint()->transform().localPosition().y, 0);
  }
  // The second opening destroyed the first one's icons.
  EXPECT_EQ(scene->ccDecorateIconButton()->parent()->childCount(), 1u + 3u);
}

TEST_F(ChoicePanels, TheLockBadgeFollowsThePriceAndTheUnlockedListOfTheCharacterOrRoom) {
  auto& data = PlayerData::Instance();
  // Both panels are filled side by side, so one loop can compare the same index in the room's
  // icons and in the character's icons.
  scene->Decorate(Task(kSofaTask), false);
  scene->DressUp(Task(kDressTask), false);
  struct Case {
    std::size_t index;
    bool locked;
  };
  // Free items never lock; priced ones lock until unlocked here.
  for (auto [i, locked] : {Case{0, false}, Case{1, true}, Case{2, true}}) {
    EXPECT_EQ(DecorateAt(i)->IsLock, locked) << i;
    EXPECT_EQ(DecorateAt(i)->Obj_Lock()->activeSelf(), locked) << i;
    EXPECT_EQ(MakeUpAt(i)->IsLock, locked) << i;
    EXPECT_EQ(MakeUpAt(i)->Obj_Lock()->activeSelf(), locked) << i;
  }
  // Each call unlocks the item at index 1 of its panel. Index 2 of the dress panel stays locked
  // below, which shows that an unlock covers just the named item.
  data.AddUnlockRoomDecorate("DC_Sofa02");
  data.AddUnlockDress("DU_Dress03");
  // The refresh updates the icons already in the lists, so the same indexes can be read again
  // without reopening the panels.
  scene->RefreshDecorateIcon();
  scene->RefreshMakeUpIcon();
  EXPECT_FALSE(DecorateAt(1)->IsLock);
  EXPECT_FALSE(DecorateAt(1)->Obj_Lock()->activeSelf());
  EXPECT_FALSE(MakeUpAt(1)->IsLock);
  EXPECT_TRUE(MakeUpAt(2)->IsLock);
  // Another character and another room have unlocked nothing.
  data.SetCurrentNpcKey("Player01002");
  data.GetNpcInfo();
  data.SetCurrentRoomKey("Room01002");
  data.GetRoomInfo();
  scene->RefreshDecorateIcon();
  scene->RefreshMakeUpIcon();
  // The same two items lock again because the unlocked lists are looked up for the current room
  // and the current character.
  EXPECT_TRUE(DecorateAt(1)->IsLock);
  EXPECT_TRUE(MakeUpAt(1)->IsLock);
}

TEST_F(ChoicePanels, ATapTriesTheItemAndMarksOnlyTheLastTappedIcon) {
  scene->Decorate(Task(kSofaTask), false);
  // The first tap gives the second one a mark to take away.
  Tap(DecorateAt(0)->gameObject());
  Tap(DecorateAt(2)->gameObject());  // locked: still tried and marked
  EXPECT_FALSE(DecorateAt(0)->Obj_Choose()->activeSelf());
  EXPECT_TRUE(DecorateAt(2)->Obj_Choose()->activeSelf());
  EXPECT_EQ(scene->ChooseDecorateIcon.get(), DecorateAt(2));
  EXPECT_TRUE(scene->ccChooiceDecorateConfirm()->activeSelf());
  EXPECT_FALSE(scene->ccChooiceDecorateClose()->activeSelf());
  // A tried item goes into the room's working list alone; the save must not know it before a
  // confirm.
  EXPECT_TRUE(Contains(scene->mRoom_Player->FinalRoomDecorateList, "DC_Sofa03"));
  EXPECT_FALSE(Contains(SavedRoom(), "DC_Sofa03"));

  scene->OnClickChooiceDecorateClose();
  scene->DressUp(Task(kDressTask), true);
  // The doll's panel starts with no chosen icon, although a sofa was tapped just before: the two
  // kinds keep separate choices.
  EXPECT_EQ(scene->ChooseMakeUpIcon.get(), nullptr);
  Tap(MakeUpAt(1)->gameObject());
  EXPECT_TRUE(Contains(scene->mCharacter_Player->FinalWearClothesList, "DU_Dress03"));
  EXPECT_TRUE(scene->ccChooiceMakeupConfirm()->activeSelf());
  EXPECT_TRUE(scene->ccChooiceMakeupClose()->activeSelf());
  EXPECT_FALSE(Contains(SavedOutfit(), "DU_Dress03"));
}

TEST_F(ChoicePanels, ConfirmingAFreeDecorationSavesTheRoomAndClosesThePanel) {
  scene->Decorate(Task(kSofaTask), false);
  Tap(DecorateAt(0)->gameObject());
  ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccChooiceDecorateConfirm()));
  EXPECT_TRUE(Contains(SavedRoom(), "DC_Sofa01"));
  // The button goes dead at once, while the panel is still on its way out, so a second tap cannot
  // confirm again.
  EXPECT_FALSE(scene->ccChooiceDecorateConfirm_Button()->interactable());
  engine().RunFor(1.6f);
  // A y of -400 is the panel's hidden place and 0 its open one. The 1.6 s cover everything from
  // the confirm to the end of the slide.
  EXPECT_FLOAT_EQ(scene->ccDecorateMovePoint()->transform().localPosition().y, -400);
  // The doll comes back and the HUD slides in (the task has no story).
  EXPECT_FLOAT_EQ(scene->ccTaskButton()->transform().localPosition().x, 90);
}

TEST_F(ChoicePanels, ALockedItemIsNeverApplied) {
  scene->Decorate(Task(kSofaTask), false);
  Tap(DecorateAt(1)->gameObject());
  // Calls the handler directly, so the outcome rests on the lock and not on whether the button
  // could be tapped.
  scene->OnClickChooiceDecorateConfirm();
  EXPECT_FALSE(Contains(SavedRoom(), "DC_Sofa02"));
  // The button stays usable because nothing was applied: the player may unlock the item and
  // confirm again.
  EXPECT_TRUE(scene->ccChooiceDecorateConfirm_Button()->interactable());
  // Its unlock popup opened instead.
  ASSERT_NE(UIDecorateUnlock::Instance.get(), nullptr);
  EXPECT_TRUE(UIDecorateUnlock::Instance->gameObject()->activeSelf());
  UIDecorateUnlock::Instance->DisAppear();
  scene->OnClickChooiceDecorateClose();
  scene->DressUp(Task(kMouthTask), false);
  Tap(MakeUpAt(2)->gameObject());
  scene->OnClickChooiceMakeupConfirm();
  // Saving an outfit takes between 1.2 and 1.7 s after a confirm, as a later test shows, so 2 s
  // would reveal a late save.
  engine().RunFor(2);
  EXPECT_FALSE(Contains(SavedOutfit(), "DU_Mouth04"));
  ASSERT_NE(UIDressUpUnlock::Instance.get(), nullptr);
  EXPECT_TRUE(UIDressUpUnlock::Instance->gameObject()->activeSelf());
}

TEST_F(ChoicePanels, ClosingAReChoiceRestoresTheSavedRoomAndOutfit) {
  // Taken before the panel opens, so the comparison at the end is with the state before any item
  // was tried.
  auto room = SavedRoom();
  scene->Decorate(Task(kSofaTask), true);
  Tap(DecorateAt(0)->gameObject());
  Tap(DecorateAt(2)->gameObject());
  ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccChooiceDecorateClose()));
  EXPECT_EQ(scene->mRoom_Player->FinalRoomDecorateList, room);
  // Saving after the close is the real check: SavedRoom would be unchanged anyway while nothing is
  // written, but a tried item left in the working list would reach the save here.
  scene->mRoom_Player->SaveDecorate();
  EXPECT_EQ(SavedRoom(), room);

  auto outfit = SavedOutfit();
  scene->DressUp(Task(kDressTask), true);
  Tap(MakeUpAt(0)->gameObject());
  ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccChooiceMakeupClose()));
  EXPECT_FALSE(Contains(scene->mCharacter_Player->FinalWearClothesList, "DU_Dress02"));
  scene->mCharacter_Player->SaveWear();
  EXPECT_EQ(SavedOutfit(), outfit);
}

TEST_F(ChoicePanels, ConfirmingAMakeUpItemSavesTheOutfitAfterItsEffect) {
  scene->MakeUp(Task(kMouthTask), true);
  // The panel slides in 0.5 s after the call.
  engine().RunFor(0.4f);
  // At 0.4 s the panel must still wait at its hidden place; at 0.9 s in all, the 0.5 s wait and
  // the slide are both over.
  EXPECT_FLOAT_EQ(scene->ccMakeUpMovePoint()->transform().localPosition().y, -400);
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(scene->ccMakeUpMovePoint()->transform().localPosition().y, 0);
  Tap(MakeUpAt(0)->gameObject());
  ASSERT_TRUE(Contains(scene->mCharacter_Player->FinalWearClothesList, "DU_Mouth02"));
  ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccChooiceMakeupConfirm()));
  engine().RunFor(1.2f);
  // The two checks frame the moment of saving: at 1.2 s the effect still runs and the save is
  // untouched, at 1.7 s the item is stored and the panel is down.
  EXPECT_FALSE(Contains(SavedOutfit(), "DU_Mouth02"));
  engine().RunFor(0.5f);
  EXPECT_TRUE(Contains(SavedOutfit(), "DU_Mouth02"));
  EXPECT_FLOAT_EQ(scene->ccMakeUpMovePoint()->transform().localPosition().y, -400);
}

// The doll's holder is placed smaller than 1 in the scene: every way out of
// the clothes and make-up panels leaves it at that placing, and the make-up
// zoom doubles it.
TEST_F(ChoicePanels, EveryPanelLeavesTheDollAtItsPlacing) {
  // A reference to the live transform, read again in every round, whereas the scale and height
  // below are copies that keep the starting values.
  auto& born = scene->ccCharacterBornPoint()->transform();
  const host::Vec3 placed = born.localScale();
  const float placedY = born.localPosition().y;
  // With a placing of exactly 1, a panel that reset the scale to a plain 1 would pass unnoticed.
  ASSERT_LT(placed.x, 1);  // the case the fault needed
  struct Case {
    const char* what;
    const char* task;
    bool makeUp;
    bool confirm;
  } cases[] = {
      {"clothes, confirmed", kDressTask, false, true},
      {"clothes, closed", kDressTask, false, false},
      {"make-up, confirmed", kMouthTask, true, true},
      {"make-up, closed", kMouthTask, true, false},
  };
  // All four rounds run on one scene, so a scale left wrong by one round also shows in the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.makeUp)
      scene->MakeUp(Task(c.task), true);
    else
      scene->DressUp(Task(c.task), true);
    engine().RunFor(1);
    // The expected zoom is relative to the placing: a holder placed at 0.6 must read 1.2 in the
    // make-up panel and stay 0.6 in the clothes panel.
    EXPECT_NEAR(born.localScale().x, placed.x * (c.makeUp ? 2 : 1), 1e-4);
    Tap(MakeUpAt(0)->gameObject());
    if (c.confirm)
      ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccChooiceMakeupConfirm()));
    else
      ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccChooiceMakeupClose()));
    // Outlasts the confirm's effect and the way back, so the holder is measured at rest.
    engine().RunFor(2.5f);
    EXPECT_NEAR(born.localScale().x, placed.x, 1e-4);
    EXPECT_NEAR(born.localScale().y, placed.y, 1e-4);
    EXPECT_NEAR(born.localPosition().y, placedY, 1e-3);
  }
}

}  // namespace
