#pragma once
// What plays sound: one voice per audio source. The engine's audio system
// drives it; the headless backend keeps the play position and records what
// played, a desktop backend mixes for real. Volumes are 0 to 1; the heard
// volume of a voice is its volume times the master volume, or 0 when muted.
// Positions are seconds into the clip.
#include <cstdint>
#include <memory>

namespace host::audio {

class AudioClip;
using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;

  // Plays clip on the voice from position, replacing what it played.
  virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float position) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Seek(VoiceId voice, float position) = 0;

  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetMute(VoiceId voice, bool mute) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void SetMasterVolume(float volume) = 0;

  // Playing: started and neither stopped, paused nor run to its end.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual float Position(VoiceId voice) const = 0;

  // Once a frame, with the frame's unscaled time: sound ignores the time scale.
  virtual void Update(float dt) = 0;
};

}  // namespace host::audio
