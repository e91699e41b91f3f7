/*
 * Looks up a sound key in SoundTemplate and copies the row's values into a SoundRow; an unknown
 * key gives nullopt.
 */
#include "core/config/sound_table_rows.h"

#include "core/config/sound_template.h"

std::optional<SoundRow> SoundTableRows::Row(const std::string& key) {
  auto row = SoundTemplate::Tem(key);
  if (!row) return std::nullopt;
  // Values are passed by position, so their order must match SoundRow's.
  return SoundRow{row->ClipPath, row->Delay, row->volume, row->IsLoop};
}
