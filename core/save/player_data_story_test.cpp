// Save data: story, finished tasks, task score, characters, rooms and room slots.
#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/npc_template.h"
#include "core/config/room_template.h"
#include "core/config/story_template.h"
#include "core/config/task_template.h"
#include "core/save/player_data_test_support.h"

namespace {

using Json = nlohmann::ordered_json;

// Shows a missing row as "<null>" instead of dropping it, so a comparison also checks the position
// of keys that have no row.
template <typename Row>
std::vector<std::string> KeysOf(const ConfigRefList<Row>& rows) {
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(row ? row->key : "<null>");
  return keys;
}

// Dereferences the story row without a check, so the story named must exist in the configuration.
std::vector<std::string> StoryTasks(const std::string& story) {
  return KeysOf(StoryTemplate::Tem(story)->TaskGroupList);
}

TEST_F(PlayerDataTest, NewInstallStoresTheFirstStoryCharacterAndRoom) {
  auto& data = Data();
  EXPECT_EQ(data.GetStory(), "Player0101,0");
  EXPECT_EQ(data.GetCurrentNpcKey(), "Player01001");
  EXPECT_EQ(data.GetCurrentRoomKey(), "Room01001");
  ASSERT_NE(data.GetStoryTemplate(), nullptr);
  EXPECT_EQ(data.GetStoryTemplate()->key, "Player0101");

  auto npc = NpcTemplate::Tem("Player01001");
  auto room = RoomTemplate::Tem("Room01001");
  ASSERT_TRUE(npc && room);
  // The ordered JSON type keeps fields in the order given here, which lets dump() be compared with
  // the stored text character for character.
  Json expectedNpcs = {{"AllNpcs",
                        {{{"NpcKey", "Player01001"},
                          {"WearClothList", KeysOf(npc->NPCWearList)},
                          {"UnlockDressList", Json::array()}}}}};
  Json expectedRooms = {{"AllRooms",
                         {{{"RoomKey", "Room01001"},
                           {"RoomDecorateList", KeysOf(room->RoomDecorateList)},
                           {"UnlockRoomDecorateList", Json::array()}}}}};
  // Nothing in this test has asked for the lists yet, so their presence in the store shows that
  // start-up itself wrote them.
  EXPECT_EQ(Stored("NpcInfov1"), expectedNpcs.dump());
  EXPECT_EQ(Stored("RoomInfov1"), expectedRooms.dump());
  EXPECT_EQ(KeysOf(data.GetAppointNpcWear("Player01001")), KeysOf(npc->NPCWearList));
  EXPECT_EQ(KeysOf(data.GetAppointRoomDecorate("Room01001")), KeysOf(room->RoomDecorateList));
}

TEST_F(PlayerDataTest, StoryKeyAndPassFlag) {
  auto& data = Data();
  data.SetStory("Player0102", 1);
  EXPECT_EQ(data.GetStory(), "Player0102,1");
  EXPECT_EQ(data.GetStoryTemplate()->key, "Player0102");
  host::LogCapture log;
  // An unknown story key is stored without complaint; the error appears only when its row is
  // looked up.
  data.SetStory("Nowhere", 0);
  EXPECT_EQ(data.GetStoryTemplate(), nullptr);
  EXPECT_TRUE(log.ContainsError("Nowhere"));
}

TEST_F(PlayerDataTest, AFinishedTaskIsRecordedScoredAndPaidForOnce) {
  auto& data = Data();
  auto task = TaskTemplate::Tem("0101002");
  ASSERT_NE(task, nullptr);
  // A task that cost nothing would make the gold comparison below pass even if the payment never
  // happened, so a positive price is required, as is enough gold to cover it.
  ASSERT_GT(task->TaskCost, 0);
  const int gold = data.GetGoldNumber();
  ASSERT_GE(gold, task->TaskCost);

  data.SetFinishTask("Player0101", "0101002", "DC_Trash01");
  // The repeat must change nothing. The score, gold, hook calls and events below are each expected
  // to reflect a single finish.
  data.SetFinishTask("Player0101", "0101002", "DC_Trash01");

  EXPECT_EQ(data.GetTaskScore(), task->TaskScore);
  EXPECT_EQ(data.GetGoldNumber(), gold - task->TaskCost);
  EXPECT_EQ(Stored("FinishTaskPlayer0101v1"), "0101002");
  EXPECT_TRUE(data.HasFinishGuide(EnumGuidePoint::Guide_SecondTask));
  EXPECT_FALSE(data.HasFinishGuide(EnumGuidePoint::Guide_MainTask));
  using P = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(finishedTasks_, (P{{"0101002", "DC_Trash01"}}));
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].name, "zq_cost_coins");
  // The fourth parameter of the event carries the reason given to CostGold, here "task".
  EXPECT_EQ(events_[0].params[3].second, PlayerData::TrackValue(std::string("task")));

  data.SetFinishTask("Player0101", "0101001", "");
  EXPECT_TRUE(data.HasFinishGuide(EnumGuidePoint::Guide_MainTask));
  EXPECT_EQ(data.GetFinisTasks("Player0101"), (std::vector<std::string>{"0101002", "0101001"}));
  // A story without finished tasks reads as one empty entry, the result of splitting an empty
  // text.
  EXPECT_EQ(data.GetFinisTasks("Player0102"), (std::vector<std::string>{""}));
}

TEST_F(PlayerDataTest, TheTaskGroupIsTheLowestUnfinishedOne) {
  auto& data = Data();
  const std::vector<std::string> tasks = StoryTasks("Player0101");
  ASSERT_GE(tasks.size(), 2u);
  const auto first = TaskTemplate::Tem(tasks[0]);
  const auto second = TaskTemplate::Tem(tasks[1]);
  // The groups must differ, or finishing the first task would not visibly move the result.
  ASSERT_LT(first->TaskGroup, second->TaskGroup);

  EXPECT_EQ(data.GetTaskGroup("Player0101"), first->TaskGroup);
  data.SetFinishTask("Player0101", tasks[0], "");
  EXPECT_EQ(data.GetTaskGroup("Player0101"), second->TaskGroup);
  shownTask_ = tasks[0];  // still on show in the home scene: counts as unfinished
  EXPECT_EQ(data.GetTaskGroup("Player0101"), first->TaskGroup);
  shownTask_.clear();

  // Provides plenty of gold for the task costs in the loop that follows.
  data.AddGold(1000000, "cheat", false);
  // The first task was finished above, so its turn in this loop is a repeat without effect.
  for (const auto& t : tasks) data.SetFinishTask("Player0101", t, "");
  // 999 is the value for "no unfinished task".
  EXPECT_EQ(data.GetTaskGroup("Player0101"), 999);
  // The finished list named is another story's: the current story's tasks are unfinished there.
  EXPECT_EQ(data.GetTaskGroup("Player0102"), first->TaskGroup);
}

TEST_F(PlayerDataTest, ATaskGiftIsDueAtEveryHundredPoints) {
  auto& data = Data();
  // The steps follow the boundary: 99 is one point short, 100 makes a gift due, and the claim
  // brings the difference back to 0.
  data.AddTaskScore(99);
  EXPECT_FALSE(data.HasRewardGet());
  data.AddTaskScore(1);
  EXPECT_TRUE(data.HasRewardGet());
  data.AddGetScore();
  EXPECT_EQ(data.RewardGetScore(), 100);
  EXPECT_FALSE(data.HasRewardGet());
  // The score is now 350 with 100 claimed, leaving 250, so more than one further gift is
  // outstanding.
  data.AddTaskScore(250);
  EXPECT_TRUE(data.HasRewardGet());
  // Both totals have to come from the store afterwards, not from values kept in memory.
  Restart();
  EXPECT_EQ(Data().GetTaskScore(), 350);
  EXPECT_EQ(Data().RewardGetScore(), 100);
}

TEST_F(PlayerDataTest, OutfitsAreSavedPerCharacterAndWornKeysStayDistinct) {
  auto& data = Data();
  data.SaveAppointNpc("Player01002", {"DU_Hair02", "DU_Dress01"});
  // This character already has a record from start-up, so the call replaces its outfit rather than
  // adding a second record.
  data.SaveAppointNpc("Player01001", {"DU_Hair02", "DU_Hair02", "DU_Nothing"});
  EXPECT_TRUE(data.HasNpc("Player01002"));
  EXPECT_TRUE(data.HasNpcWear("Player01002"));
  EXPECT_FALSE(data.HasNpc("Player01003"));

  Restart();
  auto& next = Data();
  // Reloaded at start with each worn key once; an unknown key has no row.
  EXPECT_EQ(KeysOf(next.GetAppointNpcWear("Player01001")),
            (std::vector<std::string>{"DU_Hair02", "<null>"}));
  // The unknown key stays in the stored outfit even though it has no row; only the repeated one is
  // removed. Index 0 is the record made at start-up.
  EXPECT_EQ(Json::parse(Stored("NpcInfov1"))["AllNpcs"][0]["WearClothList"],
            Json({"DU_Hair02", "DU_Nothing"}));
  EXPECT_EQ(KeysOf(next.GetAppointNpcWear("Player01002")),
            (std::vector<std::string>{"DU_Hair02", "DU_Dress01"}));

  next.SaveAppointNpc("Player01002", {});
  // The record still exists with an empty outfit until the delete below removes it.
  EXPECT_FALSE(next.HasNpcWear("Player01002"));
  next.DeleteAppointNpc("Player01002");
  next.DeleteAppointNpc("Player01009");  // none: nothing removed
  EXPECT_FALSE(next.HasNpc("Player01002"));
  EXPECT_EQ(next.GetNpcInfo().AllNpcs.size(), 1u);
}

// The two "A" records wear different items, so the outfit that is left tells which of them was
// deleted.
TEST_F(PlayerDataTest, DeletingACharacterRemovesItsLastRecord) {
  Prefs().SetString("NpcInfov1", R"({"AllNpcs":[{"NpcKey":"A","WearClothList":["x"]},)"
                                 R"({"NpcKey":"B"},{"NpcKey":"A","WearClothList":["y"]}]})");
  auto& data = Data();
  data.DeleteAppointNpc("A");
  // Read back from the store, which confirms that the deletion was saved and the other records
  // kept their order.
  auto all = data.GetNpcInfo();
  ASSERT_EQ(all.AllNpcs.size(), 2u);
  EXPECT_EQ(all.AllNpcs[0].WearClothList, (std::vector<std::string>{"x"}));
  EXPECT_EQ(all.AllNpcs[1].NpcKey, "B");
}

TEST_F(PlayerDataTest, ReturnedListsAreTheCallersOwn) {
  auto& data = Data();
  // Kept to compare with what is saved after the returned copies have been changed.
  const std::string storedNpcs = Stored("NpcInfov1");
  const std::string storedRooms = Stored("RoomInfov1");

  auto npcs = data.GetNpcInfo();
  npcs.AllNpcs[0].WearClothList.clear();
  npcs.AllNpcs.push_back({"Player01002", {"DU_Hair02"}, {}});
  auto current = data.GetCurrentNpcInfo();
  ASSERT_TRUE(current);
  current->WearClothList.clear();
  auto rooms = data.GetRoomInfo();
  rooms.AllRooms.clear();
  auto finished = data.GetFinisTasks("Player0101");
  finished.push_back("0101001");

  EXPECT_TRUE(data.HasNpcWear("Player01001"));
  EXPECT_FALSE(data.HasNpc("Player01002"));
  EXPECT_TRUE(data.HasRoom("Room01001"));
  // Saving writes the lists in memory, so a change that leaked in through a returned copy would
  // alter the stored text.
  data.SaveNpcInfo();
  data.SaveRoomInfo();
  EXPECT_EQ(Stored("NpcInfov1"), storedNpcs);
  EXPECT_EQ(Stored("RoomInfov1"), storedRooms);
  EXPECT_EQ(data.GetFinisTasks("Player0101"), (std::vector<std::string>{""}));

  std::vector<std::string> wear = {"DU_Hair02"};
  data.SaveAppointNpc("Player01001", wear);
  // The argument is copied as well: adding to the vector after the call must not reach the saved
  // outfit.
  wear.push_back("DU_Eye02");
  EXPECT_EQ(data.GetCurrentNpcInfo()->WearClothList, (std::vector<std::string>{"DU_Hair02"}));
}

TEST_F(PlayerDataTest, UnlockedItemsAreStoredWithTheCurrentCharacterAndRoom) {
  auto& data = Data();
  data.AddUnlockDress("DU_Dress01");
  // Unlocking the same dress twice must leave a single entry, which is checked after the restart.
  data.AddUnlockDress("DU_Dress01");
  data.AddUnlockRoomDecorate("DC_Sofa01");
  // A character without a record starts in its default outfit.
  data.SetCurrentNpcKey("Player01002");
  // Unlocks for the second character, which has no record yet, so this call has to create one
  // before adding the dress.
  data.AddUnlockDress("DU_Shoes02");

  Restart();
  auto& next = Data();
  EXPECT_EQ(next.GetCurrentNpcKey(), "Player01002");
  EXPECT_EQ(next.GetCurrentNpcInfo()->UnlockDressList, (std::vector<std::string>{"DU_Shoes02"}));
  EXPECT_EQ(next.GetCurrentNpcInfo()->WearClothList,
            KeysOf(NpcTemplate::Tem("Player01002")->NPCWearList));
  // Switching back changes only which record is current. The dress unlocked for the first
  // character must still be there and not mixed with the other's.
  next.SetCurrentNpcKey("Player01001");
  EXPECT_EQ(next.GetCurrentNpcInfo()->UnlockDressList, (std::vector<std::string>{"DU_Dress01"}));
  EXPECT_EQ(next.GetCurrentRoomInfo()->UnlockRoomDecorateList,
            (std::vector<std::string>{"DC_Sofa01"}));
}

TEST_F(PlayerDataTest, RoomsKeepTheirDecorationAndAStoredListIsNotRewrittenOnLoad) {
  auto& data = Data();
  // The floor is listed twice because rooms, unlike outfits, keep repeated keys.
  data.SaveAppointRoom("Room01001", {"DC_Floor02", "DC_Floor02", "DC_Sofa01"});
  data.SaveAppointRoom("Room01002", {"DC_Bed01"});
  data.SetCurrentRoomKey("Room01002");
  EXPECT_EQ(data.GetCurrentRoomTemplate()->key, "Room01002");
  EXPECT_EQ(data.GetCurrentRoomInfo()->RoomDecorateList, (std::vector<std::string>{"DC_Bed01"}));
  EXPECT_EQ(KeysOf(data.GetAppointRoomDecorate("Room01001")),
            (std::vector<std::string>{"DC_Floor02", "DC_Floor02", "DC_Sofa01"}));

  // A list written by an earlier run, in its own spacing and with a field of its own.
  const std::string earlier =
      R"({ "AllRooms": [ { "RoomKey": "Room01001", "Extra": 1, "RoomDecorateList": ["DC_Floor01"] } ] })";
  Prefs().SetString("RoomInfov1", earlier);
  Restart();
  auto& next = Data();
  // An exact match shows that loading wrote nothing: writing the list out again would have dropped
  // "Extra" and changed the spacing.
  EXPECT_EQ(Stored("RoomInfov1"), earlier);
  EXPECT_EQ(next.GetRoomInfo().AllRooms,
            (std::vector<PlayerData::RoomInfo>{{"Room01001", {"DC_Floor01"}, {}}}));
  EXPECT_EQ(next.GetCurrentRoomInfo(), std::nullopt);  // Room01002 has no record now
}

TEST_F(PlayerDataTest, CharacterAndRoomListsAreAddedInMemoryUntilSaved) {
  auto& data = Data();
  const std::string stored = Stored("NpcInfov1");
  data.NewNpcAdd(*NpcTemplate::Tem("Player01002"));
  // The second call finds the record just added in memory and leaves the list alone, so the saved
  // list has two records, not three.
  data.NewNpcAdd(*NpcTemplate::Tem("Player01002"));
  data.NewRoomAdd(*RoomTemplate::Tem("Room01002"));
  EXPECT_TRUE(data.HasNpc("Player01002"));
  EXPECT_TRUE(data.HasRoom("Room01002"));
  // Adding alone leaves the store unchanged. The list must not be reloaded before the save below,
  // or the added character would be lost.
  EXPECT_EQ(Stored("NpcInfov1"), stored);
  data.SaveNpcInfo();
  auto saved = PlayerData::AllNpcInfo::FromJson(Stored("NpcInfov1"));
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->AllNpcs.size(), 2u);
  EXPECT_EQ(saved->AllNpcs[1].WearClothList, KeysOf(NpcTemplate::Tem("Player01002")->NPCWearList));
}

TEST_F(PlayerDataTest, UnreadableCharacterAndRoomListsAreRebuiltOrReadInPartAndLogged) {
  host::LogCapture log;
  // The two values are damaged in different ways: the character list is cut off and cannot be
  // parsed, while the room list is valid JSON with a number as a record, a number among the items
  // and a text in place of a list.
  WriteStoreFile(
      {{"NpcInfov1", "{\"AllNpcs\":[{\"NpcKey\":\"Player01001\","},
       {"RoomInfov1",
        R"({"AllRooms":[7,{"RoomKey":"Room01001","RoomDecorateList":["DC_Floor01",3],"UnlockRoomDecorateList":"DC_Sofa01"}]})"}});
  auto& data = Data();
  EXPECT_TRUE(log.ContainsError("NpcInfov1"));
  EXPECT_TRUE(log.ContainsError("RoomInfov1"));
  EXPECT_EQ(data.GetCurrentNpcInfo()->WearClothList,
            KeysOf(NpcTemplate::Tem("Player01001")->NPCWearList));
  // The readable parts survive: the room keeps its one valid item and its unlocked list reads as
  // empty.
  EXPECT_EQ(data.GetRoomInfo().AllRooms,
            (std::vector<PlayerData::RoomInfo>{{"Room01001", {"DC_Floor01"}, {}}}));

  // JSON that is not a list object, and a character whose row is gone.
  Prefs().SetString("NpcInfov1", "[1,2]");
  Prefs().SetString("NpcKeyv1", "Player09999");
  // Cleared so that the errors checked next can only come from the reload below.
  log.Clear();
  auto rebuilt = data.GetNpcInfo();
  EXPECT_TRUE(log.ContainsError("NpcInfov1"));
  EXPECT_TRUE(log.ContainsError("Player09999"));
  // The rebuild uses the current key even though it has no row, giving a record with an empty
  // outfit instead of falling back to the first character.
  EXPECT_EQ(rebuilt.AllNpcs, (std::vector<PlayerData::NpcInfo>{{"Player09999", {}, {}}}));
}

TEST_F(PlayerDataTest, RoomSlotSavesHoldATemplateAndWhetherItsAnimationWasPlayed) {
  auto& data = Data();
  EXPECT_FALSE(data.HasRoomSpecialSave("Light"));
  EXPECT_FALSE(data.HasPlayCleanAnim("Light"));

  data.SaveRoomSpecialPoint("Light", "Room/Light_broken", 0);
  EXPECT_EQ(Stored("Lightv1"), "Room/Light_broken,0");
  EXPECT_TRUE(data.HasRoomSpecialSave("Light"));
  EXPECT_FALSE(data.HasPlayCleanAnim("Light"));
  // The overload without a path keeps the saved path and changes only the flag.
  data.SaveRoomSpecialPoint("Light");
  EXPECT_EQ(data.GetRoomSpecialSave("Light"), "Room/Light_broken,1");
  EXPECT_TRUE(data.HasPlayCleanAnim("Light"));

  data.ClearRoomSpecialPoint("Light");
  // Clearing removes the key itself, rather than storing an empty text under it.
  EXPECT_EQ(Stored("Lightv1"), "<missing>");
  EXPECT_FALSE(data.HasPlayCleanAnim("Light"));
  // Marking a slot with nothing saved leaves it unsaved.
  data.SaveRoomSpecialPoint("Trash02");
  EXPECT_FALSE(data.HasRoomSpecialSave("Trash02"));
}

}  // namespace
