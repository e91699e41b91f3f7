#pragma once
// The sound table's rows (SoundTemplate) for the sound key resolver.
#include "framework/sound/sound_2d_key_2_audio_proxy.h"

class SoundTableRows : public SoundRowSource {
 public:
  std::optional<SoundRow> Row(const std::string& key) override;
};
