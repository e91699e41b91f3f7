/*
 * Simulates playback by keeping a state for each voice in a map and moving all of them on once per
 * update. Calls look their voice up by id, and an unknown id is ignored or reads as silent,
 * stopped and at position 0. Starts are also appended to a record list, which grows until it is
 * cleared.
 */
#include "host/audio/headless_audio_backend.h"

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
  // Ids count up from 1 and are not reused, which leaves 0 free to mean no voice.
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
  v->Start(std::move(clip), position);
  // Recorded after Start, because clip has been moved from by then and the position is now clamped
  // to the clip's length.
  plays_.push_back({v->clip->path, v->volume, v->mute, v->loop, master_, v->position, voice});
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
  if (auto* v = Find(voice)) v->Stop();
}

void HeadlessAudioBackend::Pause(VoiceId voice) {
  // Pausing a voice that is not playing has no effect.
  if (auto* v = Find(voice); v && v->playing) v->paused = true;
}

void HeadlessAudioBackend::Resume(VoiceId voice) {
  if (auto* v = Find(voice)) v->paused = false;
}

void HeadlessAudioBackend::Seek(VoiceId voice, float position) {
  if (auto* v = Find(voice)) v->SeekTo(position);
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
  return v && v->running();
}

float HeadlessAudioBackend::Position(VoiceId voice) const {
  auto* v = Find(voice);
  return v ? v->position : 0;
}

float HeadlessAudioBackend::HeardVolume(VoiceId voice) const {
  auto* v = Find(voice);
  if (!v || !v->running() || v->mute) return 0;
  // A volume of 0.8 under a master volume of 0.5 is heard at 0.4.
  return v->volume * master_;
}

void HeadlessAudioBackend::Update(float dt) {
  for (auto& [id, v] : voices_) v.Advance(dt);
}

}  // namespace host::audio
