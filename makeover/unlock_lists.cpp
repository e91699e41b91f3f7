/*
 * Decides whether an item is locked, first by its price and then by looking for its key in the
 * saved list of the current character or room. Items without a price return early, before the save
 * is read.
 */
#include "makeover/unlock_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/save/player_data.h"

namespace unlock_lists {

namespace {
// Either price is enough: 0 crystals and 2 videos still counts as priced.
bool HasPrice(int drill, int ads) {
  return ads > 0 || drill > 0;
}
bool Listed(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}
}  // namespace

bool IsLocked(const DressUpTemplate& row) {
  if (!HasPrice(row.UnLockDrill, row.UnlockAds)) return false;
  auto npc = PlayerData::Instance().GetCurrentNpcInfo();
  return !npc || !Listed(npc->UnlockDressList, row.key);
}

bool IsLocked(const DecorateTemplate& row) {
  if (!HasPrice(row.UnLockDrill, row.UnlockAds)) return false;
  auto room = PlayerData::Instance().GetCurrentRoomInfo();
  return !room || !Listed(room->UnlockRoomDecorateList, row.key);
}

}  // namespace unlock_lists
