/*
 * Keeps the count as one stored integer, read with 0 as the default; adding goes through SetCount,
 * so the cap and the save apply there too.
 */
#include "framework/utils/key_helper.h"

#include <algorithm>

#include "framework/utils/running_engine.h"

int KeyHelper::GetCount() {
  return utils_host::RunningEngine("KeyHelper").prefs().GetInt(kCountKey, 0);
}

void KeyHelper::SetCount(int count) {
  host::Prefs& prefs = utils_host::RunningEngine("KeyHelper").prefs();
  prefs.SetInt(kCountKey, std::min(count, kMaxCount));
  prefs.Save();
}

void KeyHelper::AddCount() {
  SetCount(GetCount() + 1);
}
