#pragma once
// Music and sound effects by key ("1001", "button_001"): a resolver installed
// at start-up (SoundKeyLookup) turns a key into a clip path, a loop flag, a
// delay and a volume (Sound2DKey2AudioProxy reads them from the sound table),
// and Sound2D plays them. Without a resolver nothing plays and an error line is logged; a key
// that cannot be resolved plays nothing.
#include <map>
#include <memory>
#include <string>

#include "framework/sound/sound_key_lookup.h"
#include "host/audio/audio_source.h"

class SampleSound2D {
 public:
  // The key resolver; null leaves every key unplayed (logged). Installed
  // into the running engine (host/seam.h; a new engine starts without one).
  static void SetKeyLookup(std::shared_ptr<SoundKeyLookup> lookup);
  static SoundKeyLookup* KeyLookup();
  // The keys of one run (a service of the running engine).
  struct State {
    // Key -> game time (scaled seconds) at which PlayEffectByInterval last played it.
    std::map<std::string, float> sLastSoundEffectPlayTime;
    // Key -> id of the last effect played under it (0 until one is).
    std::map<std::string, int> sSoundKeys;
  };
  static State& state();

  static bool IsSoundEffectMute();
  static void SetIsSoundEffectMute(bool mute);
  static bool IsBackgroundMute();
  static void SetIsBackgroundMute(bool mute);

  // Looping music from the key's clip at its volume; the key's loop flag
  // and delay are not used.
  static void PlayBackground(const std::string& key, float fadeInDuration,
                             float lastFadeoutDuration);
  static void StopBackground();
  static void PlayEffect(const std::string& key);
  // The key gives only the clip; the caller gives the rest.
  static void PlayEffect(const std::string& key, bool isLoop, float delay, float volume);
  // Plays only when at least minInterval seconds of game time passed since
  // this operation last played the key.
  static bool PlayEffectByInterval(const std::string& key, float minInterval);

  // These act on the last effect played under the key.
  static void StopEffect(const std::string& key);
  static void StopAllEffect();
  static bool IsEffectPlaying(const std::string& key);
  static float GetEffectTime(const std::string& key);
  static host::audio::AudioSource* QueryEffect(const std::string& key);
};
