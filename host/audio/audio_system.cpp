#include "host/audio/audio_system.h"

#include <algorithm>

#include "host/audio/audio_source.h"
#include "host/audio/headless_audio_backend.h"
#include "host/engine.h"

namespace host::audio {
namespace {

AudioSystem::BackendFactory& Factory() {
  static AudioSystem::BackendFactory factory;
  return factory;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  if (Factory()) backend_ = Factory()();
  if (!backend_) backend_ = std::make_unique<HeadlessAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current(bool create) {
  return RunningService<AudioSystem>(create);
}

void AudioSystem::SetBackendFactory(BackendFactory factory) {
  Factory() = std::move(factory);
}

HeadlessAudioBackend* AudioSystem::headless() {
  return dynamic_cast<HeadlessAudioBackend*>(backend_.get());
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterVolume(master_);
}

void AudioSystem::Add(AudioSource* source) {
  sources_.emplace_back(source);
}

void AudioSystem::Update() {
  float dt = engine_.unscaledDeltaTime();
  backend_->Update(dt);
  ForEachLive(sources_, [dt](AudioSource& s) { s.CountDownDelay(dt); });
}

float MasterVolume() {
  auto* s = AudioSystem::Current(false);
  return s ? s->masterVolume() : 1;
}

void SetMasterVolume(float volume) {
  if (auto* s = AudioSystem::Current()) s->SetMasterVolume(volume);
}

}  // namespace host::audio
