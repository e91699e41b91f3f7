// The dress-up doll on its real template and the data set's items: grouping
// by name, the exclusion rule, replacing and taking off, saving, the eye
// effects and the fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/app/testing/core_test_support.h"
#include "core/config/dress_up_template.h"
#include "core/save/player_data.h"
#include "framework/nubo_utils.h"
#include "host/log.h"
#include "makeover/character.h"
#include "makeover/makeover_components.h"
#include "makeover/testing/view_refs_case.h"

namespace {

class Doll : public core_testing::CoreRun {
 protected:
  void SetUp() override {
    RegisterMakeoverComponents();
    StartApp();
    EnterScene("DollTest");
    auto* object = NuboUtils::Instantiate(Character::kTemplate);
    ASSERT_NE(object, nullptr);
    doll = object->GetComponent<Character>();
    ASSERT_NE(doll, nullptr);
    ASSERT_TRUE(doll->InitCharacter(false));
  }
  static const DressUpTemplate& Row(const std::string& key) {
    auto row = DressUpTemplate::Tem(key);
    EXPECT_NE(row, nullptr) << key;
    return *row;
  }
  bool Shown(const std::string& name) {
    return doll->CharacterMountPointDic.at(name)->gameObject()->activeSelf();
  }
  bool Wears(const std::string& key) {
    auto& l = doll->FinalWearClothesList;
    return std::find(l.begin(), l.end(), key) != l.end();
  }
  Character* doll = nullptr;
};

// A doll of a few named images, for the naming rule.
class NamedDoll : public core_testing::CoreRun {
 protected:
  void SetUp() override {
    RegisterMakeoverComponents();
    StartApp();
    EnterScene("DollTest");
    host::Json kids = host::Json::array();
    for (const char* name : {"Eye", "Eye_L", "Bodyline_1", "Body_2", "hair_1", "Hat"})
      kids.push_back({{"name", name}, {"components", {{{"type", "Image"}}}}});
    ServeTemplate(
        "Test/Doll",
        {{"name", "Doll"}, {"components", {{{"type", "Character"}}}}, {"children", kids}});
    doll = NuboUtils::Instantiate("Test/Doll")->GetComponent<Character>();
  }
  Character* doll = nullptr;
};

}  // namespace

TEST_F(NamedDoll, ImagesAreGroupedByTheirNameBeforeTheFirstUnderscore) {
  ASSERT_TRUE(doll->InitCharacter(false));
  EXPECT_EQ(doll->CharacterMountPointDic.size(), 6u);
  EXPECT_EQ(doll->CharacterDressUpTypeDic.at(EnumDressUpType::Eye).size(), 2u);
  EXPECT_EQ(doll->CharacterDressUpTypeDic.count(EnumDressUpType::Hair),
            0u);  // "hair" is not "Hair"
  ASSERT_EQ(doll->Obj_BodyList.size(), 1u);
  EXPECT_EQ(doll->Obj_BodyList[0]->name(), "Body_2");
}

TEST_F(NamedDoll, TwoImagesOfOneNameStopTheIndexingWithAnError) {
  auto* extra = host::GameObject::Create("Hat", doll->gameObject());
  extra->AddComponent<host::ui::Image>();
  host::LogCapture log;
  EXPECT_FALSE(doll->InitCharacter(false));
  EXPECT_TRUE(log.ContainsError("two images are named \"Hat\""));
}

TEST_F(Doll, TheDefaultOutfitIsWornAndRecorded) {
  auto npc = PlayerData::Instance().GetCurrentNpcTemplate();
  ASSERT_NE(npc, nullptr);
  std::vector<std::string> keys;
  for (const auto& item : doll->GetFinalDress(npc->NPCWearList)) keys.push_back(item->key);
  doll->FinalWearClothesList.resize(doll->FinalWearClothesList.size() - keys.size());
  EXPECT_EQ(doll->FinalWearClothesList, keys);
  EXPECT_TRUE(Shown("Hair_front"));
  EXPECT_TRUE(Shown("Body"));
  EXPECT_FALSE(Shown("Hat"));
  EXPECT_TRUE(doll->StartBlink);
}

TEST_F(Doll, AnItemOfAWornSlotTakesItsPlaceInTheList) {
  ASSERT_TRUE(Wears("DU_Hair01"));
  auto before = doll->FinalWearClothesList;
  auto at = std::find(before.begin(), before.end(), "DU_Hair01") - before.begin();
  doll->WearDressUpFunc(Row("DU_Hair02"));
  ASSERT_EQ(doll->FinalWearClothesList.size(), before.size());
  EXPECT_EQ(doll->FinalWearClothesList[static_cast<std::size_t>(at)], "DU_Hair02");
  EXPECT_TRUE(Shown("Hair_front"));
}

TEST_F(Doll, AnItemTakesOffWhatItExcludes) {
  ASSERT_TRUE(Wears("DU_Dirtydress01"));
  doll->WearDressUpFunc(Row("DU_Dress01"));  // excludes Dirtydress, Jacket, Pants
  EXPECT_FALSE(Wears("DU_Dirtydress01"));
  EXPECT_FALSE(Shown("Dirtydress"));
  EXPECT_EQ(doll->FinalWearClothesList.back(), "DU_Dress01");
  EXPECT_TRUE(Shown("Dress"));
}

TEST_F(Doll, TheExclusionRuleDropsExcludedItemsOfAnOutfit) {
  auto item = [](std::string key, EnumDressUpType type, std::string mutex) {
    auto row = std::make_shared<DressUpTemplate>();
    row->key = std::move(key);
    row->DressUpType = type;
    row->DressMutex = std::move(mutex);
    return ConfigRef<DressUpTemplate>(row);
  };
  ConfigRefList<DressUpTemplate> outfit = {
      item("dress", EnumDressUpType::Dress, "Pants"), item("pants", EnumDressUpType::Pants, ""),
      item("hat", EnumDressUpType::Hat, "Hat"), item("shoes", EnumDressUpType::Shoes, "")};
  doll->FinalWearClothesList.clear();
  auto kept = doll->GetFinalDress(outfit);
  ASSERT_EQ(kept.size(), 2u);  // the pants are excluded, the hat excludes itself
  EXPECT_EQ(kept[0]->key, "dress");
  EXPECT_EQ(kept[1]->key, "shoes");
  EXPECT_EQ(doll->FinalWearClothesList, (std::vector<std::string>{"dress", "shoes"}));
}

TEST_F(Doll, TakingOffAndRemovingItems) {
  doll->TakeOffWear(EnumDressUpType::Hair);
  EXPECT_FALSE(Wears("DU_Hair01"));
  EXPECT_TRUE(Shown("Hair_front"));  // the pictures stay until the doll is re-dressed
  auto size = doll->FinalWearClothesList.size();
  doll->SetFinalWear();
  EXPECT_FALSE(Shown("Hair_front"));
  doll->SetFinalWear();
  EXPECT_EQ(doll->FinalWearClothesList.size(), size);
  doll->RemoveWear(Row("DU_Shoes01"));
  EXPECT_FALSE(Wears("DU_Shoes01"));
  EXPECT_FALSE(Shown("Shoes_l"));
  EXPECT_FALSE(Shown("Shoes_r"));
}

TEST_F(Doll, TheSavedOutfitIsACopyThatLaterTryOnsDoNotReach) {
  doll->SaveWear();
  auto saved = PlayerData::Instance().GetAppointNpcWear(doll->NPCKey);
  doll->WearDressUpFunc(Row("DU_Hair02"));
  auto again = PlayerData::Instance().GetAppointNpcWear(doll->NPCKey);
  ASSERT_EQ(again.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(again[i]->key, saved[i]->key);
  EXPECT_TRUE(std::none_of(again.begin(), again.end(),
                           [](const auto& r) { return r && r->key == "DU_Hair02"; }));
  // Re-dressing from the save undoes the try-on.
  doll->SetCurrentWear();
  EXPECT_TRUE(Wears("DU_Hair01"));
  EXPECT_FALSE(Wears("DU_Hair02"));
}

TEST_F(Doll, AnItemWithFewerPicturesThanMountPointsStopsWithAnError) {
  DressUpTemplate row;
  row.key = "DU_Short";
  row.DressUpType = EnumDressUpType::Shoes;
  row.MountPoint = "Shoes_l,Shoes_r";
  row.DressUpName = "shoes02_l";
  row.Pos = "0,0,0";
  host::LogCapture log;
  doll->WearDressUpFunc(row);
  EXPECT_TRUE(log.ContainsError("fewer pictures or places"));
  row.MountPoint = "Wing";
  doll->WearDressUpFunc(row);
  EXPECT_TRUE(log.ContainsError("\"Wing\""));
}

TEST_F(Doll, ClosedEyesOpenAgainAndBlinkingComesBack) {
  doll->CloseEye();
  EXPECT_FALSE(doll->StartBlink);
  auto* eye = doll->CharacterDressUpTypeDic.at(EnumDressUpType::Eye).front();
  auto closed = eye->sprite();
  engine().RunFor(0.9f);
  EXPECT_NE(eye->sprite(), closed);
  EXPECT_TRUE(doll->StartBlink);
  // The one-eye face keeps the blink timer where it stood.
  doll->BlinkTime = 7;
  doll->SigleEye();
  EXPECT_FALSE(doll->StartBlink);
  engine().RunFor(0.6f);
  EXPECT_TRUE(doll->StartBlink);
  EXPECT_NEAR(doll->BlinkTime, 6.9f, 0.05f);  // still while off, then running again
}

TEST_F(Doll, TheDollFadesOutInAQuarterSecondAndBackAtOnce) {
  doll->HideCharacter(false);
  engine().RunFor(0.1f);
  auto* hair = doll->CharacterMountPointDic.at("Hair_front");
  EXPECT_GT(hair->alpha(), 0.05f);
  engine().RunFor(0.2f);
  for (auto& [name, image] : doll->CharacterMountPointDic) EXPECT_LT(image->alpha(), 0.01f) << name;
  doll->ShowCharacter(true);
  for (auto& [name, image] : doll->CharacterMountPointDic)
    EXPECT_FLOAT_EQ(image->alpha(), 1) << name;
}

TEST_F(Doll, TheOutfitWithEverySlotKeepsWhatNoOtherItemExcludes) {
  PlayerData::Instance().SetCurrentNpcKey("Player01003");
  ASSERT_TRUE(doll->InitCharacter(false));
  auto npc = NpcTemplate::Tem("Player01003");
  ASSERT_NE(npc, nullptr);
  std::set<EnumDressUpType> slots;
  for (const auto& item : npc->NPCWearList) {
    ASSERT_NE(item, nullptr);
    slots.insert(item->DressUpType);
  }
  EXPECT_EQ(slots.size(), 15u);  // every slot of the doll
  // The dress and the dirty dress exclude each other, the jacket and the pants.
  for (const char* gone : {"DU_Dress02", "DU_Dirtydress01", "DU_Jacket01", "DU_Pants01"})
    EXPECT_FALSE(Wears(gone)) << gone;
  for (const char* worn : {"DU_Bag01", "DU_Earing01", "DU_Glasses01", "DU_Hat01", "DU_Neck01",
                           "DU_Hair02", "DU_Shoes02"})
    EXPECT_TRUE(Wears(worn)) << worn;
  for (const char* shown : {"Bag", "Earing_l", "Earing_r", "Glasses", "Hat", "Neck"})
    EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* hidden : {"Dress", "Dirtydress", "Jacket", "Pants"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
}

// The doll's template references: each is read, and a clone resolves them
// into its own copy.
class DollProperties : public core_testing::CoreRun {
 protected:
  void SetUp() override { RegisterMakeoverComponents(); }
};

TEST_F(DollProperties, EachTemplateReferenceIsReadAndKeptByClones) {
  host::testing::ExpectPropertiesReadAndCloned(makeover_testing::ViewRefsCase<Character>());
}
