/*
 * Binds the four sound columns to fields that SoundTableRows later copies out: clip path, delay,
 * volume and looping.
 */
#include "core/config/sound_template.h"

const std::vector<ConfigColumn<SoundTemplate>>& SoundTemplate::Columns() {
  using T = SoundTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("ClipPath", &T::ClipPath),
      ConfigCell("Delay", &T::Delay),
      ConfigCell("volume", &T::volume),
      ConfigCell("IsLoop", &T::IsLoop),
  };
  return columns;
}
