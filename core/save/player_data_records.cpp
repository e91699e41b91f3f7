// JSON of the character and room lists: one object holding the list, each
// record with its fields in declaration order.
#include <nlohmann/json.hpp>

#include "core/save/player_data.h"
#include "host/outside_json.h"

namespace {

using Json = nlohmann::ordered_json;

// Text that is not UTF-8 is written with replacement characters, never thrown over.
std::string Dump(const Json& j) {
  // An indent of -1 keeps the text on one line, and false leaves characters outside ASCII as they
  // are instead of escaping them.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Note(std::vector<std::string>* problems, std::string text) {
  // A caller that passes no list still gets the same result, only without the notes.
  if (problems) problems->push_back(std::move(text));
}

std::string ReadKey(const Json& record, const char* field, std::vector<std::string>* problems) {
  auto it = record.find(field);
  // A missing or null field gives empty text without a note; a value of another type also gives
  // empty text but is noted.
  if (it == record.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  Note(problems, std::string(field) + " is not text: " + Dump(*it));
  return {};
}

std::vector<std::string> ReadKeys(const Json& record, const char* field,
                                  std::vector<std::string>* problems) {
  std::vector<std::string> keys;
  auto it = record.find(field);
  if (it == record.end() || it->is_null()) return keys;
  if (!it->is_array()) {
    Note(problems, std::string(field) + " is not a list: " + Dump(*it));
    return keys;
  }
  for (const auto& entry : *it) {
    // A wrong entry is skipped and the others keep their order: ["a", 5, "b"] gives a and b with
    // one note.
    if (entry.is_string()) {
      keys.push_back(entry.get<std::string>());
    } else {
      Note(problems, std::string(field) + " holds an entry that is not text: " + Dump(entry));
    }
  }
  return keys;
}

// The records of the list field of a stored list object, or nothing when the
// text is not an object.
std::optional<std::vector<Json>> ReadRecords(std::string_view text, const char* listField,
                                             std::vector<std::string>* problems) {
  Json root = host::ParseOutsideJsonOrDiscarded(text, std::string("saved ") + listField);
  // Only text that is no JSON object gives nothing. An object without the list, such as {}, gives
  // an empty list, so callers can tell unreadable text from a save with no records.
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  std::vector<Json> records;
  auto it = root.find(listField);
  if (it == root.end() || it->is_null()) return records;
  if (!it->is_array()) {
    Note(problems, std::string(listField) + " is not a list: " + Dump(*it));
    return records;
  }
  for (const auto& record : *it) {
    if (record.is_object()) {
      records.push_back(record);
    } else {
      Note(problems,
           std::string(listField) + " holds a record that is not an object: " + Dump(record));
    }
  }
  return records;
}

}  // namespace

std::string PlayerData::AllNpcInfo::ToJson() const {
  Json list = Json::array();
  // An ordered_json object keeps its keys as inserted, so the assignments below set the field
  // order of the stored text.
  for (const auto& npc : AllNpcs) {
    Json record = Json::object();
    record["NpcKey"] = npc.NpcKey;
    record["WearClothList"] = npc.WearClothList;
    record["UnlockDressList"] = npc.UnlockDressList;
    list.push_back(std::move(record));
  }
  Json root = Json::object();
  root["AllNpcs"] = std::move(list);
  return Dump(root);
}

std::optional<PlayerData::AllNpcInfo> PlayerData::AllNpcInfo::FromJson(
    std::string_view text, std::vector<std::string>* problems) {
  auto records = ReadRecords(text, "AllNpcs", problems);
  if (!records) return std::nullopt;
  AllNpcInfo all;
  for (const auto& record : *records) {
    // The values go in by position. Both lists have the same type, so swapping them would still
    // compile and would exchange their contents on every load.
    all.AllNpcs.push_back({ReadKey(record, "NpcKey", problems),
                           ReadKeys(record, "WearClothList", problems),
                           ReadKeys(record, "UnlockDressList", problems)});
  }
  return all;
}

std::string PlayerData::AllRoomInfo::ToJson() const {
  Json list = Json::array();
  for (const auto& room : AllRooms) {
    Json record = Json::object();
    // These names must match the ones FromJson looks up: a field under another name would load as
    // empty without a note.
    record["RoomKey"] = room.RoomKey;
    record["RoomDecorateList"] = room.RoomDecorateList;
    record["UnlockRoomDecorateList"] = room.UnlockRoomDecorateList;
    list.push_back(std::move(record));
  }
  Json root = Json::object();
  root["AllRooms"] = std::move(list);
  return Dump(root);
}

std::optional<PlayerData::AllRoomInfo> PlayerData::AllRoomInfo::FromJson(
    std::string_view text, std::vector<std::string>* problems) {
  auto records = ReadRecords(text, "AllRooms", problems);
  if (!records) return std::nullopt;
  AllRoomInfo all;
  // No record is dropped here: one without a RoomKey becomes a room with an empty key.
  for (const auto& record : *records) {
    all.AllRooms.push_back({ReadKey(record, "RoomKey", problems),
                            ReadKeys(record, "RoomDecorateList", problems),
                            ReadKeys(record, "UnlockRoomDecorateList", problems)});
  }
  return all;
}
