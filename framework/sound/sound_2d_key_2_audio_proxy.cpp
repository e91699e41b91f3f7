#include "framework/sound/sound_2d_key_2_audio_proxy.h"

#include "host/log.h"

Sound2DKey2AudioProxy::RowLookup& Sound2DKey2AudioProxy::Lookup() {
  static RowLookup lookup;
  return lookup;
}

void Sound2DKey2AudioProxy::SetRowLookup(RowLookup lookup) {
  Lookup() = std::move(lookup);
}

std::optional<SoundRow> Sound2DKey2AudioProxy::Row(const std::string& key) {
  if (!Lookup()) {
    host::Log::Error("sound key " + key + ": no sound table installed");
    return std::nullopt;
  }
  auto row = Lookup()(key);
  if (!row) host::Log::Error("sound key without a SoundTemplate row: " + key);
  return row;
}

bool Sound2DKey2AudioProxy::OnKey2Audio(const std::string& key, std::string& clipResName,
                                        bool& isLoop, float& delay, float& volume) {
  auto row = Row(key);
  if (!row) return false;
  clipResName = row->ClipPath;
  isLoop = row->IsLoop;
  delay = row->Delay;
  volume = row->volume;
  return true;
}

bool Sound2DKey2AudioProxy::OnKey2AudioNoParam(const std::string& key, std::string& clipResName) {
  auto row = Row(key);
  if (!row) return false;
  clipResName = row->ClipPath;
  return true;
}
