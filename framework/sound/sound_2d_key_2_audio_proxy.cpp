/*
 * Answers sound key lookups from rows supplied by a SoundRowSource. Both lookups go through Row,
 * which logs why a key failed, so they need only return false. On failure the caller's output
 * variables are left untouched.
 */
#include "framework/sound/sound_2d_key_2_audio_proxy.h"

#include "host/log.h"

Sound2DKey2AudioProxy::Sound2DKey2AudioProxy(std::shared_ptr<SoundRowSource> rows)
    : rows_(std::move(rows)) {}

std::optional<SoundRow> Sound2DKey2AudioProxy::Row(const std::string& key) {
  if (!rows_) {
    host::Log::Error("sound key " + key + ": no sound table installed");
    return std::nullopt;
  }
  auto row = rows_->Row(key);
  if (!row) host::Log::Error("sound key without a SoundTemplate row: " + key);
  return row;
}

bool Sound2DKey2AudioProxy::Key2Audio(const std::string& key, std::string& clipResName,
                                      bool& isLoop, float& delay, float& volume) {
  auto row = Row(key);
  if (!row) return false;
  clipResName = row->ClipPath;
  isLoop = row->IsLoop;
  delay = row->Delay;
  volume = row->volume;
  return true;
}

bool Sound2DKey2AudioProxy::Key2AudioNoParam(const std::string& key, std::string& clipResName) {
  // The row's loop flag, delay and volume are ignored here, because the caller brings its own.
  auto row = Row(key);
  if (!row) return false;
  clipResName = row->ClipPath;
  return true;
}
