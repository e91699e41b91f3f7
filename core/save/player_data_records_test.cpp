// The JSON of the character and room lists.
#include <gtest/gtest.h>

#include "core/save/player_data.h"

namespace {

TEST(PlayerDataRecordsTest, ListsWriteTheirFieldsInOrderAndReadBack) {
  PlayerData::AllNpcInfo npcs{
      {{"Player01001", {"DU_Hair01", "DU_Eye01"}, {"DU_Dress01"}}, {"Player01002", {}, {}}}};
  EXPECT_EQ(npcs.ToJson(),
            R"({"AllNpcs":[{"NpcKey":"Player01001","WearClothList":["DU_Hair01","DU_Eye01"],)"
            R"("UnlockDressList":["DU_Dress01"]},)"
            R"({"NpcKey":"Player01002","WearClothList":[],"UnlockDressList":[]}]})");
  // The round trip compares whole structs, so an entry lost or moved while reading would show up
  // here.
  EXPECT_EQ(PlayerData::AllNpcInfo::FromJson(npcs.ToJson()), npcs);

  // The floor key appears twice on purpose: a room may hold the same item more than once, and the
  // JSON must keep both copies.
  PlayerData::AllRoomInfo rooms{{{"Room01001", {"DC_Floor01", "DC_Floor01"}, {"DC_Sofa01"}}}};
  EXPECT_EQ(rooms.ToJson(),
            R"({"AllRooms":[{"RoomKey":"Room01001","RoomDecorateList":["DC_Floor01","DC_Floor01"],)"
            R"("UnlockRoomDecorateList":["DC_Sofa01"]}]})");
  EXPECT_EQ(PlayerData::AllRoomInfo::FromJson(rooms.ToJson()), rooms);
}

TEST(PlayerDataRecordsTest, MissingOrNullFieldsReadAsEmptyAndWrongKindsAreSkipped) {
  std::vector<std::string> problems;
  auto read = PlayerData::AllNpcInfo::FromJson(
      R"({"AllNpcs":[{"NpcKey":null},{"WearClothList":["a",null,{"b":1}],"NpcKey":4},"x"]})",
      &problems);
  ASSERT_TRUE(read);
  // A null key reads as "" without a problem being noted, while the numeric key also reads as ""
  // but counts as one. The text record adds nothing to the list.
  EXPECT_EQ(read->AllNpcs, (std::vector<PlayerData::NpcInfo>{{"", {}, {}}, {"", {"a"}, {}}}));
  EXPECT_EQ(problems.size(), 4u);  // null and object entries, the number key, the text record

  EXPECT_EQ(PlayerData::AllNpcInfo::FromJson("{}"), PlayerData::AllNpcInfo{});
  // "[]" and "\"text\"" are valid JSON but not objects, so they fail like broken text, while "{}"
  // above is accepted as an empty list.
  for (const char* bad : {"", "not json", "[]", "\"text\"", "{\"AllNpcs\":"}) {
    EXPECT_FALSE(PlayerData::AllNpcInfo::FromJson(bad)) << bad;
    EXPECT_FALSE(PlayerData::AllRoomInfo::FromJson(bad)) << bad;
  }
}

TEST(PlayerDataRecordsTest, KeysThatAreNotUtf8AreWrittenWithoutThrowing) {
  // The byte 0xff cannot occur in UTF-8, and a strict JSON writer would throw on it. Only
  // readability is checked afterwards, not that the key comes back unchanged.
  PlayerData::AllRoomInfo rooms{{{"Room\xff", {}, {}}}};
  std::string json;
  ASSERT_NO_THROW(json = rooms.ToJson());
  EXPECT_TRUE(PlayerData::AllRoomInfo::FromJson(json));
}

}  // namespace
