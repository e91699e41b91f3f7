#pragma once
// An audio source: plays one clip at a time through the engine's audio
// backend. Sound runs on unscaled time, delays included. Hiding or
// disabling a source stops it; showing it again plays its clip when
// playOnAwake is set (the default, as for a source added at run time, which
// has no clip yet and so plays nothing).
//
// Template properties ({"type": "AudioSource", ...}): "clip" (resource path),
// "loop" (false), "mute" (false), "volume" (1), "playOnAwake" (true).
#include <memory>
#include <string>

#include "host/audio/audio_backend.h"
#include "host/audio/audio_clip.h"
#include "host/component.h"

namespace host::audio {

class AudioSource : public Component {
 public:
  HOST_COMPONENT(AudioSource)
  HOST_PROPERTIES(AudioSource, Field("loop", &AudioSource::loop_),
                  Field("mute", &AudioSource::mute_),
                  Field("volume", &AudioSource::volume_, &AudioSource::SetVolume),
                  Field("playOnAwake", &AudioSource::playOnAwake_),
                  Field("clip", &AudioSource::clipPath_, &AudioSource::SetClipPath),
                  Kept(&AudioSource::clip_))

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  const std::string& clipPath() const { return clipPath_; }
  // Setting a clip stops what plays.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // The clip at a resource path; a missing one is logged and leaves no clip.
  void SetClip(const std::string& path);

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  // Plays after seconds of unscaled time; counts as playing meanwhile.
  void PlayDelayed(float seconds);
  void Stop();
  void Pause();
  void UnPause();
  // Playing or waiting to start (paused sources are not playing).
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  // Counts down a delayed start (the audio system calls it every frame).
  void CountDownDelay(float dt);

  void OnWake() override;
  void OnShown() override;
  void OnHidden() override;
  void OnDestroyed() override;

 private:
  // "clip": a clip's path, loaded when it first plays.
  void SetClipPath(std::string path) {
    clipPath_ = std::move(path);
    clip_.reset();
  }
  AudioBackend* Backend() const;
  VoiceId Voice();
  void StartNow(float position);

  std::shared_ptr<const AudioClip> clip_;
  std::string clipPath_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  bool playOnAwake_ = true;

  VoiceId voice_ = 0;
  float delay_ = -1;  // < 0: no delayed start pending
  bool paused_ = false;
};

}  // namespace host::audio
