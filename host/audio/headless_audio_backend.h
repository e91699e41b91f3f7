#pragma once
// The backend of headless runs: nothing is heard, but every voice keeps its
// state and position as if it played, and every start is recorded.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/audio_backend.h"
#include "host/audio/audio_clip.h"
#include "host/audio/voice_state.h"

namespace host::audio {

struct PlayRecord {
  std::string clip;  // the clip's resource path
  float volume;
  bool mute;
  bool loop;
  float masterVolume;
  float position;  // where it started
  VoiceId voice;
};

class HeadlessAudioBackend : public AudioBackend {
 public:
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float position) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Seek(VoiceId voice, float position) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMute(VoiceId voice, bool mute) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetMasterVolume(float volume) override { master_ = volume; }
  bool IsPlaying(VoiceId voice) const override;
  float Position(VoiceId voice) const override;
  void Update(float dt) override;

  // Every Play, in order.
  const std::vector<PlayRecord>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // The volume a voice is heard at now (0 when muted, stopped or paused).
  float HeardVolume(VoiceId voice) const;
  std::size_t voiceCount() const { return voices_.size(); }

 private:
  using Voice = VoiceState;
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  float master_ = 1;
  std::vector<PlayRecord> plays_;
};

}  // namespace host::audio
