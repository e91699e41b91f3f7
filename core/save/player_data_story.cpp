// The save data's story, tasks, task score, characters, rooms and room slots.
#include <algorithm>

#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/npc_template.h"
#include "core/config/room_template.h"
#include "core/config/story_template.h"
#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/save/save_store.h"
#include "host/log.h"

namespace {

using OnMissing = SaveStore::OnMissing;

constexpr const char* kDefaultStory = "Player0101";
constexpr const char* kDefaultNpc = "Player01001";
constexpr const char* kDefaultRoom = "Room01001";
// Returned when no unfinished task is left, and also the starting value of the minimum search in
// GetTaskGroup, so real group numbers have to stay below it.
constexpr int kNoTaskGroup = 999;
// Serves both as the threshold in HasRewardGet and as the step in AddGetScore. The two must match
// so that one claim uses up exactly one gift.
constexpr int kGiftScore = 100;

// Each story keeps its own list, so "Player0101" is stored under the base name
// "FinishTaskPlayer0101".
std::string FinishTaskBase(const std::string& storyId) {
  return "FinishTask" + storyId;
}

// The entries of a stored "," list, each once, in first-seen order.
std::vector<std::string> Distinct(const std::vector<std::string>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) {
    if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  }
  return out;
}

// Rows that did not resolve are dropped, so the result can be shorter than the input and positions
// need not match.
template <typename Row>
std::vector<std::string> KeysOf(const ConfigRefList<Row>& rows) {
  std::vector<std::string> keys;
  for (const auto& row : rows) {
    if (row) keys.push_back(row->key);
  }
  return keys;
}

// Takes the notes FromJson collects about skipped entries. They are logged even when the rest of
// the value was readable.
void LogProblems(const std::string& key, const std::vector<std::string>& problems) {
  for (const auto& p : problems) host::Log::Error("save value " + key + ": " + p + "; skipped");
}

}  // namespace

// ---- Story ---------------------------------------------------------------

std::string PlayerData::GetStory() {
  // The value is "<story key>,<pass number>", so a new save reads "Player0101,0". Callers that
  // need the key alone have to split it, as GetStoryTemplate does.
  return SaveStore::GetText("StoryId", std::string(kDefaultStory) + ",0", OnMissing::Write);
}

void PlayerData::SetStory(const std::string& storyKey, int passNumber) {
  SaveStore::SetText("StoryId", storyKey + "," + std::to_string(passNumber));
}

// Looks up only the part before the comma: "Player0102,1" finds the row "Player0102". The result
// is null when the key has no row, so callers must check it.
ConfigRef<StoryTemplate> PlayerData::GetStoryTemplate() {
  const std::string key = SaveStore::SplitList(GetStory()).front();
  auto row = StoryTemplate::Tem(key);
  if (!row) host::Log::Error("save data: the story \"" + key + "\" has no row");
  return row;
}

// ---- Tasks and task score ------------------------------------------------

std::vector<std::string> PlayerData::GetFinisTasks(const std::string& stroyId) {
  // A story with nothing finished gives one empty entry rather than an empty list, because
  // splitting "" yields {""}. Don't use the size of the result as a count of finished tasks.
  return Distinct(
      SaveStore::SplitList(SaveStore::GetText(FinishTaskBase(stroyId), "", OnMissing::Keep)));
}

// Finishing a task pays out its effects once and then records it. A task without a row gets no
// score and costs nothing, but its guide point, hook and record are still handled.
void PlayerData::SetFinishTask(const std::string& storyId, const std::string& taskId,
                               const std::string& chooseId) {
  auto finished = GetFinisTasks(storyId);
  // This check has to come before the effects below, or a repeated call would add the score and
  // take the gold again.
  if (std::find(finished.begin(), finished.end(), taskId) != finished.end()) return;

  if (auto task = TaskTemplate::Tem(taskId)) {
    AddTaskScore(task->TaskScore);
    if (task->TaskCost > 0) CostGold(task->TaskCost, "task");
  } else {
    host::Log::Error("save data: the finished task \"" + taskId + "\" has no row");
  }
  if (taskId == "0101001") SetGuidePoint(EnumGuidePoint::Guide_MainTask);
  if (taskId == "0101002") SetGuidePoint(EnumGuidePoint::Guide_SecondTask);
  // The hook runs before the id is stored, so GetFinisTasks called from inside it does not list
  // this task yet.
  GetHooks().TaskFinished(taskId, chooseId);
  host::Log::Info("保存Task：" + taskId);

  const std::string base = FinishTaskBase(storyId);
  // Appends to the raw stored text, not to the list read above, so earlier entries keep their
  // order: "0101002" followed by "0101001" reads back as those two ids.
  SaveStore::SetText(base,
                     SaveStore::Appended(SaveStore::GetText(base, "", OnMissing::Keep), taskId));
}

// Finds the lowest group among the tasks not yet finished. storyId selects the finished list,
// while the candidate tasks come from the current story's row, so the two can belong to different
// stories.
int PlayerData::GetTaskGroup(const std::string& storyId) {
  auto finished = GetFinisTasks(storyId);
  // A task still on show counts as unfinished. Only the local copy loses the id; the stored list
  // is untouched.
  if (const std::string shown = GetHooks().CurrentShowTaskId(); !shown.empty())
    std::erase(finished, shown);
  auto story = GetStoryTemplate();
  if (!story) return kNoTaskGroup;
  int lowest = kNoTaskGroup;
  for (const auto& task : story->TaskGroupList) {
    if (!task) continue;
    if (std::find(finished.begin(), finished.end(), task->key) != finished.end()) continue;
    lowest = std::min(lowest, task->TaskGroup);
  }
  return lowest;
}

int PlayerData::GetTaskScore() {
  return SaveStore::GetInt("TaskScore", 0, OnMissing::Write);
}

void PlayerData::AddTaskScore(int addScore) {
  // The addition saturates, so a very large score stops at the limit of int instead of wrapping
  // round to a negative value.
  SaveStore::SetInt("TaskScore", SaveStore::SaturatingAdd(GetTaskScore(), addScore));
}

int PlayerData::RewardGetScore() {
  return SaveStore::GetInt("GetScore", 0, OnMissing::Write);
}

// Records one claimed gift by raising the claimed total by 100. It does not test whether a gift is
// due; that is for the caller to ask through HasRewardGet.
void PlayerData::AddGetScore() {
  SaveStore::SetInt("GetScore", SaveStore::SaturatingAdd(RewardGetScore(), kGiftScore));
}

bool PlayerData::HasRewardGet() {
  // The difference is taken in 64 bits so that extreme stored values cannot overflow. With a score
  // of 350 and 100 claimed, 250 remain and a gift is due; at 99 and 0 it is not.
  return std::int64_t{GetTaskScore()} - RewardGetScore() >= kGiftScore;
}

// ---- Character and room --------------------------------------------------

std::string PlayerData::GetCurrentNpcKey() {
  return SaveStore::GetText("NpcKey", kDefaultNpc, OnMissing::Keep);
}

// Changes only the stored key. The record list is not touched, so the new character may have no
// record until one is added or CurrentNpcRecord creates it.
void PlayerData::SetCurrentNpcKey(const std::string& npcKey) {
  SaveStore::SetText("NpcKey", npcKey);
}

ConfigRef<NpcTemplate> PlayerData::GetCurrentNpcTemplate() {
  return NpcTemplate::Tem(GetCurrentNpcKey());
}

std::string PlayerData::GetCurrentRoomKey() {
  return SaveStore::GetText("RoomKey", kDefaultRoom, OnMissing::Keep);
}

void PlayerData::SetCurrentRoomKey(const std::string& roomKey) {
  SaveStore::SetText("RoomKey", roomKey);
}

ConfigRef<RoomTemplate> PlayerData::GetCurrentRoomTemplate() {
  return RoomTemplate::Tem(GetCurrentRoomKey());
}

// Builds a list with a single record, for the current character, wearing the outfit of its row. It
// neither stores the list nor changes _AllNpcInfo; the callers decide that.
PlayerData::AllNpcInfo PlayerData::DefaultNpcList() {
  const std::string key = GetCurrentNpcKey();
  NpcInfo npc{key, {}, {}};
  if (auto row = NpcTemplate::Tem(key)) {
    npc.WearClothList = Distinct(KeysOf(row->NPCWearList));
  } else {
    host::Log::Error("save data: the character \"" + key + "\" has no row; it wears nothing");
  }
  return AllNpcInfo{{npc}};
}

// Reloads _AllNpcInfo from the store, replacing what was in memory. Records added by NewNpcAdd
// must therefore be saved before this runs, or they are gone. The return value is a copy, so
// changing it does not affect the save data.
PlayerData::AllNpcInfo PlayerData::GetNpcInfo() {
  const std::string key = SaveStore::Key("NpcInfo");
  const std::string text = SaveStore::GetText("NpcInfo", "", OnMissing::Keep);
  std::optional<AllNpcInfo> stored;
  if (!text.empty()) {
    std::vector<std::string> problems;
    stored = AllNpcInfo::FromJson(text, &problems);
    LogProblems(key, problems);
    if (!stored) {
      host::Log::Error("save value " + key + " = \"" + text +
                       "\" is not a character list; the current character's outfit is rebuilt");
    }
  }
  // Any text that parses as a list is accepted, even one without records: "{}" gives an empty
  // list, not the default outfit. Only missing, empty or unreadable text leads to a rebuild.
  _AllNpcInfo = stored ? std::move(*stored) : DefaultNpcList();
  for (auto& npc : _AllNpcInfo.AllNpcs) npc.WearClothList = Distinct(npc.WearClothList);
  // Written back on each load, so that removed duplicates and rebuilt lists reach the store as
  // well.
  SaveNpcInfo();
  return _AllNpcInfo;
}

void PlayerData::SaveNpcInfo() {
  const std::string json = _AllNpcInfo.ToJson();
  SaveStore::SetText("NpcInfo", json);
  host::Log::Info("SaveNpcInfo：" + json);
}

// Searches the list in memory without reloading it, and returns a copy. The result is empty when
// the current key has no record.
std::optional<PlayerData::NpcInfo> PlayerData::GetCurrentNpcInfo() {
  const std::string key = GetCurrentNpcKey();
  for (const auto& npc : _AllNpcInfo.AllNpcs) {
    if (npc.NpcKey == key) return npc;
  }
  return std::nullopt;
}

bool PlayerData::HasNpc(const std::string& npcKey) {
  return std::any_of(_AllNpcInfo.AllNpcs.begin(), _AllNpcInfo.AllNpcs.end(),
                     [&](const NpcInfo& npc) { return npc.NpcKey == npcKey; });
}

// True only for a record that exists and wears something, so a character saved with an empty
// outfit gives true in HasNpc but false here.
bool PlayerData::HasNpcWear(const std::string& npcKey) {
  return std::any_of(
      _AllNpcInfo.AllNpcs.begin(), _AllNpcInfo.AllNpcs.end(),
      [&](const NpcInfo& npc) { return npc.NpcKey == npcKey && !npc.WearClothList.empty(); });
}

// Reloads first, so worn keys come out distinct. Each key yields one entry in order, and a key
// without a row yields a null one, which callers must be ready for.
ConfigRefList<DressUpTemplate> PlayerData::GetAppointNpcWear(const std::string& npcKey) {
  GetNpcInfo();
  ConfigRefList<DressUpTemplate> rows;
  for (const auto& npc : _AllNpcInfo.AllNpcs) {
    if (npc.NpcKey != npcKey) continue;
    for (const auto& key : npc.WearClothList) rows.push_back(DressUpTemplate::Tem(key));
  }
  return rows;
}

// Works on the list in memory and stores it at once. The outfit is kept as given, duplicates
// included, until GetNpcInfo next reduces it. Unlocked dresses of an existing record are
// preserved.
void PlayerData::SaveAppointNpc(const std::string& npcKey,
                                const std::vector<std::string>& wearlist) {
  if (HasNpc(npcKey)) {
    for (auto& npc : _AllNpcInfo.AllNpcs) {
      if (npc.NpcKey == npcKey) npc.WearClothList = wearlist;
    }
  } else {
    _AllNpcInfo.AllNpcs.push_back({npcKey, wearlist, {}});
  }
  SaveNpcInfo();
}

void PlayerData::DeleteAppointNpc(const std::string& npcKey) {
  GetNpcInfo();
  auto& npcs = _AllNpcInfo.AllNpcs;
  auto last = std::find_if(npcs.rbegin(), npcs.rend(),
                           [&](const NpcInfo& npc) { return npc.NpcKey == npcKey; });
  // A reverse iterator's base() points one element past the one it refers to, so stepping on by
  // one first gives the matching element itself. For keys A, B, A the search stops at index 2 and
  // index 2 is erased.
  if (last != npcs.rend()) npcs.erase(std::next(last).base());
  SaveNpcInfo();
}

// Changes memory only; SaveNpcInfo has to follow before any reload. An existing record is left as
// it is, including its outfit.
void PlayerData::NewNpcAdd(const NpcTemplate& npcTemplate) {
  if (HasNpc(npcTemplate.key)) return;
  _AllNpcInfo.AllNpcs.push_back({npcTemplate.key, KeysOf(npcTemplate.NPCWearList), {}});
}

// Returns a reference into _AllNpcInfo.AllNpcs, creating the record if needed. Adding or removing
// records, or reloading the list, can invalidate it, so use it at once and don't keep it.
PlayerData::NpcInfo& PlayerData::CurrentNpcRecord() {
  const std::string key = GetCurrentNpcKey();
  for (auto& npc : _AllNpcInfo.AllNpcs) {
    if (npc.NpcKey == key) return npc;
  }
  // The character has no record yet: it starts in its default outfit.
  _AllNpcInfo.AllNpcs.push_back(DefaultNpcList().AllNpcs.front());
  return _AllNpcInfo.AllNpcs.back();
}

void PlayerData::AddUnlockDress(const std::string& dressKey) {
  auto& unlocked = CurrentNpcRecord().UnlockDressList;
  if (std::find(unlocked.begin(), unlocked.end(), dressKey) == unlocked.end()) {
    unlocked.push_back(dressKey);
  }
  // Saves even when the dress was already unlocked, which also stores other unsaved changes in the
  // list.
  SaveNpcInfo();
}

PlayerData::AllRoomInfo PlayerData::DefaultRoomList() {
  const std::string key = GetCurrentRoomKey();
  RoomInfo room{key, {}, {}};
  if (auto row = RoomTemplate::Tem(key)) {
    // Unlike an outfit, the decoration is not reduced to distinct keys, since a room may hold
    // several of the same item.
    room.RoomDecorateList = KeysOf(row->RoomDecorateList);
  } else {
    host::Log::Error("save data: the room \"" + key + "\" has no row; it holds nothing");
  }
  return AllRoomInfo{{room}};
}

// Loads the room list into memory like GetNpcInfo, but writes to the store only after a rebuild.
PlayerData::AllRoomInfo PlayerData::GetRoomInfo() {
  const std::string key = SaveStore::Key("RoomInfo");
  const std::string text = SaveStore::GetText("RoomInfo", "", OnMissing::Keep);
  if (!text.empty()) {
    std::vector<std::string> problems;
    auto stored = AllRoomInfo::FromJson(text, &problems);
    LogProblems(key, problems);
    if (stored) {
      _AllRoomInfo = std::move(*stored);
      // Returning before the save leaves the stored text exactly as it was, including its spacing
      // and any fields that this code does not read.
      return _AllRoomInfo;
    }
    host::Log::Error("save value " + key + " = \"" + text +
                     "\" is not a room list; the current room's decoration is rebuilt");
  }
  _AllRoomInfo = DefaultRoomList();
  SaveRoomInfo();
  return _AllRoomInfo;
}

void PlayerData::SaveRoomInfo() {
  SaveStore::SetText("RoomInfo", _AllRoomInfo.ToJson());
}

std::optional<PlayerData::RoomInfo> PlayerData::GetCurrentRoomInfo() {
  const std::string key = GetCurrentRoomKey();
  for (const auto& room : _AllRoomInfo.AllRooms) {
    if (room.RoomKey == key) return room;
  }
  return std::nullopt;
}

bool PlayerData::HasRoom(const std::string& roomKey) {
  return std::any_of(_AllRoomInfo.AllRooms.begin(), _AllRoomInfo.AllRooms.end(),
                     [&](const RoomInfo& room) { return room.RoomKey == roomKey; });
}

// Reloads the list, so unsaved rooms from NewRoomAdd are dropped. Repeated keys give repeated
// rows, and a key without a row gives a null entry.
ConfigRefList<DecorateTemplate> PlayerData::GetAppointRoomDecorate(const std::string& roomKey) {
  GetRoomInfo();
  ConfigRefList<DecorateTemplate> rows;
  for (const auto& room : _AllRoomInfo.AllRooms) {
    if (room.RoomKey != roomKey) continue;
    for (const auto& key : room.RoomDecorateList) rows.push_back(DecorateTemplate::Tem(key));
  }
  return rows;
}

// Replaces the decoration or adds a new record, then stores the whole list. The unlocked items of
// an existing room stay.
void PlayerData::SaveAppointRoom(const std::string& roomKey,
                                 const std::vector<std::string>& roomList) {
  if (HasRoom(roomKey)) {
    for (auto& room : _AllRoomInfo.AllRooms) {
      if (room.RoomKey == roomKey) room.RoomDecorateList = roomList;
    }
  } else {
    _AllRoomInfo.AllRooms.push_back({roomKey, roomList, {}});
  }
  SaveRoomInfo();
}

// Adds the room in memory only, so SaveRoomInfo must follow for it to persist.
void PlayerData::NewRoomAdd(const RoomTemplate& rt) {
  if (HasRoom(rt.key)) return;
  _AllRoomInfo.AllRooms.push_back({rt.key, KeysOf(rt.RoomDecorateList), {}});
}

// The same rule as for CurrentNpcRecord: the reference is good only until the room list next
// changes.
PlayerData::RoomInfo& PlayerData::CurrentRoomRecord() {
  const std::string key = GetCurrentRoomKey();
  for (auto& room : _AllRoomInfo.AllRooms) {
    if (room.RoomKey == key) return room;
  }
  _AllRoomInfo.AllRooms.push_back(DefaultRoomList().AllRooms.front());
  return _AllRoomInfo.AllRooms.back();
}

void PlayerData::AddUnlockRoomDecorate(const std::string& decorateKey) {
  auto& unlocked = CurrentRoomRecord().UnlockRoomDecorateList;
  if (std::find(unlocked.begin(), unlocked.end(), decorateKey) == unlocked.end()) {
    unlocked.push_back(decorateKey);
  }
  SaveRoomInfo();
}

// ---- Room slot saves -----------------------------------------------------

void PlayerData::SaveRoomSpecialPoint(const std::string& roomDecorateType, const std::string& path,
                                      int isPlay) {
  // The slot name is itself the store key, so it must differ from names such as "NpcInfo" or
  // "StoryId". The path must not contain a comma, because the readers split the value there.
  SaveStore::SetText(roomDecorateType, path + "," + std::to_string(isPlay));
}

void PlayerData::SaveRoomSpecialPoint(const std::string& roomDecorateType) {
  const std::string value = GetRoomSpecialSave(roomDecorateType);
  if (value.empty()) {
    // Marking a slot with no saved template would make it look saved.
    host::Log::Warning("save data: slot " + roomDecorateType + " has no save to mark played");
    return;
  }
  // Keeps the path and replaces the flag: "Room/Light_broken,0" becomes "Room/Light_broken,1".
  SaveStore::SetText(roomDecorateType, SaveStore::SplitList(value).front() + ",1");
}

void PlayerData::ClearRoomSpecialPoint(const std::string& roomDecorateType) {
  SaveStore::Delete(roomDecorateType);
}

bool PlayerData::HasRoomSpecialSave(const std::string& roomDecorateType) {
  return !GetRoomSpecialSave(roomDecorateType).empty();
}

std::string PlayerData::GetRoomSpecialSave(const std::string& roomDecorateType) {
  return SaveStore::GetText(roomDecorateType, "", OnMissing::Keep);
}

bool PlayerData::HasPlayCleanAnim(const std::string& roomDecorateType) {
  const std::string value = GetRoomSpecialSave(roomDecorateType);
  if (value.empty()) return false;
  auto fields = SaveStore::SplitList(value);
  // Any second field other than "0" counts as played, and a value without a second field counts as
  // not played.
  return fields.size() >= 2 && fields[1] != "0";
}
