#pragma once
// The sound player: owns the audio sources of the music and of the sound
// effects and plays clips by resource path. One lives on the persistent
// facade object for the whole run; its operations are static and act on it.
//
// Music: one source at a time; a new piece fades the old one out (and
// destroys it) while it fades itself in, both on unscaled time. Effects: each
// play gets a new id (counting up from 1) and the first idle source of a
// pool that grows when every source is busy; finished ids are dropped at the
// next frame. The mute switches are the archive's "IsSoundEffectMute" and
// "IsBackgroundMute", read on first use and cached.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/component.h"
#include "host/handle.h"

class Sound2D : public host::Component {
 public:
  HOST_COMPONENT(Sound2D)
  using AudioSourceHandle = host::Handle<host::audio::AudioSource>;
  using ClipLoader =
      std::function<std::shared_ptr<const host::audio::AudioClip>(const std::string& path)>;

  // What one run's player plays: a service of the running engine, so a new
  // engine starts with none of it (and with the mute switches read again).
  struct State {
    Sound2D* _instance = nullptr;
    bool sFirstReadSoundEffectMute = true;
    bool sIsSoundEffectMute = false;
    bool sFirstReadBackgroundMute = true;
    bool sIsBackgroundMute = false;
    AudioSourceHandle sAudioBackgroundSource;
    std::string sLastClipResName;
    std::map<int, AudioSourceHandle> sAudioEffectSources;
    std::vector<AudioSourceHandle> sAudioEffectSourceBuffer;
    int sAutomaticId = 0;
  };
  static State& state();
  static inline ClipLoader loadAudioClip;

  static bool IsSoundEffectMute();
  static void SetIsSoundEffectMute(bool mute);
  static bool IsBackgroundMute();
  static void SetIsBackgroundMute(bool mute);

  // Same clip as the music playing: nothing happens.
  static void PlayBackground(const std::string& clipResName, float volume, float fadeInDuration,
                             float lastFadeoutDuration);
  static void StopBackground() { StopBackground(0); }
  static void StopBackground(float fadeoutDuration);

  static int PlayEffect(const std::string& clipResName) {
    return PlayEffect(clipResName, false, 0, 1);
  }
  static int PlayEffect(const std::string& clipResName, float delay) {
    return PlayEffect(clipResName, false, delay, 1);
  }
  // The effect's id; 0 when no player exists.
  static int PlayEffect(const std::string& clipResName, bool isLoop, float delay, float volume);
  static void StopEffect(int id);
  static void StopAllEffect();
  static bool IsEffectPlaying(int id);
  static float GetEffectTime(int id);
  static host::audio::AudioSource* QueryEffect(int id);

  // The installed loader's clip, else the host's audio clip at that path.
  static std::shared_ptr<const host::audio::AudioClip> LoadAudioClip(
      const std::string& clipResName);
  static void OverrideLoadAudioClip(ClipLoader loader) { loadAudioClip = std::move(loader); }

  void OnWake() override;
  void OnFrame() override;
  void OnDestroyed() override;

  std::vector<int> mWaitRemoveList;

 private:
  static Sound2D* Player(const char* operation);
  static host::audio::AudioSource* AddSource();
};
