/*
 * Joins a clip, its settings and a backend voice into something a game object can play. Setters
 * store their value and pass it on only once a voice exists; a new voice is given the stored
 * values. Starts run through StartNow, at once or when CountDownDelay has used up a pending delay.
 * Waking loads the clip and joins the audio system, showing may play, hiding stops, and
 * destruction gives the voice back.
 */
#include "host/audio/audio_source.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "host/audio/audio_system.h"
#include "host/audio/register.h"
#include "host/engine.h"
#include "host/event_log.h"
#include "host/log.h"

namespace host::audio {

AudioBackend* AudioSource::Backend() const {
  auto* system = AudioSystem::Current();
  return system ? &system->backend() : nullptr;
}

VoiceId AudioSource::Voice() {
  auto* b = Backend();
  // Without a running audio system the result is 0, which callers take as no voice.
  if (!b) return 0;
  if (voice_ == 0) {
    voice_ = b->CreateVoice();
    b->SetVolume(voice_, volume_);
    b->SetMute(voice_, mute_);
    b->SetLoop(voice_, loop_);
  }
  return voice_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Stopping first also cancels a delayed start, which would otherwise begin with the new clip.
  if (isPlaying()) Stop();
  clip_ = std::move(clip);
  clipPath_ = clip_ ? clip_->path : std::string();
}

void AudioSource::SetClip(const std::string& reference) {
  std::string path = reference;  // may be clipPath_ itself, which SetClip clears
  RegisterAudioComponents();
  auto resource = Resources::Load(path);
  auto clip = std::dynamic_pointer_cast<AudioClip>(resource);
  if (resource && !clip) Log::Error("not an audio clip: " + path);
  SetClip(std::move(clip));
  // Restored after the other overload overwrote it, so a path that failed to load is still
  // remembered.
  clipPath_ = std::move(path);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (auto* b = voice_ ? Backend() : nullptr) b->SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (auto* b = voice_ ? Backend() : nullptr) b->SetMute(voice_, mute);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (auto* b = voice_ ? Backend() : nullptr) b->SetVolume(voice_, volume_);
}

void AudioSource::StartNow(float position) {
  // Cleared before the clip check, so a delayed start without a clip warns once and not every
  // frame.
  delay_ = -1;
  paused_ = false;
  if (!clip_) {
    Log::Warning("audio source on " + name() + " has no clip to play");
    return;
  }
  if (auto v = Voice()) Backend()->Play(v, clip_, position);
  // The journal's "sound" entry, for event files and scripts.
  if (auto* engine = Engine::Instance(); engine && engine->events().listening())
    engine->events().Emit("sound", clip_->path.empty() ? clip_->name : clip_->path,
                          {{"object", gameObject()->name()}, {"loop", loop_}, {"volume", volume_}});
}

void AudioSource::Play() {
  StartNow(0);
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0) {
    Play();
    return;
  }
  // What the voice was playing ends now, not when the delay runs out.
  if (auto* b = voice_ ? Backend() : nullptr) b->Stop(voice_);
  paused_ = false;
  delay_ = seconds;
}

void AudioSource::CountDownDelay(float dt) {
  if (delay_ < 0 || paused_) return;
  delay_ -= dt;
  // The overshoot becomes the start position: a 0.3 s delay after two 0.2 s frames is at -0.1, so
  // the clip starts 0.1 s in.
  if (delay_ <= 0) StartNow(-delay_);
}

void AudioSource::Stop() {
  delay_ = -1;
  paused_ = false;
  if (auto* b = voice_ ? Backend() : nullptr) b->Stop(voice_);
}

void AudioSource::Pause() {
  paused_ = true;
  if (auto* b = voice_ ? Backend() : nullptr) b->Pause(voice_);
}

void AudioSource::UnPause() {
  paused_ = false;
  if (auto* b = voice_ ? Backend() : nullptr) b->Resume(voice_);
}

bool AudioSource::isPlaying() const {
  if (delay_ >= 0) return !paused_;
  return voice_ && Backend() && Backend()->IsPlaying(voice_);
}

float AudioSource::time() const {
  return voice_ && Backend() ? Backend()->Position(voice_) : 0;
}

void AudioSource::SetTime(float seconds) {
  if (auto v = Voice()) Backend()->Seek(v, seconds);
}

void AudioSource::OnWake() {
  RegisterAudioComponents();
  // OnShown plays only when clip_ is set, so a clip known just by its path is loaded here.
  if (!clip_ && !clipPath_.empty()) SetClip(clipPath_);
  if (auto* system = AudioSystem::Current()) system->Add(this);
}

void AudioSource::OnShown() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnHidden() {
  Stop();
}

void AudioSource::OnDestroyed() {
  if (voice_)
    if (auto* system = AudioSystem::Current(false)) system->backend().DestroyVoice(voice_);
  voice_ = 0;
}

}  // namespace host::audio
