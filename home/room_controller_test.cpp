// The room view on the real home scene and data set: building the saved
// room, replacing and adding decorations, the floor wipe, the pop-in, the
// fade-out removal, the animated change and the saved light.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/config/decorate_template.h"
#include "core/save/player_data.h"
#include "home/dt_room_disappear.h"
#include "home/testing/home_fixture.h"
#include "host/log.h"
#include "makeover/testing/view_refs_case.h"

using home_testing::HomeRun;

namespace {

// Starts from a home scene whose wake has already built the player's room, so the tests act on a
// decorated room and not on an empty one. Image goes through at(), which throws for an unknown
// mount point, so a misspelt name fails the test.
class RoomView : public HomeRun {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnterHome());
    room = scene->mRoom_Player;
    ASSERT_NE(room, nullptr);
  }
  host::ui::Image* Image(const std::string& name) { return room->RoomMountPointDic.at(name); }
  bool Shown(const std::string& name) { return Image(name)->gameObject()->activeSelf(); }
  // Null when no copy was made or when the wipe has removed it, which the tests use as proof of
  // both.
  host::GameObject* Wipe(const std::string& name) {
    return room->gameObject()->Find(name + "_wipe");
  }
  static const DecorateTemplate& Row(const std::string& key) {
    auto row = DecorateTemplate::Tem(key);
    EXPECT_NE(row, nullptr) << key;
    return *row;
  }
  RoomController* room = nullptr;
};

}  // namespace

TEST_F(RoomView, TheWakeShowsTheSavedRoomAndHidesEveryOtherMountPoint) {
  auto saved = PlayerData::Instance().GetAppointRoomDecorate(room->RoomKey);
  std::vector<std::string> keys;
  for (const auto& dt : saved) keys.push_back(dt->key);
  // Order counts: keys are appended as rows are applied, and a second row of one type would
  // replace the first, so equality also shows that the save holds one row per type.
  EXPECT_EQ(room->FinalRoomDecorateList, keys);
  for (const char* shown : {"Floor", "Paper", "Sofa", "Trash01_1", "Trash01_2", "Light"})
    EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* hidden : {"Bathtub", "Bed", "Wardrobe", "Wardrobe_s", "Trash05"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  // Images are grouped by the name before the first "_".
  EXPECT_EQ(room->RoomDecorateTypeDic.at(EnumDecorateType::Wardrobe).size(), 2u);
  EXPECT_EQ(room->RoomDecorateTypeDic.at(EnumDecorateType::Trash01).size(), 2u);
  // Every decoration type of the game has a mount point in the home room.
  for (const auto& [name, type] : ConfigEnum<EnumDecorateType>::kNames) {
    // These three values are left out of the check. The others need at least one image, since a
    // type enters the map with its first image.
    if (type == EnumDecorateType::None || type == EnumDecorateType::Quantity ||
        type == EnumDecorateType::Tpose_s)
      continue;
    EXPECT_TRUE(room->RoomDecorateTypeDic.count(type)) << name;
  }
}

TEST_F(RoomView, BuildingTheRoomAgainKeepsOneKeyPerType) {
  auto before = room->FinalRoomDecorateList;
  // InitRoom clears the maps and RoomCreate the list, so a second build must not double the keys.
  room->InitRoom(false);
  EXPECT_EQ(room->FinalRoomDecorateList, before);
}

TEST_F(RoomView, ATypeAlreadyAppliedIsReplacedInPlaceAndANewTypeAppended) {
  auto before = room->FinalRoomDecorateList;
  // Kept as an index, because before is a copy and its iterators could not be used on the room's
  // own list.
  auto at = std::find(before.begin(), before.end(), "DC_Sofa00") - before.begin();
  room->DecorateRoom(Row("DC_Sofa02"), true, false);
  ASSERT_EQ(room->FinalRoomDecorateList.size(), before.size());
  EXPECT_EQ(room->FinalRoomDecorateList[static_cast<std::size_t>(at)], "DC_Sofa02");
  room->DecorateRoom(Row("DC_Bed01"), true, false);
  EXPECT_EQ(room->FinalRoomDecorateList.back(), "DC_Bed01");
  EXPECT_TRUE(Shown("Bed"));
  // Nothing is saved until SaveDecorate.
  auto saved = PlayerData::Instance().GetAppointRoomDecorate(room->RoomKey);
  // The bed made the room's list one longer, so the old count here shows that the save is
  // untouched.
  EXPECT_EQ(saved.size(), before.size());
  room->SaveDecorate();
  EXPECT_EQ(PlayerData::Instance().GetAppointRoomDecorate(room->RoomKey).back()->key, "DC_Bed01");
}

TEST_F(RoomView, AShownFloorIsWipedAwayAndAHiddenOneLeavesNoCopy) {
  room->DecorateRoom(Row("DC_Floor02"), true, true);
  auto* wipe = Wipe("Floor");
  ASSERT_NE(wipe, nullptr);
  auto* image = wipe->GetComponent<host::ui::Image>();
  EXPECT_EQ(image->type(), host::ui::ImageType::Filled);
  EXPECT_EQ(image->fillMethod(), host::ui::FillMethod::Vertical);
  EXPECT_EQ(image->fillOrigin(), 1);
  // The copy has to sit directly after the floor to cover the new picture.
  EXPECT_EQ(wipe->siblingIndex(), Image("Floor")->gameObject()->siblingIndex() + 1);
  EXPECT_EQ(wipe->transform().localScale().x,
            Image("Floor")->gameObject()->transform().localScale().x);
  // Leaves the wipe time to end and the copy to remove itself.
  engine().RunFor(0.7f);
  EXPECT_EQ(Wipe("Floor"), nullptr);
  // A bed gives no copy; a hidden floor neither (it would never go away).
  room->DecorateRoom(Row("DC_Bed01"), true, true);
  EXPECT_EQ(Wipe("Bed"), nullptr);
  // Hidden by hand, so that the wipe meets a floor whose object is off and passes over it.
  Image("Floor")->gameObject()->SetActive(false);
  room->DecorateRoom(Row("DC_Floor01"), true, false);
  EXPECT_EQ(Wipe("Floor"), nullptr);
}

TEST_F(RoomView, AnAnimatedDecorationWithEndActPopsIn) {
  auto* sofa = Image("Sofa")->gameObject();
  room->DecorateRoom(Row("DC_Sofa01"), true, true);
  EXPECT_EQ(Wipe("Sofa"), nullptr);
  // DecorateRoom hides the image before it starts the effect, so the image is off right after the
  // call.
  EXPECT_FALSE(sofa->activeSelf());
  float y = -160;  // the row's place
  // Checkpoints at 0.1, 0.25 and 0.5 s follow the pop-in: hidden but above -140, then shown and
  // still above -160, then settled within 0.5 of its place.
  engine().RunFor(0.1f);
  EXPECT_FALSE(sofa->activeSelf());
  EXPECT_GT(sofa->transform().localPosition().y, y + 20);  // rising while hidden
  engine().RunFor(0.15f);
  EXPECT_TRUE(sofa->activeSelf());
  EXPECT_GT(sofa->transform().localPosition().y, y);
  engine().RunFor(0.25f);
  EXPECT_NEAR(sofa->transform().localPosition().y, y, 0.5f);
}

TEST_F(RoomView, RemovingADecorationFadesItOutAndDropsItsKeyUnsaved) {
  auto* carpet = Image("Carpet");
  room->RemoveShowDecorate(Row("DC_Carpet00"));
  EXPECT_EQ(std::count(room->FinalRoomDecorateList.begin(), room->FinalRoomDecorateList.end(),
                       "DC_Carpet00"),
            0);
  // Covers the 0.5 s of kFadeTime and the frame on which the fade starts.
  engine().RunFor(0.6f);
  EXPECT_FALSE(carpet->gameObject()->activeSelf());
  EXPECT_LT(carpet->alpha(), 0.01f);
  auto saved = PlayerData::Instance().GetAppointRoomDecorate(room->RoomKey);
  EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                          [](const auto& dt) { return dt->key == "DC_Carpet00"; }));
}

TEST_F(RoomView, APendingFadeOnAHiddenImageDoesNotTakeTheNextDecoration) {
  // Hiding the image first keeps the fade waiting, so it is still pending when the new picture
  // arrives. Without CancelDisappear it would start once the image is shown and hide the new
  // decoration.
  Image("Carpet")->gameObject()->SetActive(false);
  room->RemoveShowDecorate(Row("DC_Carpet00"));
  engine().RunFor(0.2f);
  room->DecorateRoom(Row("DC_Carpet02"), true, false);
  // Twice the fade time, so a fade that survived would have ended and hidden the image by now.
  engine().RunFor(1.0f);
  EXPECT_TRUE(Shown("Carpet"));
  EXPECT_FLOAT_EQ(Image("Carpet")->alpha(), 1);
  EXPECT_EQ(Image("Carpet")->gameObject()->GetComponent<DTRoomDisappear>(), nullptr);
}

TEST_F(RoomView, AMountPointTheRoomLacksIsLoggedAndSkipped) {
  DecorateTemplate dt;
  dt.key = "DC_Broken";
  dt.DecorateType = EnumDecorateType::Sofa;
  // Points and pictures are separated by commas, places by bars. Skipping the missing first point
  // must not shift the pairing: Sofa is second and takes "1,2,0", hence the y of 2 below.
  dt.MountPoint = "Nowhere,Sofa";
  dt.DecorateName = "Textures/Room/room01_sofa01,Textures/Room/room01_sofa02";
  dt.Pos = "0,0,0|1,2,0";
  host::LogCapture log;
  room->DecorateRoom(dt, false, false);
  EXPECT_TRUE(log.ContainsError("\"Nowhere\""));
  EXPECT_TRUE(Shown("Sofa"));
  EXPECT_FLOAT_EQ(Image("Sofa")->gameObject()->transform().localPosition().y, 2);
  // Fewer places than mount points, a place that is not three numbers.
  dt.MountPoint = "Sofa";
  dt.Pos = "";
  room->DecorateRoom(dt, false, false);
  EXPECT_TRUE(log.ContainsError("fewer pictures or places"));
  dt.Pos = "1,x,2";
  room->DecorateRoom(dt, false, false);
  EXPECT_TRUE(log.ContainsError("not three numbers"));
}

TEST_F(RoomView, ClosingAPreviewPutsBackTheSavedPictureAndKeys) {
  // Both rows are recorded but not saved. The sofa replaces a key and the bed adds one, so
  // SetCurrentRoom has to undo both kinds of change.
  auto saved = room->FinalRoomDecorateList;
  room->DecorateRoom(Row("DC_Sofa03"), true, false);
  room->DecorateRoom(Row("DC_Bed02"), true, false);
  room->SetCurrentRoom();
  EXPECT_EQ(room->FinalRoomDecorateList, saved);
  EXPECT_FALSE(Shown("Bed"));
}

TEST_F(RoomView, TheAnimatedChangeCleansTypeByTypeThenBringsTheSavedRoomBack) {
  room->SetOriginRoom();
  auto* trash = Image("Trash02");
  float y = trash->gameObject()->transform().localPosition().y;
  bool done = false;
  // Room and flag are parameters, which the coroutine copies into its own frame; the lambda
  // captures nothing, so the sequence does not depend on the lambda object.
  auto run = [](RoomController* r, bool* flag) -> host::Sequence {
    co_await r->SetCurrentRoomWithAnim();
    *flag = true;
  };
  room->StartSequence(run(room, &done));
  engine().RunFor(1.0f);
  // The wide tolerance and the loose alpha bound allow for the random gaps between the types: the
  // trash may still be on its 1 s rise.
  EXPECT_NEAR(trash->gameObject()->transform().localPosition().y, y + 100, 40);
  EXPECT_LT(trash->alpha(), 0.6f);
  // The count holds during the change, because neither SetOriginRoom nor the sequence records
  // anything.
  int decorations = static_cast<int>(room->FinalRoomDecorateList.size());
  // Five types with at most 0.3 s each, 1.5 s, then one decoration every 0.5 s.
  engine().RunFor(5 * 0.3f + 1.5f + 0.5f * static_cast<float>(decorations) + 0.2f);
  EXPECT_TRUE(done);
  EXPECT_TRUE(trash->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(trash->alpha(), 1);
  // The rise of 100 must be undone as well, which happens when DecorateRoom sets the row's place
  // again.
  EXPECT_FLOAT_EQ(trash->gameObject()->transform().localPosition().y, y);
}

TEST_F(RoomView, TheSavedLightStandsAsOneAnimationObject) {
  // A small template with just the two parts that SetSpecialDecorate looks up by name and switches
  // off.
  ServeTemplate(
      "UI/Prefabs/LightAnimator",
      {{"name", "LightAnimator"}, {"children", {{{"name", "kill"}}, {{"name", "smog"}}}}});
  auto& data = PlayerData::Instance();
  data.SaveRoomSpecialPoint("Light", "UI/Prefabs/LightAnimator", 0);
  room->SetSpecialDecorate();
  auto* first = room->Obj_LightAnimator.get();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(Shown("Light"));
  // Well past the 0.01 s delay after which the two parts are switched off.
  engine().RunFor(0.1f);
  EXPECT_FALSE(first->Find("kill")->activeSelf());
  EXPECT_FALSE(first->Find("smog")->activeSelf());
  room->SetSpecialDecorate();
  engine().Step();
  int count = 0;
  // A destroyed object can still stand among the children, marked pendingDestroy, so it is left
  // out of the count.
  for (const auto& child : Image("Light")->gameObject()->parent()->children())
    if (child->name() == "LightAnimator" && !child->pendingDestroy()) ++count;
  EXPECT_EQ(count, 1);
  // Played (flag 1): the light images are hidden and no object is made.
  data.SaveRoomSpecialPoint("Light");
  // Cleared by hand: the branch for a played animation returns before it touches the handle, so
  // the earlier light would still be in it.
  room->Obj_LightAnimator = nullptr;
  room->SetSpecialDecorate();
  EXPECT_EQ(room->Obj_LightAnimator.get(), nullptr);
  EXPECT_FALSE(Shown("Light"));
}

// After a restart the saved light animation hangs where the room's light
// hangs, not at the middle of the wall.
TEST_F(RoomView, TheRestoredLightHangsWhereTheLightImageHung) {
  ASSERT_TRUE(Shown("Light"));
  // Read before SetSpecialDecorate hides the image, and as a world position, because the lamp
  // hangs below another parent and local positions could not be compared.
  const host::Vec3 hung = Image("Light")->gameObject()->transform().position();
  PlayerData::Instance().SaveRoomSpecialPoint("Light", "UI/Prefabs/LightAnimator", 0);
  room->SetSpecialDecorate();
  auto* light = room->Obj_LightAnimator.get();
  ASSERT_NE(light, nullptr);
  auto* lamp = light->Find("Lamp");
  ASSERT_NE(lamp, nullptr);
  engine().Step();
  EXPECT_NEAR(lamp->transform().position().x, hung.x, 1e-2);
  EXPECT_NEAR(lamp->transform().position().y, hung.y, 1e-2);
}

TEST_F(HomeRun, TheShowRoomShowsADecorationOfEveryType) {
  // Set before entering, because the wake builds the room. RoomView enters home in its SetUp,
  // which would be too early for this, so the test uses HomeRun.
  PlayerData::Instance().SetCurrentRoomKey("Room01003");
  ASSERT_TRUE(EnterHome());
  auto* room = scene->mRoom_Player;
  for (const auto& [name, type] : ConfigEnum<EnumDecorateType>::kNames) {
    if (type == EnumDecorateType::None || type == EnumDecorateType::Quantity ||
        type == EnumDecorateType::Tpose_s)
      continue;
    auto it = room->RoomDecorateTypeDic.find(type);
    // An ASSERT, because the next check reads through the iterator.
    ASSERT_NE(it, room->RoomDecorateTypeDic.end()) << name;
    EXPECT_TRUE(std::any_of(it->second.begin(), it->second.end(), [](auto* image) {
      return image->gameObject()->activeSelf();
    })) << name;
  }
  EXPECT_TRUE(room->RoomMountPointDic.at("Wardrobe_s")->gameObject()->activeSelf());
  EXPECT_TRUE(room->RoomMountPointDic.at("Decorater_s")->gameObject()->activeSelf());
}

// The room's template references: each is read, and a clone resolves them
// into its own copy.
TEST_F(HomeRun, EachRoomTemplateReferenceIsReadAndKeptByClones) {
  host::testing::ExpectPropertiesReadAndCloned(makeover_testing::ViewRefsCase<RoomController>());
}
