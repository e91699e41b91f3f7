#include "host/audio/headless_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace host::audio {

HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

VoiceId HeadlessAudioBackend::CreateVoice() {
  VoiceId id = next_++;
  voices_[id] = Voice{};
  return id;
}

void HeadlessAudioBackend::DestroyVoice(VoiceId voice) {
  voices_.erase(voice);
}

void HeadlessAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                                float position) {
  auto* v = Find(voice);
  if (!v || !clip) return;
  v->clip = std::move(clip);
  v->position = std::clamp(position, 0.0f, v->clip->length);
  v->playing = true;
  v->paused = false;
  plays_.push_back({v->clip->path, v->volume, v->mute, v->loop, master_, v->position, voice});
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
  if (auto* v = Find(voice)) {
    v->playing = false;
    v->paused = false;
    v->position = 0;
  }
}

void HeadlessAudioBackend::Pause(VoiceId voice) {
  if (auto* v = Find(voice); v && v->playing) v->paused = true;
}

void HeadlessAudioBackend::Resume(VoiceId voice) {
  if (auto* v = Find(voice)) v->paused = false;
}

void HeadlessAudioBackend::Seek(VoiceId voice, float position) {
  if (auto* v = Find(voice))
    v->position = std::clamp(position, 0.0f, v->clip ? v->clip->length : 0.0f);
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto* v = Find(voice)) v->volume = volume;
}

void HeadlessAudioBackend::SetMute(VoiceId voice, bool mute) {
  if (auto* v = Find(voice)) v->mute = mute;
}

void HeadlessAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (auto* v = Find(voice)) v->loop = loop;
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
  auto* v = Find(voice);
  return v && v->playing && !v->paused;
}

float HeadlessAudioBackend::Position(VoiceId voice) const {
  auto* v = Find(voice);
  return v ? v->position : 0;
}

float HeadlessAudioBackend::HeardVolume(VoiceId voice) const {
  auto* v = Find(voice);
  if (!v || !v->playing || v->paused || v->mute) return 0;
  return v->volume * master_;
}

void HeadlessAudioBackend::Update(float dt) {
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused) continue;
    float length = v.clip ? v.clip->length : 0;
    v.position += dt;
    if (v.position < length) continue;
    if (v.loop && length > 0) {
      v.position = std::fmod(v.position, length);
    } else {
      v.playing = false;  // ran to its end
      v.position = 0;
    }
  }
}

}  // namespace host::audio
