#pragma once
// The sound key resolver over one row of the sound table (key, ClipPath,
// Delay, volume, IsLoop); the table itself lives with the game's config
// tables, which hand their rows over through a SoundRowSource.
#include <memory>
#include <optional>
#include <string>

#include "framework/sound/sound_key_lookup.h"

struct SoundRow {
  std::string ClipPath;
  float Delay = 0;
  float volume = 1;
  bool IsLoop = false;
};

class SoundRowSource {
 public:
  virtual ~SoundRowSource() = default;
  // The row of that key, or nothing.
  virtual std::optional<SoundRow> Row(const std::string& key) = 0;
};

class Sound2DKey2AudioProxy : public SoundKeyLookup {
 public:
  explicit Sound2DKey2AudioProxy(std::shared_ptr<SoundRowSource> rows);

  // False (and an error line naming the key) when the key has no row.
  bool Key2Audio(const std::string& key, std::string& clipResName, bool& isLoop, float& delay,
                 float& volume) override;
  bool Key2AudioNoParam(const std::string& key, std::string& clipResName) override;

 private:
  std::optional<SoundRow> Row(const std::string& key);

  std::shared_ptr<SoundRowSource> rows_;
};
