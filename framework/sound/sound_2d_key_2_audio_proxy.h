#pragma once
// The two key resolvers that the application installs into SampleSound2D.
// They read one row of the sound table (key, ClipPath, Delay, volume,
// IsLoop); the table itself lives with the game's config tables, which hand
// their rows over through a lookup installed at start-up.
#include <functional>
#include <optional>
#include <string>

struct SoundRow {
  std::string ClipPath;
  float Delay = 0;
  float volume = 1;
  bool IsLoop = false;
};

class Sound2DKey2AudioProxy {
 public:
  using RowLookup = std::function<std::optional<SoundRow>(const std::string& key)>;
  static void SetRowLookup(RowLookup lookup);

  // False (and an error line naming the key) when the key has no row.
  static bool OnKey2Audio(const std::string& key, std::string& clipResName, bool& isLoop,
                          float& delay, float& volume);
  static bool OnKey2AudioNoParam(const std::string& key, std::string& clipResName);

 private:
  static std::optional<SoundRow> Row(const std::string& key);
  static RowLookup& Lookup();
};
