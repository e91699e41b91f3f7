#pragma once
// Sound on SDL2_mixer: one mixer channel per playing voice. Clips are read
// whole from their files once (WAV, OGG or MP3) and kept while the backend
// lives. A voice keeps its own play position, as the headless backend does,
// so that positions, loops and ends read the same in a window and headless;
// a start in the middle of a clip plays the rest of it, then loops the whole.
// No SDL types appear here.
#include <memory>

#include "host/audio/audio_backend.h"

namespace host::desktop {

// The opened audio device, shared by the backends that play on it; closed
// when the last holder goes.
class MixerDevice {
 public:
  // The device, or null (and a log line) when no audio device opens.
  static std::shared_ptr<MixerDevice> Open(int channels = 32);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  int channels() const { return channels_; }
  // Mixer channels playing now.
  int playingChannels() const;

 private:
  MixerDevice() = default;
  int channels_ = 0;
};

class MixerAudioBackend : public audio::AudioBackend {
 public:
  explicit MixerAudioBackend(std::shared_ptr<MixerDevice> device);
  ~MixerAudioBackend() override;

  audio::VoiceId CreateVoice() override;
  void DestroyVoice(audio::VoiceId voice) override;
  void Play(audio::VoiceId voice, std::shared_ptr<const audio::AudioClip> clip,
            float position) override;
  void Stop(audio::VoiceId voice) override;
  void Pause(audio::VoiceId voice) override;
  void Resume(audio::VoiceId voice) override;
  void Seek(audio::VoiceId voice, float position) override;
  void SetVolume(audio::VoiceId voice, float volume) override;
  void SetMute(audio::VoiceId voice, bool mute) override;
  void SetLoop(audio::VoiceId voice, bool loop) override;
  void SetMasterVolume(float volume) override;
  bool IsPlaying(audio::VoiceId voice) const override;
  float Position(audio::VoiceId voice) const override;
  void Update(float dt) override;

  // The mixer channel a voice plays on, or -1 (for tests).
  int ChannelOf(audio::VoiceId voice) const;
  // The mixer volume (0 to 128) of a voice's channel, or -1 without one.
  int ChannelVolume(audio::VoiceId voice) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host::desktop
